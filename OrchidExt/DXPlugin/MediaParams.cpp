/*
 * Gives the host one flat, normalised parameter list over two adapter lists, and moves values
 * between host, envelopes and adapters. Create numbers the parameters and sets their neutral
 * values before the object is handed out. After that a value arrives either directly through
 * SetParam or from the curve segments that UpdateValuesAtSample evaluates. Both routes compare the
 * effective value before and after, and only a difference goes through NotifyParamChanged to the
 * matching adapter. The host's callback sits behind its own lock, and a change counter shared by
 * the envelopes lets the streaming calls return early when nothing is automated.
 */
#include "OrchidExt/DXPlugin/MediaParams.h"

#include "com/TaskMemory.h"
#include "com/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace OrchidExt {
namespace DXPlugin {

namespace {

constexpr int kLabelCapacity = 32;

// UTF-8 text into a wide field of 32 characters: at most 31 characters, always terminated.
void CopyLabel(WCHAR* field, std::string const& text)
{
  // The zeros are the terminator: at most 31 characters are copied over them, so the last element
  // stays 0. A conversion that fails, for instance because the text needs more than 256 wide
  // characters, returns 0 and leaves an empty label.
  std::fill(field, field + kLabelCapacity, WCHAR(0));
  WCHAR wide[256];
  const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), wide, 256);
  const int kept = std::min(std::max(n, 0), kLabelCapacity - 1);
  std::copy(wide, wide + kept, field);
}

// 100 ns units of a sample position, rounded half up.
REFERENCE_TIME SampleToTime(std::int64_t sample, double sampleRate)
{
  // Written as a negation so that a NaN rate is caught along with zero and negative ones.
  if (!(sampleRate > 0.0))
    return 0;
  // At 44100 Hz sample 1 is 1 / 0.00441 = 226.76, rounded to 227. SampleAtTime turns 227 back into
  // 1.001 + 0.5, truncated to 1, so the position survives the round trip.
  return static_cast<REFERENCE_TIME>(std::floor(static_cast<double>(sample) / (sampleRate * 1e-7) + 0.5));
}

}  // namespace

CMediaParams::CMediaParams(IMediaParamsOwner* owner, IUnknown* outer, DWORD count)
    : m_owner(owner), m_outer(outer), m_count(count)
{
  m_envelopes.reserve(count);
  for (DWORD i = 0; i < count; ++i) {
    m_envelopes.push_back(std::make_unique<CParamEnvelope>());
    // The envelopes all move this object's one counter, which is how AnySegments notices a change
    // in any of them without visiting each.
    m_envelopes.back()->SetChangeCounter(&m_envelopeChanges);
  }
  m_infos.resize(count);
}

CMediaParams::~CMediaParams()
{
  if (m_callback)
    m_callback->Release();
}

void CMediaParams::InitParam(DWORD index, IConstParamInfo const& description, double neutral, char const* prefix,
                             char const* name)
{
  ParamInfoRecord& record = m_infos[index];
  std::memset(&record, 0, sizeof record);
  const int kind = description.GetType();
  // Index 0 is a switch whatever its description says. Switches offer the jump curve only, since
  // values between the two ends mean nothing for them.
  if (index == 0 || kind == 0 || kind == 3) {
    record.info.mpType = MPT_BOOL;
    record.info.mopCaps = MP_CAPS_CURVE_JUMP;
  } else {
    record.info.mpType = MPT_FLOAT;
    record.info.mopCaps = MP_CAPS_CURVE_JUMP | MP_CAPS_CURVE_LINEAR | MP_CAPS_CURVE_SQUARE | MP_CAPS_CURVE_INVSQUARE;
  }
  record.info.mpdMinValue = 0.0f;
  record.info.mpdMaxValue = 1.0f;
  record.info.mpdNeutralValue = static_cast<MP_DATA>(neutral);
  record.enumText = nullptr;
  CopyLabel(record.info.szLabel, std::string(prefix) + (name ? name : ""));
  // Must come last: the envelope takes its own copy of the record, so fields filled in later would
  // not reach it. With no segments stored yet, the envelope starts out holding the neutral value.
  m_envelopes[index]->InitFromRecord(record);
}

HRESULT CMediaParams::Create(IMediaParamsOwner* owner, IUnknown* outer, CMediaParams** result)
{
  if (!owner || !outer || !result)
    return E_POINTER;
  CDXParamAdapters& inputs = owner->GetInputAdapters();
  CDXParamAdapters& outputs = owner->GetOutputAdapters();
  if (inputs.GetCount() < 1)
    return E_INVALIDARG;
  // Outputs follow the inputs in one index range: with 3 inputs and 2 outputs the count is 5 and
  // output 1 has index 4. NotifyParamChanged reverses this mapping, so the two must change
  // together.
  const DWORD count = static_cast<DWORD>(inputs.GetCount() + outputs.GetCount());
  CMediaParams* params = new CMediaParams(owner, outer, count);
  CDXParamAdapter& bypass = inputs.Get(0);
  params->InitParam(0, *bypass.GetInfo(), bypass.ParamValueToNormalized(0.0), "Bypass", "");
  for (std::int32_t i = 1; i < inputs.GetCount(); ++i) {
    CDXParamAdapter& adapter = inputs.Get(i);
    IConstParamInfo const& info = *adapter.GetInfo();
    const double neutral = adapter.ParamValueToNormalized(info.GetDefaultValue());
    params->InitParam(static_cast<DWORD>(i), info, neutral, "", info.GetName());
    // InitParam already made the neutral value current, so this normally finds no difference and
    // leaves the adapter alone. A neutral value outside the range, say 1.2, is clamped to 1.0
    // here, and the adapter is told.
    params->SetParam(static_cast<DWORD>(i), static_cast<MP_DATA>(neutral));
  }
  for (std::int32_t j = 0; j < outputs.GetCount(); ++j) {
    CDXParamAdapter& adapter = outputs.Get(j);
    IConstParamInfo const& info = *adapter.GetInfo();
    const double neutral = adapter.ParamValueToNormalized(info.GetDefaultValue());
    const DWORD index = static_cast<DWORD>(inputs.GetCount() + j);
    params->InitParam(index, info, neutral, "OUT:", info.GetName());
    params->SetParam(index, static_cast<MP_DATA>(neutral));
  }
  *result = params;
  return S_OK;
}

STDMETHODIMP CMediaParams::QueryInterface(REFIID riid, void** ppv) { return m_outer->QueryInterface(riid, ppv); }

STDMETHODIMP_(ULONG) CMediaParams::AddRef()
{
  const LONG count = ++m_cRef;
  // Each counted reference is paired with one on the outer object; Release gives both back.
  m_outer->AddRef();
  return static_cast<ULONG>(count);
}

STDMETHODIMP_(ULONG) CMediaParams::Release()
{
  // The outer release may destroy the filter and with it the owner's reference: no member is
  // touched after it.
  IUnknown* outer = m_outer;
  const LONG left = --m_cRef;
  if (left == 0)
    delete this;
  outer->Release();
  return static_cast<ULONG>(left > 0 ? left : 0);
}

void CMediaParams::ReleaseOwn()
{
  // The reference from Create was never paired with one on the outer object, so only the own count
  // drops here. If the host still holds references, the object lives on until its last Release.
  if (--m_cRef == 0)
    delete this;
}

STDMETHODIMP CMediaParams::GetParam(DWORD dwParamIndex, MP_DATA* pValue)
{
  if (dwParamIndex >= m_count)
    return E_INVALIDARG;
  if (!pValue)
    return E_POINTER;
  *pValue = m_envelopes[dwParamIndex]->GetEffectiveValue();
  return S_OK;
}

STDMETHODIMP CMediaParams::SetParam(DWORD dwParamIndex, MP_DATA value)
{
  if (dwParamIndex >= m_count)
    return E_INVALIDARG;
  MP_PARAMINFO const& info = m_infos[dwParamIndex].info;
  // A NaN becomes the minimum: the stored value is always inside the range.
  MP_DATA clamped =
      std::isnan(value) ? info.mpdMinValue : std::min(std::max(value, info.mpdMinValue), info.mpdMaxValue);
  CParamEnvelope& envelope = *m_envelopes[dwParamIndex];
  // Read before the new value is stored, as SetHeldValue overwrites it. The value then stays held
  // until an evaluation falls inside a segment.
  const MP_DATA previous = envelope.GetEffectiveValue();
  envelope.SetHeldValue(clamped);
  if (clamped != previous)
    NotifyParamChanged(dwParamIndex, clamped);
  return S_OK;
}

STDMETHODIMP CMediaParams::AddEnvelope(DWORD dwParamIndex, DWORD cSegments, MP_ENVELOPE_SEGMENT* pEnvelopeSegments)
{
  if (dwParamIndex >= m_count && dwParamIndex != DWORD_ALLPARAMS)
    return E_INVALIDARG;
  if (cSegments == 0)
    return S_OK;
  if (!pEnvelopeSegments)
    return E_POINTER;
  // Samples per 100 ns unit, 0.00441 at 44100 Hz.
  const double k = GetSampleRate() * 1e-7;
  if (dwParamIndex != DWORD_ALLPARAMS)
    return m_envelopes[dwParamIndex]->AddSegments(cSegments, pEnvelopeSegments, k);
  // Stops at the first failure; envelopes already served keep the new segments.
  for (auto& envelope : m_envelopes) {
    const HRESULT hr = envelope->AddSegments(cSegments, pEnvelopeSegments, k);
    if (FAILED(hr))
      return hr;
  }
  return S_OK;
}

STDMETHODIMP CMediaParams::FlushEnvelope(DWORD dwParamIndex, REFERENCE_TIME refTimeStart, REFERENCE_TIME refTimeEnd)
{
  // An empty range is accepted and can still remove something: with start and end both 5, a
  // segment from 0 to 10 ends after 5 and starts before 5, so it goes.
  if ((dwParamIndex >= m_count && dwParamIndex != DWORD_ALLPARAMS) || refTimeStart > refTimeEnd)
    return E_INVALIDARG;
  if (dwParamIndex != DWORD_ALLPARAMS)
    return m_envelopes[dwParamIndex]->FlushSegments(refTimeStart, refTimeEnd);
  for (auto& envelope : m_envelopes) {
    const HRESULT hr = envelope->FlushSegments(refTimeStart, refTimeEnd);
    if (FAILED(hr))
      return hr;
  }
  return S_OK;
}

STDMETHODIMP CMediaParams::SetTimeFormat(GUID guidTimeFormat, MP_TIMEDATA /*mpTimeData*/)
{
  return guidTimeFormat == GUID_TIME_REFERENCE ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CMediaParams::GetParamCount(DWORD* pdwParams)
{
  if (!pdwParams)
    return E_POINTER;
  *pdwParams = m_count;
  return S_OK;
}

STDMETHODIMP CMediaParams::GetParamInfo(DWORD dwParamIndex, MP_PARAMINFO* pInfo)
{
  if (dwParamIndex >= m_count)
    return E_INVALIDARG;
  if (!pInfo)
    return E_POINTER;
  *pInfo = m_infos[dwParamIndex].info;
  return S_OK;
}

STDMETHODIMP CMediaParams::GetParamText(DWORD dwParamIndex, WCHAR** ppwchText)
{
  if (dwParamIndex >= m_count)
    return E_INVALIDARG;
  if (!ppwchText)
    return E_POINTER;
  ParamInfoRecord const& record = m_infos[dwParamIndex];
  std::u16string text(record.info.szLabel);
  // The result is a run of terminated strings closed by one more zero: label, unit, then the
  // enumeration items if there are any. A label "Gain" without unit or items gives 4 characters
  // and 3 zeros, and items "Off,On" become two strings.
  text.push_back(0);
  text += record.info.szUnitText;
  text.push_back(0);
  if (record.enumText) {
    for (WCHAR const* c = record.enumText; *c; ++c)
      text.push_back(*c == u',' ? WCHAR(0) : *c);
    text.push_back(0);
  }
  text.push_back(0);
  // The size needs no extra element because the zeros are part of the text. The caller owns the
  // block and frees it with CoTaskMemFree.
  auto* block = static_cast<WCHAR*>(CoTaskMemAlloc(text.size() * sizeof(WCHAR)));
  if (!block)
    return E_OUTOFMEMORY;
  std::copy(text.begin(), text.end(), block);
  *ppwchText = block;
  return S_OK;
}

STDMETHODIMP CMediaParams::GetNumTimeFormats(DWORD* pdwNumTimeFormats)
{
  if (!pdwNumTimeFormats)
    return E_POINTER;
  *pdwNumTimeFormats = 1;
  return S_OK;
}

STDMETHODIMP CMediaParams::GetSupportedTimeFormat(DWORD dwFormatIndex, GUID* pguidTimeFormat)
{
  if (!pguidTimeFormat)
    return E_POINTER;
  if (dwFormatIndex != 0)
    return E_INVALIDARG;
  *pguidTimeFormat = GUID_TIME_REFERENCE;
  return S_OK;
}

STDMETHODIMP CMediaParams::GetCurrentTimeFormat(GUID* pguidTimeFormat, MP_TIMEDATA* /*pTimeData*/)
{
  if (!pguidTimeFormat)
    return E_POINTER;
  *pguidTimeFormat = GUID_TIME_REFERENCE;
  return S_OK;
}

STDMETHODIMP CMediaParams::SetUICallback(IMediaParamsUICallback* pICallback)
{
  // The new reference is taken before the old one is dropped, so setting the same callback again
  // cannot destroy it in between. Null simply removes the callback.
  if (pICallback)
    pICallback->AddRef();
  IMediaParamsUICallback* old;
  {
    CAutoLock lock(&m_callbackLock);
    old = m_callback;
    m_callback = pICallback;
  }
  // Released outside the lock, because it runs the callback's code, which could call back into
  // this object.
  if (old)
    old->Release();
  return S_OK;
}

IMediaParamsUICallback* CMediaParams::AcquireCallback()
{
  // The reference is taken under the lock, so a concurrent SetUICallback cannot release the
  // callback between reading the pointer and using it. The caller releases a non-null result.
  CAutoLock lock(&m_callbackLock);
  if (m_callback)
    m_callback->AddRef();
  return m_callback;
}

HRESULT CMediaParams::SetCapture(DWORD* aIndex, DWORD cPoints, bool captured)
{
  if (cPoints > 0 && !aIndex)
    return E_POINTER;
  HRESULT hr = S_OK;
  for (DWORD i = 0; i < cPoints; ++i) {
    // A bad index does not stop the loop: with 5 parameters, {0, 99} still changes the flag of
    // parameter 0, but the call returns E_FAIL and the host's callback is not told.
    if (aIndex[i] >= m_count)
      hr = E_FAIL;
    else
      m_envelopes[aIndex[i]]->SetCaptured(captured);
  }
  if (FAILED(hr))
    return hr;
  if (IMediaParamsUICallback* callback = AcquireCallback()) {
    hr = captured ? callback->ParamsBeginCapture(aIndex, cPoints) : callback->ParamsEndCapture(aIndex, cPoints);
    callback->Release();
  }
  return hr;
}

STDMETHODIMP CMediaParams::ParamsBeginCapture(DWORD* aIndex, DWORD cPoints)
{
  return SetCapture(aIndex, cPoints, true);
}

STDMETHODIMP CMediaParams::ParamsEndCapture(DWORD* aIndex, DWORD cPoints) { return SetCapture(aIndex, cPoints, false); }

STDMETHODIMP CMediaParams::ParamsChanged(DWORD* aIndex, DWORD cPoints, MP_DATA* paramValues)
{
  if (cPoints > 0 && (!aIndex || !paramValues))
    return E_POINTER;
  for (DWORD i = 0; i < cPoints; ++i) {
    // The first bad index ends the call with the earlier values already applied, and with neither
    // the refresh nor the host's callback reached.
    const HRESULT hr = SetParam(aIndex[i], paramValues[i]);
    if (FAILED(hr))
      return hr;
  }
  if (m_owner)
    m_owner->RefreshIfIdle();
  HRESULT hr = S_OK;
  if (IMediaParamsUICallback* callback = AcquireCallback()) {
    // The host receives the values as they were passed in, not as SetParam clamped them.
    hr = callback->ParamsChanged(aIndex, cPoints, paramValues);
    callback->Release();
  }
  return hr;
}

void CMediaParams::NotifyParamChanged(DWORD index, MP_DATA value)
{
  if (!m_owner)
    return;
  CDXParamAdapters& inputs = m_owner->GetInputAdapters();
  CDXParamAdapters& outputs = m_owner->GetOutputAdapters();
  const DWORD inputCount = static_cast<DWORD>(inputs.GetCount());
  if (index < inputCount)
    inputs.Get(static_cast<std::int32_t>(index)).SetNormalizedValue(value);
  else if (index - inputCount < static_cast<DWORD>(outputs.GetCount()))
    outputs.Get(static_cast<std::int32_t>(index - inputCount)).SetNormalizedValue(value);
}

bool CMediaParams::AnySegments()
{
  // The counter is read before the scan. A change during the scan then leaves the stored count
  // behind the current one, and the next call looks again; read afterwards, such a change could be
  // missed.
  const std::uint32_t changes = GetEnvelopeChanges();
  if (m_segmentsKnown && changes == m_segmentsSeenAt)
    return m_anySegments;
  m_anySegments = std::any_of(m_envelopes.begin(), m_envelopes.end(),
                              [](std::unique_ptr<CParamEnvelope> const& envelope) { return envelope->HasSegments(); });
  m_segmentsSeenAt = changes;
  m_segmentsKnown = true;
  return m_anySegments;
}

HRESULT CMediaParams::UpdateValuesAtSample(std::int64_t sample)
{
  // Without segments the evaluation changes nothing.
  if (!AnySegments())
    return S_OK;
  const double rate = GetSampleRate();
  const REFERENCE_TIME t = SampleToTime(sample, rate);
  for (DWORD i = 0; i < m_count; ++i) {
    CParamEnvelope& envelope = *m_envelopes[i];
    // Without segments the evaluation changes nothing.
    if (!envelope.HasSegments())
      continue;
    const MP_DATA before = envelope.GetEffectiveValue();
    const HRESULT hr = envelope.EvaluateAt(t, rate);
    const MP_DATA after = envelope.GetEffectiveValue();
    // The effective value is compared, so a captured parameter reports nothing while its curve
    // runs on underneath. The adapter is updated before a failure is returned.
    if (after != before)
      NotifyParamChanged(i, after);
    if (FAILED(hr))
      return hr;
  }
  return S_OK;
}

HRESULT CMediaParams::CollectChangePoints(std::int64_t start, std::int64_t end, std::vector<std::int64_t>& points)
{
  // Clearing keeps the capacity, so what the caller reserved sets the limit.
  points.clear();
  if (!AnySegments())
    return S_OK;
  const std::size_t capacity = points.capacity();
  const double rate = GetSampleRate();
  // The smallest distinct positions are kept when there are more than the capacity holds.
  auto keep = [&](std::int64_t s) {
    // With capacity 3 and {40, 10, 40} stored, 20 first shrinks the list to {10, 40} and is then
    // appended. A following 5 finds {10, 20, 40} and replaces 40.
    if (points.size() == capacity) {
      std::sort(points.begin(), points.end());
      points.erase(std::unique(points.begin(), points.end()), points.end());
    }
    if (points.size() < capacity)
      points.push_back(s);
    else if (capacity > 0 && s < points.back() && !std::binary_search(points.begin(), points.end(), s))
      points.back() = s;  // sorted and distinct here: the latest position gives way
  };
  // Starts and ends are in ascending order, and so are their sample positions: only the times
  // that fall inside the block are visited.
  auto inBlock = [&](std::int64_t s) { return s >= start && s < end; };
  for (auto& envelope : m_envelopes) {
    if (!envelope->HasSegments())
      continue;
    // Held across both walks, as the lists are references into the envelope and not copies.
    CAutoLock lock(envelope.get());
    std::vector<MP_ENVELOPE_SEGMENT> const& segments = envelope->SegmentsUnlocked();
    auto segment = std::partition_point(segments.begin(), segments.end(), [&](MP_ENVELOPE_SEGMENT const& s) {
      return SampleAtTime(s.rtStart, rate) < start;
    });
    for (; segment != segments.end() && inBlock(SampleAtTime(segment->rtStart, rate)); ++segment)
      keep(SampleAtTime(segment->rtStart, rate));
    // Ends have their own sorted list because overlapping segments need not end in the order they
    // start.
    std::vector<REFERENCE_TIME> const& ends = envelope->EndsUnlocked();
    auto time =
        std::partition_point(ends.begin(), ends.end(), [&](REFERENCE_TIME t) { return SampleAtTime(t, rate) < start; });
    for (; time != ends.end() && inBlock(SampleAtTime(*time, rate)); ++time)
      keep(SampleAtTime(*time, rate));
  }
  // Positions were gathered envelope by envelope, so they are in order only after this.
  std::sort(points.begin(), points.end());
  return S_OK;
}

void CMediaParams::CopyCurrentToNeutral()
{
  for (DWORD i = 0; i < m_count; ++i) {
    MP_DATA value;
    if (SUCCEEDED(GetParam(i, &value))) {
      // The neutral value is kept twice: GetParamInfo answers from this record, while the envelope
      // has its own copy.
      m_infos[i].info.mpdNeutralValue = value;
      m_envelopes[i]->SetNeutralValue(value);
    }
  }
}

HRESULT CMediaParams::GetEnvelopeCoefficients(DWORD index, double* first, double* second)
{
  if (index >= m_count)
    return E_INVALIDARG;
  if (!first || !second)
    return E_POINTER;
  CParamEnvelope const& envelope = *m_envelopes[index];
  // Tested before the held flag, so a parameter set by hand after a sine-shaped evaluation still
  // gives E_FAIL until another evaluation.
  if (!envelope.IsPolynomialValid())
    return E_FAIL;
  if (envelope.IsHeld() || envelope.IsCaptured()) {
    *first = 0.0;
    *second = 0.0;
  } else {
    *first = envelope.GetFirstDifference();
    *second = envelope.GetSecondDifference();
  }
  return S_OK;
}

}  // namespace DXPlugin
}  // namespace OrchidExt
