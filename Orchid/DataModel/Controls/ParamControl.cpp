/*
 * Turns widget input into parameter writes. A position is bounded, mapped to a value by the viewer
 * base, limited to the parameter's own range and then written. Overlapping inputs share one
 * capture through a hold count, and a write reopens that capture if it was ended while holds
 * remain. Fine mode works by changing the number of positions, so the mapping itself carries the
 * finer steps.
 */
#include "Orchid/DataModel/Controls/ParamControl.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Orchid {
namespace DataModel {
namespace Controls {

CParamControl::CParamControl(ICaptureParamObject* param)
    : CBaseParamViewer(*param), m_enabled(true), m_writableParam(param), m_pageFactor(5.0), m_fineFactor(10),
      m_fineMode(false), m_gestureHolds(0)
{
}

void CParamControl::Connect(ICaptureParamObject* param)
{
  if (!param)
    return;
  // A gesture open on the old parameter ends there.
  if (param != m_writableParam)
    EndCapture();
  // Changed only after the capture has ended, because EndCapture reports to the parameter stored
  // here.
  m_writableParam = param;
  ConnectParam(*param);
  if (m_gestureHolds > 0)
    BeginCapture();
}

void CParamControl::HoldGesture()
{
  ++m_gestureHolds;
  BeginCapture();
}

void CParamControl::ReleaseGesture()
{
  // Keeps the count from going negative, which would make a later hold miss its release.
  if (m_gestureHolds == 0)
    return;
  if (--m_gestureHolds == 0)
    EndCapture();
}

void CParamControl::KeepHeldGestureOpen()
{
  if (m_gestureHolds > 0)
    BeginCapture();
}

void CParamControl::BeginCapture()
{
  if (m_captured)
    return;
  // Set before anyone is notified, so a listener that calls back in returns at once instead of
  // starting a second capture.
  m_captured = true;
  m_beginCaptureEvents.Notify();
  m_writableParam->BeginCapture();
}

void CParamControl::EndCapture()
{
  if (!m_captured)
    return;
  m_captured = false;
  m_endCaptureEvents.Notify();
  m_writableParam->EndCapture();
}

void CParamControl::SetPosition(double position)
{
  if (!m_enabled.IsEnabled())
    return;
  if (position > 1.0)
    position = 1.0;
  if (!(position > 0.0))  // NaN included
    position = 0.0;
  WritePosition(position);
}

void CParamControl::SetUnclampedPosition(double position)
{
  if (!m_enabled.IsEnabled())
    return;
  // Both ends are taken unclamped because the parameter's range may reach beyond the visible 0 to
  // 1.
  double low = ValueToPosition(GetParamInfo()->GetMinValue(), false);
  double high = ValueToPosition(GetParamInfo()->GetMaxValue(), false);
  // Without finite ends there is nothing to limit against, so the plain 0 to 1 clamp is used.
  if (!std::isfinite(low) || !std::isfinite(high)) {
    SetPosition(position);
    return;
  }
  // A mapping that runs downwards puts the minimum at the higher position.
  if (low > high)
    std::swap(low, high);
  if (position > high)
    position = high;
  if (!(position > low))  // NaN included
    position = low;
  WritePosition(position);
}

void CParamControl::WritePosition(double position)
{
  // The mapping may follow another description (param_info_id) or an offset beyond 0..1: what
  // reaches the parameter stays within the parameter's own range.
  double value = PositionToValue(position);
  if (std::isnan(value))
    return;
  if (Objects::IConstParamInfo const* info = m_writableParam->GetInfo())
    value = Objects::ClampToParamRange(*info, value);
  // Comes after the NaN test, so a position that writes nothing does not reopen a capture.
  KeepHeldGestureOpen();
  m_writableParam->SetValue(value);
}

void CParamControl::ResetToDefault()
{
  if (!m_enabled.IsEnabled())
    return;
  KeepHeldGestureOpen();
  m_writableParam->SetValue(m_writableParam->GetInfo()->GetDefaultValue());
}

void CParamControl::SetFineMode(bool on)
{
  if (on == m_fineMode)
    return;
  m_fineMode = on;
  const int count = GetPositionsCount();
  // A negative effective count is continuous: there is nothing to refine.
  if (count < 0)
    return;
  if (on) {
    const int stored = GetStoredPositionsCount();
    // Steps are multiplied, not positions: 11 positions have 10 steps, and factor 10 makes 100
    // steps or 101 positions. The product is formed in 64 bits because it can exceed the int
    // range.
    const std::int64_t wanted = static_cast<std::int64_t>(m_fineFactor) * (count - 1) + 1;
    const int fine =
        wanted > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(wanted);
    SetPositionsCount(fine);
    // The request was not taken over as asked, so the old count returns and the mode goes off
    // again.
    if (GetPositionsCount() != fine) {
      // The stored count, not the effective one: over a zoomed window they differ.
      SetPositionsCount(stored);
      m_fineMode = false;
    }
  } else {
    // Reverses the refinement: 101 positions with factor 10 give 100 / 10 + 1 = 11.
    SetPositionsCountSilently((count - 1) / m_fineFactor + 1);
  }
}

void CParamControl::SetFineFactor(int factor)
{
  if (factor < 1)
    factor = 1;
  if (factor == m_fineFactor)
    return;
  // Fine mode is left with the old factor and entered with the new one, because leaving divides by
  // the stored factor. Dividing 101 positions by a new factor of 5 would give 21 instead of 11.
  const bool wasFine = m_fineMode;
  if (wasFine)
    SetFineMode(false);
  m_fineFactor = factor;
  if (wasFine)
    SetFineMode(true);
}

}  // namespace Controls
}  // namespace DataModel
}  // namespace Orchid
