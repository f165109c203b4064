/*
 * Converts between parameter values and widget positions through a chain of steps that
 * ValueToPosition and PositionToValue run in opposite directions. Value to position goes through
 * range normalization, inverse response, reverse, snapping to discrete positions and the zoom
 * window. RefreshFromParamInfo caches the range factors these steps use, and the zoom and offset
 * setters cache the window factors. Setters update the cached state before they notify, so
 * listeners can convert at once.
 */
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"

#include "Orchid/DataModel/Objects/ParamKind.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/MappingFunctions.h"

#include <climits>
#include <cmath>

namespace Orchid {
namespace DataModel {
namespace Controls {

namespace {

// Truncates toward zero and saturates; NaN gives the minimum int.
int TruncateSaturated(double value)
{
  // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value))
    return INT_MIN;
  if (value >= 2147483647.0)
    return INT_MAX;
  if (value <= -2147483648.0)
    return INT_MIN;
  return static_cast<int>(value);
}

bool IsTwoState(int type) { return type == Objects::Boolean || type == Objects::Trigger; }

}  // namespace

CParamViewerConfig::CParamViewerConfig(Objects::IConstParamInfo const& info)
    : m_positionsCount(-1), m_reverse(false), m_logScale(false), m_info(&info),
      m_forward(Math::GetSharedIdentityFunction()), m_inverse(Math::GetSharedIdentityFunction()), m_zoom(1.0),
      m_offset(0.0), m_min(0.0), m_max(0.0), m_inverseSpan(0.0), m_inverseLogRatio(0.0), m_ratio(0.0), m_zoomShift(0.0),
      m_inverseZoom(1.0), m_refreshCommand(this, &CParamViewerConfig::RefreshFromParamInfo), m_zoomPositions(true),
      m_useParameterCurve(true)
{
  // m_info already points to info, so Connect can use it for its first RemoveListener call.
  Connect(info);
}

CParamViewerConfig::~CParamViewerConfig() { m_info->GetChangedEvents()->RemoveListener(&m_refreshCommand); }

void CParamViewerConfig::Connect(Objects::IConstParamInfo const& info)
{
  m_info->GetChangedEvents()->RemoveListener(&m_refreshCommand);
  m_info = &info;
  m_info->GetChangedEvents()->AddListener(&m_refreshCommand);
  // Fires the changed event itself, so changed listeners run before the param-info-changed ones.
  RefreshFromParamInfo();
  m_paramInfoChangedEvents.Notify();
}

int CParamViewerConfig::GetNaturalPositionsCount() const
{
  const int type = m_info->GetType();
  // Both ends count: 0 to 127 gives 128 positions. A range too wide for an int saturates.
  if (type == Objects::Integer)
    return TruncateSaturated(m_info->GetMaxValue() - m_info->GetMinValue() + 1.0);
  if (IsTwoState(type))
    return 2;
  return -1;
}

void CParamViewerConfig::SetPositionsCountSilently(int count)
{
  // An integer range of 0 to 10 has 11 positions, so a request for 20 or for -1 stores 11. Real
  // parameters accept any count.
  if (m_info->GetType() != Objects::Real) {
    const int natural = GetNaturalPositionsCount();
    if (count > natural || count < 0)
      count = natural;
  }
  if (count == m_positionsCount)
    return;
  if (count == 0)
    count = 1;
  else if (count < 0)
    count = -1;
  m_positionsCount = count;
}

void CParamViewerConfig::RefreshFromParamInfo()
{
  const int natural = GetNaturalPositionsCount();
  int count = m_positionsCount;
  // A stored -1 takes the natural count, and a count above it is cut down: 5 stays 5 for an
  // integer range of 0 to 10 but becomes 3 for 0 to 2.
  if (count == -1 || (count > natural && natural != -1))
    count = natural;
  SetPositionsCountSilently(count);

  m_min = m_info->GetMinValue();
  m_max = m_info->GetMaxValue();
  m_inverseSpan = 0.0;
  m_inverseLogRatio = 0.0;
  // The inverse span stays 0 for an empty range, so linear normalization gives 0 instead of
  // dividing by zero.
  if (m_max - m_min != 0.0)
    m_inverseSpan = 1.0 / (m_max - m_min);
  if (m_min == 0.0) {
    m_ratio = 0.0;
  } else {
    // Wholly negative ranges work too: -10 to -1 has ratio 0.1, and both logarithms in
    // ToNormalized are then negative, which maps -1 to 1.
    m_ratio = m_max / m_min;
    // A range that crosses zero has no logarithm; it stays degenerate like min = 0.
    if (m_ratio != 1.0 && m_ratio > 0.0)
      m_inverseLogRatio = 1.0 / std::log(m_ratio);
  }
  NotifyChanged();
}

void CParamViewerConfig::SetReverse(bool reverse)
{
  if (reverse == m_reverse)
    return;
  m_reverse = reverse;
  m_reverseChangedEvents.Notify();
  NotifyChanged();
}

void CParamViewerConfig::SetResponseFunctions(Math::IFunction const* forward, Math::IFunction const* inverse)
{
  m_forward = forward ? forward : Math::GetSharedIdentityFunction();
  m_inverse = inverse ? inverse : Math::GetSharedIdentityFunction();
  NotifyChanged();
}

void CParamViewerConfig::SetResponseCurve(int index)
{
  Math::IFunction* forward = nullptr;
  Math::IFunction* inverse = nullptr;
  // Negative indices become large unsigned ones, which select the identity.
  Math::GetMappingFunctions(static_cast<unsigned int>(index), forward, inverse);
  SetResponseFunctions(forward, inverse);
}

void CParamViewerConfig::SetLogScale(bool logScale)
{
  if (logScale == m_logScale)
    return;
  m_logScale = logScale;
  NotifyChanged();
}

void CParamViewerConfig::SetUseParameterCurve(bool use)
{
  if (use == m_useParameterCurve)
    return;
  m_useParameterCurve = use;
  NotifyChanged();
}

void CParamViewerConfig::SetZoom(double zoom)
{
  if (zoom == m_zoom)
    return;
  // Also catches NaN and infinity, which would poison every position.
  if (!(zoom >= 1.0) || std::isinf(zoom))
    zoom = 1.0;
  m_zoom = zoom;
  // Places the window: zoom 4 and offset 1 give a shift of 3, so normalized 0.75 lands at position
  // 0 and 1 at position 1.
  m_zoomShift = (m_zoom - 1.0) * m_offset;
  m_inverseZoom = 1.0 / m_zoom;
  m_zoomChangedEvents.Notify();
  NotifyChanged();
}

void CParamViewerConfig::SetOffset(double offset)
{
  // A non-finite offset is ignored and the old one kept, whereas SetZoom replaces a bad zoom with
  // 1.
  if (offset == m_offset || !std::isfinite(offset))
    return;
  m_offset = offset;
  m_zoomShift = (m_zoom - 1.0) * m_offset;
  m_offsetChangedEvents.Notify();
  NotifyChanged();
}

void CParamViewerConfig::SetZoomPositions(bool zoomPositions)
{
  if (zoomPositions == m_zoomPositions)
    return;
  m_zoomPositions = zoomPositions;
  NotifyChanged();
}

void CParamViewerConfig::SetPositionsCount(int count)
{
  const int before = m_positionsCount;
  SetPositionsCountSilently(count);
  // Compared after storing, because a different request can be capped to the count already held.
  if (m_positionsCount != before)
    NotifyChanged();
}

int CParamViewerConfig::GetPositionsCount() const
{
  if (m_zoomPositions)
    return m_positionsCount;
  // The stored count describes the window here: 5 positions at zoom 4 become (5 - 1) * 4 + 1 = 17
  // over the whole range. A continuous -1 stays negative, since zoom is at least 1.
  return TruncateSaturated((static_cast<double>(m_positionsCount) - 1.0) * m_zoom + 1.0);
}

double CParamViewerConfig::GetVisiblePositions() const
{
  if (m_positionsCount < 0)
    return -1.0;
  // Inverts that scaling: 17 positions at zoom 4 show 5. If the 5 span the whole range instead, 2
  // are visible.
  return (static_cast<double>(GetPositionsCount()) - 1.0) * m_inverseZoom + 1.0;
}

void CParamViewerConfig::ResetPositionsCount() { SetPositionsCount(GetNaturalPositionsCount()); }

double CParamViewerConfig::GetDefaultPosition(bool clamp) const
{
  return ValueToPosition(m_info->GetDefaultValue(), clamp);
}

double CParamViewerConfig::GetLowEndPosition(bool clamp) const
{
  // In reverse the maximum sits at the start of the travel.
  return ValueToPosition(m_reverse ? m_max : m_min, clamp);
}

double CParamViewerConfig::GetHighEndPosition(bool clamp) const
{
  return ValueToPosition(m_reverse ? m_min : m_max, clamp);
}

double CParamViewerConfig::ToNormalized(double value) const
{
  // The log scale takes precedence over the parameter's own curve, and that curve over the linear
  // mapping. For 20 to 20000, the value 200 gives ln(10) / ln(1000), one third.
  if (m_logScale) {
    const double quotient = value / m_min;
    // min 0, an empty or zero-crossing range, or a value on the other side of zero.
    if (m_min == 0.0 || m_inverseLogRatio == 0.0 || !(quotient > 0.0))
      return 0.0;
    return std::log(quotient) * m_inverseLogRatio;
  }
  if (m_useParameterCurve)
    return m_info->GetPositionMapper()->ValueToPosition(value);
  return (value - m_min) * m_inverseSpan;
}

double CParamViewerConfig::FromNormalized(double normalized) const
{
  if (m_logScale) {
    // A negative ratio raised to a fractional power is NaN, so a range that crosses zero yields
    // its minimum.
    if (m_ratio < 0.0)
      return m_min;
    return m_min * std::pow(m_ratio, normalized);
  }
  if (m_useParameterCurve)
    return m_info->GetPositionMapper()->PositionToValue(normalized);
  return m_min + normalized * (m_max - m_min);
}

double CParamViewerConfig::SnapToType(double value) const
{
  const int type = m_info->GetType();
  // Above the middle of the range: 5..6 and -1..1 switches snap like 0..1 ones.
  if (IsTwoState(type))
    return value > (m_min + m_max) * 0.5 ? m_max : m_min;
  if (type == Objects::Real)
    return value;
  // Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  return value > 0.0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
}

double CParamViewerConfig::PositionToValue(double position) const
{
  // Undoes the zoom step of ValueToPosition: at zoom 4 and offset 1, position 0 gives (0 + 3) / 4
  // = 0.75.
  double c = (position + m_zoomShift) * m_inverseZoom;
  const int count = GetPositionsCount();
  if (count > 1) {
    const double steps = static_cast<double>(count) - 1.0;
    // With 5 positions, 0.3 becomes trunc(1.7) / 4 = 0.25. A single position is handled apart
    // because steps would be 0.
    c = std::trunc(steps * c + 0.5) / steps;
  } else if (count == 1) {
    c = 0.0;
  }
  // Reverse follows snapping here and precedes it in ValueToPosition, so both directions snap
  // along the widget's travel.
  if (m_reverse)
    c = 1.0 - c;
  c = m_forward->Evaluate(c);
  return SnapToType(FromNormalized(c));
}

double CParamViewerConfig::ValueToPosition(double value, bool clamp) const
{
  double r = m_inverse->Evaluate(ToNormalized(value));
  if (m_reverse)
    r = 1.0 - r;
  if (m_positionsCount != -1) {
    const int count = GetPositionsCount();
    const double steps = static_cast<double>(count) - 1.0;
    const double q = std::trunc(steps * r + 0.5);
    // With one position steps is 0, so q is used undivided and equals 0 for a finite r.
    r = count > 1 ? q / steps : q;
  }
  // Without the clamp the result may leave 0 to 1, which is how callers detect a value outside the
  // window.
  double p = m_zoom * r - m_zoomShift;
  if (clamp) {
    if (p > 1.0)
      p = 1.0;
    if (!(p > 0.0))  // NaN included
      p = 0.0;
  }
  return p;
}

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
