/*
 * Checks the test host's time converter, context, output port and queues through direct calls, and
 * then the position pass-through that hands seeking calls to an upstream pin. For the
 * pass-through, one small pin class answers a few seeking calls with known values, and a second
 * one names it as its connected peer. An answer that reaches the test has therefore travelled from
 * the pass-through over the input pin to the upstream pin. Both pins live on the stack, so their
 * reference counts are fixed numbers and they must outlive the pass-through.
 */
#include "dshow/PosPassThru.h"
#include "dxmedia/TestHost.h"

#include <gtest/gtest.h>

namespace {

TEST(TestHost, TimeConverterFormats)
{
  CTestTimeConverter* converter = new CTestTimeConverter(960, 48000);
  // With these settings 960 ticks last one second: 1920 ticks are 2000 ms, and 500 ms are 480
  // ticks.
  EXPECT_EQ(converter->TicksToMsecs(1920), 2000);
  EXPECT_EQ(converter->MsecsToTicks(500), 480);
  struct Case
  {
    LONG from;
    LONGLONG value;
    LONG to;
    LONGLONG expected;
  };
  // At 960 ticks and 48000 samples a second, 24000 samples are half a second or 480 ticks, and 10
  // ms are 480 samples.
  const Case cases[] = {
      {MFX_TIME_FORMAT_TICKS, 960, MFX_TIME_FORMAT_SAMPLES, 48000},
      {MFX_TIME_FORMAT_SAMPLES, 24000, MFX_TIME_FORMAT_TICKS, 480},
      {MFX_TIME_FORMAT_MILLISECONDS, 10, MFX_TIME_FORMAT_SAMPLES, 480},
  };
  for (const Case& c : cases) {
    MfxTime time = {c.from, 0, c.value};
    // The conversion works in place and changes both the value and its format, so each case starts
    // from a new time.
    ASSERT_EQ(converter->ConvertMfxTime(&time, c.to), S_OK);
    EXPECT_EQ(time.llValue, c.expected);
    EXPECT_EQ(time.lFormat, c.to);
  }
  // 7 stands for a source format the converter does not know, which must be refused even though
  // the target format is valid.
  MfxTime time = {7, 0, 1};
  EXPECT_EQ(converter->ConvertMfxTime(&time, MFX_TIME_FORMAT_TICKS), E_INVALIDARG);
  converter->Release();
}

TEST(TestHost, ContextOffersWhatItWasGiven)
{
  CTestOutputPort* port = new CTestOutputPort();
  CTestTimeConverter* converter = new CTestTimeConverter(960, 44100);
  CTestHostContext* context = new CTestHostContext(port, converter, true, false);
  void* service = nullptr;
  ASSERT_EQ(context->QueryInterface(IID_IMfxOutputPort, &service), S_OK);
  // A successful query hands out a reference of its own, which is dropped at once because only the
  // answer matters here.
  static_cast<IUnknown*>(service)->Release();
  ASSERT_EQ(context->QueryInterface(IID_IMfxTimeConverter, &service), S_OK);
  static_cast<IUnknown*>(service)->Release();
  EXPECT_EQ(context->QueryInterface(IID_IMfxTimeConverter2, &service), E_NOINTERFACE);
  // The pointer still held the previous interface before the failed query, so null here shows that
  // the failure cleared it.
  EXPECT_EQ(service, nullptr);
  // The test keeps its own references to the port and the converter, and goes on using the port
  // after the context is released.
  context->Release();
  converter->Release();

  ControllerEventRecord event{};
  event.byNumber = 7;
  port->OnEvent(nullptr, event);
  ASSERT_EQ(port->Events().size(), 1u);
  EXPECT_EQ(port->Events()[0].byNumber, 7);
  port->Release();
}

TEST(TestHost, QueuesCheckTheirBounds)
{
  CTestEventQueue* events = new CTestEventQueue();
  // Channel 0x13 is out of range on purpose: its low four bits, 0x13 & 0x0F, give the 3 expected
  // below.
  events->AddController(100, 0x13, 7, 64);
  int count = 0;
  ASSERT_EQ(events->GetCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  ControllerEventRecord event{};
  ASSERT_EQ(events->GetAt(0, &event), S_OK);
  const DWORD type = event.eType;
  EXPECT_EQ(type, MFX_EVENT_CONTROLLER);
  EXPECT_EQ(event.byChannel, 3) << "the channel keeps its low four bits";
  // With one event stored, 0 is the only valid index; 1 is just past the end and -1 just before
  // the start.
  EXPECT_EQ(events->GetAt(1, &event), E_INVALIDARG);
  EXPECT_EQ(events->GetAt(-1, &event), E_INVALIDARG);
  events->Release();

  CTestDataQueue* data = new CTestDataQueue();
  data->Add({5, 0xB0, 7, 100, 0});
  MIDIDataRecord record{};
  EXPECT_EQ(data->GetAt(0, &record), S_OK);
  EXPECT_EQ(record.byData2, 100);
  // The data queue reports a bad index with E_FAIL, where the event queue uses E_INVALIDARG.
  EXPECT_EQ(data->GetAt(1, &record), E_FAIL);
  data->Release();
}

// An upstream pin that offers seeking with a fixed duration; everything else is refused.
class CSeekablePin : public IPin, public IMediaSeeking
{
public:
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
  {
    // Both bases derive from IUnknown, so each cast selects one base. IUnknown is answered through
    // IPin every time, which gives the object a single identity. No reference is added, as the
    // count is fixed.
    if (riid == IID_IMediaSeeking) {
      *ppv = static_cast<IMediaSeeking*>(this);
      return S_OK;
    }
    if (riid == IID_IUnknown || riid == IID_IPin) {
      *ppv = static_cast<IPin*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // Neither call changes anything or deletes the object, which is what allows instances on the
  // stack.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }

  STDMETHOD(GetDuration)(LONGLONG* pDuration) override
  {
    *pDuration = 12345;
    return S_OK;
  }
  // Accepts only positive rates, so a test can tell this pin's E_INVALIDARG from the E_NOTIMPL of
  // a refused method.
  STDMETHOD(SetRate)(double dRate) override { return dRate > 0 ? S_OK : E_INVALIDARG; }

// The params argument brings its own parentheses, so a whole parameter list with commas passes as
// one macro argument.
#define ORCHID_REFUSE(method, params)                                                                                  \
  STDMETHOD(method) params override { return E_NOTIMPL; }
  ORCHID_REFUSE(Connect, (IPin*, const AM_MEDIA_TYPE*))
  ORCHID_REFUSE(ReceiveConnection, (IPin*, const AM_MEDIA_TYPE*))
  ORCHID_REFUSE(Disconnect, ())
  ORCHID_REFUSE(ConnectedTo, (IPin**))
  ORCHID_REFUSE(ConnectionMediaType, (AM_MEDIA_TYPE*))
  ORCHID_REFUSE(QueryPinInfo, (PIN_INFO*))
  ORCHID_REFUSE(QueryDirection, (PIN_DIRECTION*))
  ORCHID_REFUSE(QueryId, (LPWSTR*))
  ORCHID_REFUSE(QueryAccept, (const AM_MEDIA_TYPE*))
  ORCHID_REFUSE(EnumMediaTypes, (IEnumMediaTypes**))
  ORCHID_REFUSE(QueryInternalConnections, (IPin**, ULONG*))
  ORCHID_REFUSE(EndOfStream, ())
  ORCHID_REFUSE(BeginFlush, ())
  ORCHID_REFUSE(EndFlush, ())
  ORCHID_REFUSE(NewSegment, (REFERENCE_TIME, REFERENCE_TIME, double))
  ORCHID_REFUSE(GetCapabilities, (DWORD*))
  ORCHID_REFUSE(CheckCapabilities, (DWORD*))
  ORCHID_REFUSE(IsFormatSupported, (const GUID*))
  ORCHID_REFUSE(QueryPreferredFormat, (GUID*))
  ORCHID_REFUSE(GetTimeFormat, (GUID*))
  ORCHID_REFUSE(IsUsingTimeFormat, (const GUID*))
  ORCHID_REFUSE(SetTimeFormat, (const GUID*))
  ORCHID_REFUSE(GetStopPosition, (LONGLONG*))
  ORCHID_REFUSE(GetCurrentPosition, (LONGLONG*))
  ORCHID_REFUSE(ConvertTimeFormat, (LONGLONG*, const GUID*, LONGLONG, const GUID*))
  ORCHID_REFUSE(SetPositions, (LONGLONG*, DWORD, LONGLONG*, DWORD))
  ORCHID_REFUSE(GetPositions, (LONGLONG*, LONGLONG*))
  ORCHID_REFUSE(GetAvailable, (LONGLONG*, LONGLONG*))
  ORCHID_REFUSE(GetRate, (double*))
  ORCHID_REFUSE(GetPreroll, (LONGLONG*))
#undef ORCHID_REFUSE
};

// The filter's input pin as the pass-through sees it: connected to the seekable pin.
class CConnectedPin : public CSeekablePin
{
public:
  explicit CConnectedPin(IPin* upstream) : m_upstream(upstream) {}
  // Replaces the refusing version of the base class. A null upstream pin is reported as not
  // connected, with the output pointer set to null as well.
  STDMETHOD(ConnectedTo)(IPin** pPin) override
  {
    *pPin = m_upstream;
    return m_upstream ? S_OK : VFW_E_NOT_CONNECTED;
  }

private:
  // Borrowed, not owned: the upstream pin must live at least as long as this one.
  IPin* m_upstream;
};

TEST(PosPassThru, ForwardsToTheUpstreamPin)
{
  CSeekablePin upstream;
  CConnectedPin input(&upstream);
  IUnknown* passThru = nullptr;
  ASSERT_EQ(CreatePosPassThru(nullptr, FALSE, &input, &passThru), S_OK);
  IMediaSeeking* seeking = nullptr;
  ASSERT_EQ(passThru->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK);
  LONGLONG duration = 0;
  EXPECT_EQ(seeking->GetDuration(&duration), S_OK);
  EXPECT_EQ(duration, 12345);
  EXPECT_EQ(seeking->SetRate(-1.0), E_INVALIDARG) << "the upstream answer is passed back";
  seeking->Release();
  // The seeking interface has already been released, so this is the last reference and the count
  // must reach zero.
  EXPECT_EQ(passThru->Release(), 0u);

  CConnectedPin unconnected(nullptr);
  ASSERT_EQ(CreatePosPassThru(nullptr, FALSE, &unconnected, &passThru), S_OK);
  ASSERT_EQ(passThru->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK);
  // Without an upstream pin there is nobody to ask, and the pass-through itself answers E_NOTIMPL.
  EXPECT_EQ(seeking->GetDuration(&duration), E_NOTIMPL);
  seeking->Release();
  passThru->Release();
  EXPECT_EQ(CreatePosPassThru(nullptr, TRUE, &input, &passThru), E_NOTIMPL) << "no renderer mode";
}

}  // namespace
