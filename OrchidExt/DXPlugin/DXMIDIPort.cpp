/*
 * Moves MIDI controller events between the host and the plug-in core. OnInput queues events with
 * their host times, ProcessPendingCCEvents picks those that fall into the current block, and
 * OnEvents feeds them to the core; SendOutputParamAsMIDI goes the other way. Both directions place
 * events through the time converters found by Connect and the offsets kept by StartPlayback and
 * LoopPlayback.
 */
#include "OrchidExt/DXPlugin/DXMIDIPort.h"

#include "com/InterfaceIds.h"

namespace OrchidExt {
namespace DXPlugin {

namespace {

// A starting capacity, not a limit: m_pending grows past it when more events arrive.
constexpr std::size_t kInitialPending = 256;

template <typename T>
void ReleaseService(T*& service)
{
  if (service)
    service->Release();
  service = nullptr;
}

template <typename T>
void AskService(IUnknown* context, REFIID riid, T*& service)
{
  // A service the context does not offer leaves the pointer as it was. The reference gained from
  // QueryInterface is kept until ReleaseService gives it back.
  void* answer = nullptr;
  if (SUCCEEDED(context->QueryInterface(riid, &answer)) && answer)
    service = static_cast<T*>(answer);
}

}  // namespace

STDMETHODIMP CMfxDataQueue::QueryInterface(REFIID, void** ppv)
{
  if (ppv)
    *ppv = nullptr;
  return E_FAIL;
}

STDMETHODIMP CMfxDataQueue::Add(const MIDIDataRecord& record)
{
  m_records.push_back(record);
  return S_OK;
}

STDMETHODIMP CMfxDataQueue::GetCount(int* pnCount)
{
  if (!pnCount)
    return E_POINTER;
  *pnCount = static_cast<int>(m_records.size());
  return S_OK;
}

STDMETHODIMP CMfxDataQueue::GetAt(int nIndex, MIDIDataRecord* pRecord)
{
  if (!pRecord)
    return E_POINTER;
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_records.size())
    return E_FAIL;
  *pRecord = m_records[static_cast<std::size_t>(nIndex)];
  return S_OK;
}

CDXMIDIPort::CDXMIDIPort()
{
  m_pending.reserve(kInitialPending);
  m_due.Reserve(kInitialPending);
  m_event.SetSize(3);
  m_outEvent.SetSize(3);
}

CDXMIDIPort::~CDXMIDIPort() { ReleaseServices(); }

void CDXMIDIPort::ReleaseServices()
{
  ReleaseService(m_target);
  ReleaseService(m_oldConverter);
  ReleaseService(m_converter);
}

HRESULT CDXMIDIPort::Connect(IUnknown* context)
{
  // Drops the services of an earlier connection, an output target set by SetOutputTarget included.
  // Missing services stay null and are no error, so the result is S_OK even for a null context.
  ReleaseServices();
  if (context) {
    AskService(context, IID_IMfxOutputPort, m_target);
    AskService(context, IID_IMfxTimeConverter, m_oldConverter);
    AskService(context, IID_IMfxTimeConverter2, m_converter);
  }
  return S_OK;
}

HRESULT CDXMIDIPort::Disconnect()
{
  ReleaseServices();
  return S_OK;
}

HRESULT CDXMIDIPort::StartPlayback(LONG hostTime)
{
  // The host position that corresponds to block counter 0.
  m_startOffset = HostTimeToSamples(hostTime);
  m_loopOffset = 0;
  m_blockCounter = 0;
  return S_OK;
}

HRESULT CDXMIDIPort::LoopPlayback(LONG restart, LONG stop)
{
  // At a loop the host time jumps back while the block counter runs on, so the loop's length is
  // added on each pass. With a start at 0 and a loop from sample 1000 to 5000, an event at 1000 in
  // the second pass lands at 1000 + 4000 = 5000, where the first pass ended.
  m_loopOffset += HostTimeToSamples(stop) - HostTimeToSamples(restart);
  return S_OK;
}

HRESULT CDXMIDIPort::OnInput(IMfxEventQueue* queue)
{
  if (!queue)
    return E_POINTER;
  int count = 0;
  HRESULT hr = queue->GetCount(&count);
  if (FAILED(hr))
    return hr;
  for (int i = 0; i < count; ++i) {
    ControllerEventRecord record{};
    hr = queue->GetAt(i, &record);
    // Events read before the failure stay queued.
    if (FAILED(hr))
      return hr;
    if (record.eType != MFX_EVENT_CONTROLLER)
      continue;
    // Builds a control change status byte with the channel in the low four bits: channel 2 gives
    // 0xB2.
    m_pending.push_back(
        {record.lTime, static_cast<BYTE>(0xB0 | (record.byChannel & 0x0F)), record.byNumber, record.byValue, 0});
  }
  // One block may take every pending event, so m_due gets as much room as m_pending.
  m_due.Reserve(m_pending.capacity());
  return hr;
}

HRESULT CDXMIDIPort::OnEvents(IMfxDataQueue* queue, IDXMIDICore& core)
{
  if (!queue)
    return E_POINTER;
  int count = 0;
  HRESULT hr = queue->GetCount(&count);
  if (FAILED(hr))
    return hr;
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    MIDIDataRecord record{};
    hr = queue->GetAt(i, &record);
    // Leaves the loop instead of returning, so messages already processed still reach
    // SetLastMIDIMessage below.
    if (FAILED(hr))
      break;
    unsigned char* bytes = m_event.GetData();
    bytes[0] = record.byStatus;
    bytes[1] = record.byData1;
    bytes[2] = record.byData2;
    m_event.SetTime(record.lTime);
    if (core.ProcessMIDIInputEvent(m_message, m_event))
      changed = true;
  }
  // Published once per queue, with what m_message holds after the last event.
  if (changed)
    core.SetLastMIDIMessage(m_message);
  return hr;
}

HRESULT CDXMIDIPort::SetOutputTarget(IMfxOutputPort* target)
{
  // The new target is referenced before the old one is released, so setting the same target again
  // cannot drop its last reference.
  if (target)
    target->AddRef();
  ReleaseService(m_target);
  m_target = target;
  return S_OK;
}

HRESULT CDXMIDIPort::GetOutputTarget(IMfxOutputPort** target)
{
  if (!target)
    return E_POINTER;
  *target = m_target;
  if (!m_target)
    return S_FALSE;
  m_target->AddRef();
  return S_OK;
}

void CDXMIDIPort::ProcessPendingCCEvents(std::int32_t frames, IDXMIDICore& core)
{
  if (m_pending.empty())
    return;
  // The block covers windowStart up to, but not including, windowEnd. With the counter at 1024 and
  // 512 frames, an event at 1000 is discarded, one at 1200 is delivered and one at 1600 waits.
  const std::int64_t windowStart = m_blockCounter;
  const std::int64_t windowEnd = m_blockCounter + (frames > 0 ? frames : 0);
  // Without a converter no event can be placed in time: each is due at the next block.
  const bool timed = HasTimeConverter();
  m_due.Clear();
  std::size_t taken = 0;
  for (; taken < m_pending.size(); ++taken) {
    PendingControllerEvent const& event = m_pending[taken];
    const std::int64_t at = timed ? HostTimeToSamples(event.hostTime) + m_loopOffset - m_startOffset : windowStart;
    // Ends the scan at the first event beyond the block, so events queued behind it wait too,
    // whatever their times.
    if (at >= windowEnd)
      break;
    if (at >= windowStart)
      m_due.Add({event.hostTime, event.status, event.controller, event.value, 0});
  }
  // Erases late events along with the due ones; both were counted in taken.
  m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(taken));
  int due = 0;
  if (m_due.GetCount(&due) == S_OK && due > 0)
    OnEvents(&m_due, core);
  m_due.Clear();
}

void CDXMIDIPort::SendOutputParamAsMIDI(std::int32_t index, IMfxInputPort* sender, IDXMIDICore& core)
{
  if (!m_target)
    return;
  using namespace Orchid::Audio::MIDI;
  if (!core.BuildOutputCCMessage(m_outEvent, index) || GetKind(m_outEvent) != kMIDIControlChange)
    return;
  ControllerEventRecord record{};
  // Reverses the placement in ProcessPendingCCEvents: block position 5000 with loop offset 4000
  // and start offset 0 gives sample 1000, which is then converted to host time.
  record.lTime = SamplesToHostTime(m_blockCounter - m_loopOffset + m_startOffset);
  record.byChannel = static_cast<BYTE>(GetChannel(m_outEvent) & 0x0F);
  record.eType = MFX_EVENT_CONTROLLER;
  record.byNumber = static_cast<BYTE>(GetData1(m_outEvent));
  record.byValue = static_cast<BYTE>(GetData2(m_outEvent));
  m_target->OnEvent(sender, record);
}

std::int64_t CDXMIDIPort::HostTimeToSamples(LONG hostTime) const
{
  if (m_converter) {
    MfxTime time{MFX_TIME_FORMAT_TICKS, 0, hostTime};
    // The conversion rewrites time in place. A failure gives 0, which callers cannot tell from a
    // real time of 0.
    if (FAILED(m_converter->ConvertMfxTime(&time, MFX_TIME_FORMAT_SAMPLES)))
      return 0;
    return time.llValue;
  }
  if (m_oldConverter) {
    const std::int64_t ms = m_oldConverter->TicksToMsecs(hostTime);
    // Multiplied in 64 bits before dividing: at a rate of 44100, 60000 ms gives 2646000000, more
    // than a 32-bit int holds, and then 2646000 samples.
    return static_cast<std::int64_t>(m_rate) * ms / 1000;
  }
  return 0;
}

LONG CDXMIDIPort::SamplesToHostTime(std::int64_t samples) const
{
  if (m_converter) {
    MfxTime time{MFX_TIME_FORMAT_SAMPLES, 0, samples};
    if (FAILED(m_converter->ConvertMfxTime(&time, MFX_TIME_FORMAT_TICKS)))
      return 0;
    return static_cast<LONG>(time.llValue);
  }
  // The rate is a divisor here, hence the test that HostTimeToSamples does without. At 44100,
  // 22050 samples give 500 ms.
  if (m_oldConverter && m_rate > 0) {
    const std::int64_t ms = samples * 1000 / static_cast<std::int64_t>(m_rate);
    return m_oldConverter->MsecsToTicks(static_cast<LONG>(ms));
  }
  return 0;
}

}  // namespace DXPlugin
}  // namespace OrchidExt
