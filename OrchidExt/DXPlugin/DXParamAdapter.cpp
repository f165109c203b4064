/*
 * Keeps one plain parameter value in step between the editor, the host and the DSP. The three
 * setters share one atomic value and differ in whom they tell: the editor's reports to the host,
 * the host's does not report back, and the filter's stores the host-side copy. A change is stored
 * first, then counted, then notified, so whoever reacts to the counter or the event finds the new
 * value.
 */
#include "OrchidExt/DXPlugin/DXParamAdapter.h"

#include "Orchid/DataModel/Objects/ParamNormalizedMapping.h"
#include "OrchidExt/DXPlugin/MediaParams.h"

namespace OrchidExt {
namespace DXPlugin {

namespace {

// A curve index outside the response-curve table maps through the identity.
constexpr std::int32_t kIdentityCurve = -1;

}  // namespace

CDXParamAdapter::CDXParamAdapter() = default;

// Counts as a change even when the default equals the value held before, but notifies no listener.
// The mapping is kept by pointer and must outlive its use here.
void CDXParamAdapter::Init(std::int32_t index, IConstParamInfo const& description, IDXParamMapping const* mapping)
{
  m_index = index;
  m_description = description;
  m_mapping = mapping;
  m_value.store(m_description.GetDefaultValue(), std::memory_order_relaxed);
  CountChange();
}

double CDXParamAdapter::ParamValueToNormalized(double value) const
{
  if (m_mapping)
    return Orchid::DataModel::Objects::ParamValueToNormalized(m_description, m_mapping->GetCurve(), m_mapping->GetMin(),
                                                              m_mapping->GetMax(), value);
  return Orchid::DataModel::Objects::ParamValueToNormalized(m_description, kIdentityCurve, m_description.GetMinValue(),
                                                            m_description.GetMaxValue(), value);
}

double CDXParamAdapter::ParamNormalizedToValue(double normalized) const
{
  if (m_mapping)
    return Orchid::DataModel::Objects::ParamNormalizedToValue(m_description, m_mapping->GetCurve(), m_mapping->GetMin(),
                                                              m_mapping->GetMax(), normalized);
  return Orchid::DataModel::Objects::ParamNormalizedToValue(m_description, kIdentityCurve, m_description.GetMinValue(),
                                                            m_description.GetMaxValue(), normalized);
}

void CDXParamAdapter::SetValue(double value)
{
  const double old = m_value.exchange(value, std::memory_order_relaxed);
  // The host is told even when the value is unchanged; only the counter and the event depend on a
  // difference.
  if (m_mediaParams) {
    DWORD index = static_cast<DWORD>(m_index);
    MP_DATA normalized = static_cast<MP_DATA>(ParamValueToNormalized(value));
    m_mediaParams->ParamsChanged(&index, 1, &normalized);
  }
  if (value != old) {
    CountChange();
    m_valueChanged.Notify();
  }
}

void CDXParamAdapter::BeginCapture()
{
  // Captures do not nest: a second begin is dropped, and the first EndCapture ends the capture.
  if (m_capturing.load(std::memory_order_relaxed))
    return;
  if (m_mediaParams) {
    DWORD index = static_cast<DWORD>(m_index);
    MP_DATA normalized = static_cast<MP_DATA>(ParamValueToNormalized(GetValue()));
    m_mediaParams->ParamsBeginCapture(&index, 1);
    // The value follows the begin at once, so the host knows where the gesture starts before
    // anything moves.
    m_mediaParams->ParamsChanged(&index, 1, &normalized);
  }
  m_capturing.store(true, std::memory_order_relaxed);
  m_beginCapture.Notify();
}

void CDXParamAdapter::EndCapture()
{
  if (!m_capturing.load(std::memory_order_relaxed))
    return;
  if (m_mediaParams) {
    DWORD index = static_cast<DWORD>(m_index);
    m_mediaParams->ParamsEndCapture(&index, 1);
  }
  m_capturing.store(false, std::memory_order_relaxed);
  m_endCapture.Notify();
}

void CDXParamAdapter::SetNormalizedValue(double normalized)
{
  // The host holds single-precision values: one that is the current value's image there (the
  // echo of SetValue, or the host setting what it already holds) keeps the plain value exact,
  // so that a value set, saved and loaded again is the same double on every road.
  const double current = ParamValueToNormalized(GetValue());
  // If 33.3 maps to 0.333, the host holds the nearest float. Widened again, that differs from the
  // double 0.333, yet both round to the same float, so 33.3 stays as it is.
  if (current == normalized || static_cast<MP_DATA>(current) == static_cast<MP_DATA>(normalized))
    return;
  m_value.store(ParamNormalizedToValue(normalized), std::memory_order_relaxed);
  CountChange();
  m_valueChanged.Notify();
}

void CDXParamAdapter::SetValueFromFilter(double value)
{
  const double old = m_value.exchange(value, std::memory_order_relaxed);
  if (m_mediaParams)
    m_mediaParams->SetParam(static_cast<DWORD>(m_index), static_cast<MP_DATA>(ParamValueToNormalized(value)));
  if (value != old) {
    CountChange();
    m_valueChanged.Notify();
  }
}

CDXParamAdapters::CDXParamAdapters(Orchid::Containers::IConstVector<IConstParamInfo> const& descriptions,
                                   std::int32_t firstIndex)
    : m_changes(std::make_unique<std::atomic<std::uint32_t>>(0))
{
  const std::int32_t n = descriptions.GetCount();
  m_items.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    m_items.push_back(std::make_unique<CDXParamAdapter>());
    // The counter goes in before Init so that the initial values are counted too: three
    // descriptions leave the count at 3.
    m_items.back()->SetChangeCounter(m_changes.get());
    // With a first index of 10, the third description (i = 2) becomes media parameter 12.
    m_items.back()->Init(firstIndex + i, *descriptions.GetAt(i), nullptr);
  }
}

void CDXParamAdapters::SetMediaParams(CMediaParams* mediaParams)
{
  for (auto& item : m_items)
    item->SetMediaParams(mediaParams);
}

}  // namespace DXPlugin
}  // namespace OrchidExt
