/*
 * Supplies simple host-side objects for exercising a plug-in: event and data queues, an output
 * port, a time converter, a host context, a parameter callback and a property page site. Queues
 * hand stored records to the plug-in by index, while the port, callback and site record what the
 * plug-in sends so that it can be read back as a copy. The context is the entry point through
 * which a plug-in asks for the port and converter, and it can hide either converter interface.
 * Recorders that may be called from another thread guard their lists with a mutex; the queues have
 * no lock and should be filled before they are shared.
 */
#include "dxmedia/TestHost.h"

#include <cstring>
#include <utility>

STDMETHODIMP CTestEventQueue::Add(const ControllerEventRecord& event)
{
  m_events.push_back(event);
  return S_OK;
}

STDMETHODIMP CTestEventQueue::GetCount(int* pnCount)
{
  if (!pnCount)
    return E_POINTER;
  *pnCount = static_cast<int>(m_events.size());
  return S_OK;
}

STDMETHODIMP CTestEventQueue::GetAt(int nIndex, ControllerEventRecord* pEvent)
{
  if (!pEvent)
    return E_POINTER;
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_events.size())
    return E_INVALIDARG;
  *pEvent = m_events[static_cast<std::size_t>(nIndex)];
  return S_OK;
}

void CTestEventQueue::AddController(LONG time, BYTE channel, BYTE number, BYTE value)
{
  ControllerEventRecord event;
  // Clears the fields that are not set below, so they do not carry stack contents.
  std::memset(&event, 0, sizeof event);
  event.lTime = time;
  // Keeps the low four bits, giving channels 0 to 15: 0x12 becomes 2.
  event.byChannel = static_cast<BYTE>(channel & 0x0F);
  event.eType = MFX_EVENT_CONTROLLER;
  event.byNumber = number;
  event.byValue = value;
  m_events.push_back(event);
}

STDMETHODIMP CTestDataQueue::Add(const MIDIDataRecord& record)
{
  m_records.push_back(record);
  return S_OK;
}

STDMETHODIMP CTestDataQueue::GetCount(int* pnCount)
{
  if (!pnCount)
    return E_POINTER;
  *pnCount = static_cast<int>(m_records.size());
  return S_OK;
}

STDMETHODIMP CTestDataQueue::GetAt(int nIndex, MIDIDataRecord* pRecord)
{
  if (!pRecord)
    return E_POINTER;
  // A bad index gives E_FAIL here, whereas the event queue answers E_INVALIDARG.
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_records.size())
    return E_FAIL;
  *pRecord = m_records[static_cast<std::size_t>(nIndex)];
  return S_OK;
}

// Stores a copy of the event and remembers the latest sender, both under one lock.
STDMETHODIMP CTestOutputPort::OnEvent(IMfxInputPort* pFrom, const ControllerEventRecord& event)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  m_events.push_back(event);
  m_lastSender = pFrom;
  return S_OK;
}

std::vector<ControllerEventRecord> CTestOutputPort::Events() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_events;
}

IMfxInputPort* CTestOutputPort::LastSender() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_lastSender;
}

// Rates of zero or below become 1, because both rates are used as divisors.
CTestTimeConverter::CTestTimeConverter(LONG ticksPerSecond, LONG sampleRate)
    : m_ticksPerSecond(ticksPerSecond > 0 ? ticksPerSecond : 1), m_sampleRate(sampleRate > 0 ? sampleRate : 1)
{
}

// Each id gets the pointer for its own interface; both lead to the same object and reference
// count.
STDMETHODIMP CTestTimeConverter::QueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IMfxTimeConverter) {
    *ppv = static_cast<IMfxTimeConverter*>(this);
  } else if (riid == IID_IMfxTimeConverter2) {
    *ppv = static_cast<IMfxTimeConverter2*>(this);
  } else {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) CTestTimeConverter::AddRef() { return static_cast<ULONG>(++m_cRef); }

STDMETHODIMP_(ULONG) CTestTimeConverter::Release()
{
  const LONG left = --m_cRef;
  if (left == 0)
    delete this;
  return static_cast<ULONG>(left > 0 ? left : 0);
}

STDMETHODIMP_(LONG) CTestTimeConverter::TicksToMsecs(LONG lTicks)
{
  // The 64-bit product prevents overflow for tick counts above about two million. At 480 ticks per
  // second, 240 ticks give 500; fractions are cut off.
  return static_cast<LONG>(static_cast<LONGLONG>(lTicks) * 1000 / m_ticksPerSecond);
}

STDMETHODIMP_(LONG) CTestTimeConverter::MsecsToTicks(LONG lMsecs)
{
  return static_cast<LONG>(static_cast<LONGLONG>(lMsecs) * m_ticksPerSecond / 1000);
}

// Converts in place by the ratio of the two formats' units per second. An unknown format on either
// side returns an error and leaves the time unchanged.
STDMETHODIMP CTestTimeConverter::ConvertMfxTime(MfxTime* pTime, LONG targetFormat)
{
  if (!pTime)
    return E_POINTER;
  // Per second of each format.
  auto rate = [this](LONG format) -> LONGLONG {
    switch (format) {
    case MFX_TIME_FORMAT_MILLISECONDS: return 1000;
    case MFX_TIME_FORMAT_SAMPLES: return m_sampleRate;
    case MFX_TIME_FORMAT_TICKS: return m_ticksPerSecond;
    default: return 0;
    }
  };
  const LONGLONG from = rate(pTime->lFormat);
  const LONGLONG to = rate(targetFormat);
  if (!from || !to)
    return E_INVALIDARG;
  // Multiplying before dividing keeps the precision: 1500 ms at 44100 samples per second is 1500 *
  // 44100 / 1000 = 66150 samples.
  pTime->llValue = pTime->llValue * to / from;
  pTime->lFormat = targetFormat;
  return S_OK;
}

// Either object may be null, meaning the host does not offer it; otherwise the context holds a
// reference until its destruction.
CTestHostContext::CTestHostContext(IMfxOutputPort* outputPort, CTestTimeConverter* converter, bool offerOld,
                                   bool offerNew)
    : m_outputPort(outputPort), m_converter(converter), m_offerOld(offerOld), m_offerNew(offerNew)
{
  if (m_outputPort)
    m_outputPort->AddRef();
  if (m_converter)
    m_converter->AddRef();
}

CTestHostContext::~CTestHostContext()
{
  if (m_outputPort)
    m_outputPort->Release();
  if (m_converter)
    m_converter->Release();
}

// Passes port and converter requests to separate objects, so the returned pointer has the
// reference count of that object and not of the context. The two offer flags decide which
// converter versions a plug-in can see.
STDMETHODIMP CTestHostContext::QueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  *ppv = nullptr;
  if (riid == IID_IUnknown) {
    *ppv = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
  }
  if (riid == IID_IMfxOutputPort && m_outputPort)
    return m_outputPort->QueryInterface(riid, ppv);
  if (m_converter && ((riid == IID_IMfxTimeConverter && m_offerOld) || (riid == IID_IMfxTimeConverter2 && m_offerNew)))
    return m_converter->QueryInterface(riid, ppv);
  return E_NOINTERFACE;
}

STDMETHODIMP CTestUICallback::ParamsBeginCapture(DWORD* aIndex, DWORD cPoints)
{
  // A null array is accepted with a count of zero, which records a call with an empty list.
  if (!aIndex && cPoints)
    return E_POINTER;
  std::lock_guard<std::mutex> guard(m_mutex);
  m_calls.push_back({Call::BeginCapture, std::vector<DWORD>(aIndex, aIndex + cPoints), {}});
  return S_OK;
}

STDMETHODIMP CTestUICallback::ParamsChanged(DWORD* aIndex, DWORD cPoints, MP_DATA* paramValues)
{
  // Both arrays are copied over cPoints entries, so both must be present unless the count is zero.
  if ((!aIndex || !paramValues) && cPoints)
    return E_POINTER;
  std::lock_guard<std::mutex> guard(m_mutex);
  m_calls.push_back({Call::Changed, std::vector<DWORD>(aIndex, aIndex + cPoints),
                     std::vector<MP_DATA>(paramValues, paramValues + cPoints)});
  return S_OK;
}

STDMETHODIMP CTestUICallback::ParamsEndCapture(DWORD* aIndex, DWORD cPoints)
{
  if (!aIndex && cPoints)
    return E_POINTER;
  std::lock_guard<std::mutex> guard(m_mutex);
  m_calls.push_back({Call::EndCapture, std::vector<DWORD>(aIndex, aIndex + cPoints), {}});
  return S_OK;
}

std::vector<CTestUICallback::Call> CTestUICallback::Calls() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_calls;
}

void CTestUICallback::Clear()
{
  std::lock_guard<std::mutex> guard(m_mutex);
  m_calls.clear();
}

// Records the flags, then calls a copy of the listener after unlocking. The listener can therefore
// call StatusChanges or SetStatusListener without blocking on the non-recursive mutex.
STDMETHODIMP CTestPropertyPageSite::OnStatusChange(DWORD dwFlags)
{
  std::function<void(DWORD)> listener;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_status.push_back(dwFlags);
    listener = m_listener;
  }
  if (listener)
    listener(dwFlags);
  return S_OK;
}

// An empty function removes the listener. A notification that has already copied the old one may
// still call it.
void CTestPropertyPageSite::SetStatusListener(std::function<void(DWORD)> listener)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  m_listener = std::move(listener);
}

STDMETHODIMP CTestPropertyPageSite::GetLocaleID(LCID* pLocaleID)
{
  if (!pLocaleID)
    return E_POINTER;
  *pLocaleID = 0x0409;
  return S_OK;
}

// No container is offered; the output is set to null so the caller does not use a stale pointer.
STDMETHODIMP CTestPropertyPageSite::GetPageContainer(IUnknown** ppUnk)
{
  if (ppUnk)
    *ppUnk = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP CTestPropertyPageSite::TranslateAccelerator(MSG* /*pMsg*/) { return E_NOTIMPL; }

std::vector<DWORD> CTestPropertyPageSite::StatusChanges() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_status;
}
