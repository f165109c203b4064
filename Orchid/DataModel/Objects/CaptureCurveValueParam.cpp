/*
 * Presents a curve's value at x, or a surface's value at (x, y), as one observable parameter that
 * can be captured. No result is stored: GetValue evaluates the bound sources when asked, and their
 * value events share one command. The capture events of the separate sources are merged, so that
 * overlapping captures look like a single one to listeners. The setters rebind a source by
 * unsubscribing the old one before subscribing the new one, and the destructor unbinds them all.
 */
#include "Orchid/DataModel/Objects/CaptureCurveValueParam.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

namespace {

// begin and end must be the pointers that Subscribe stored for this same source, as they identify
// the listeners to remove.
template <class C, class S>
void Unsubscribe(S* source, Core::ICommand* valueCommand, Core::ICommand*& begin, Core::ICommand*& end)
{
  source->GetValueChangedEvents()->RemoveListener(valueCommand);
  source->GetBeginCaptureEvents()->RemoveListener(begin, true);
  source->GetEndCaptureEvents()->RemoveListener(end, true);
}

// The value command is shared by the owner's sources, but each source gets its own begin and end
// listeners, so the owner can tell whose capture started or ended. Both are written back through
// the references for the later Unsubscribe.
template <class C, class S>
void Subscribe(S* source, C* owner, Core::ICommand* valueCommand, Core::ICommand*& begin, Core::ICommand*& end,
               void (C::*onBegin)(), void (C::*onEnd)())
{
  source->GetValueChangedEvents()->AddListener(valueCommand);
  begin = Core::AddMemberListener<C>(source->GetBeginCaptureEvents(), owner, onBegin);
  end = Core::AddMemberListener<C>(source->GetEndCaptureEvents(), owner, onEnd);
}

}  // namespace

CCaptureCurveValueParam::CCaptureCurveValueParam(Curve* curve, IConstCaptureParamSource* x)
    : m_valueCommand(this, &CCaptureCurveValueParam::OnValueChanged),
      m_descriptionCommand(this, &CCaptureCurveValueParam::OnDescriptionChanged)
{
  SetCurve(curve);
  SetX(x);
}

CCaptureCurveValueParam::~CCaptureCurveValueParam() { Disconnect(); }

void CCaptureCurveValueParam::SetCurve(Curve* curve)
{
  // The old curve is released while m_curve still points to it. Setting the same curve again
  // therefore removes its listeners and adds them anew.
  if (m_curve) {
    Unsubscribe<CCaptureCurveValueParam>(m_curve, &m_valueCommand, m_curveBeginCommand, m_curveEndCommand);
    m_curve->GetInfo()->GetChangedEvents()->RemoveListener(&m_descriptionCommand);
  }
  m_curve = curve;
  // m_info is left as it was, and GetValue falls back to its default value.
  if (!m_curve)
    return;
  // The result is a point on the curve's Y axis, so it takes that axis's description.
  m_info.SetFromInterface(*m_curve->GetInfo()->GetYInfo());
  Subscribe(m_curve, this, &m_valueCommand, m_curveBeginCommand, m_curveEndCommand,
            &CCaptureCurveValueParam::OnCurveBeginCapture, &CCaptureCurveValueParam::OnCurveEndCapture);
  m_curve->GetInfo()->GetChangedEvents()->AddListener(&m_descriptionCommand);
}

void CCaptureCurveValueParam::SetX(IConstCaptureParamSource* x)
{
  if (m_x)
    Unsubscribe<CCaptureCurveValueParam>(m_x, &m_valueCommand, m_xBeginCommand, m_xEndCommand);
  m_x = x;
  if (m_x)
    Subscribe(m_x, this, &m_valueCommand, m_xBeginCommand, m_xEndCommand, &CCaptureCurveValueParam::OnXBeginCapture,
              &CCaptureCurveValueParam::OnXEndCapture);
}

void CCaptureCurveValueParam::Disconnect()
{
  SetCurve(nullptr);
  SetX(nullptr);
}

double CCaptureCurveValueParam::GetValue() const
{
  // Both sources are needed. With the identity curve and x at 0.3 the result is 0.3; with either
  // one unbound it is the default value.
  if (m_curve && m_x)
    return m_curve->GetValue().Evaluate(m_x->GetValue());
  return m_info.GetDefaultValue();
}

void CCaptureCurveValueParam::OnDescriptionChanged()
{
  if (m_curve)
    m_info.SetFromInterface(*m_curve->GetInfo()->GetYInfo());
}

void CCaptureCurveValueParam::BeginSource(bool& flag)
{
  // Read before the flag is set, so only the first source to begin notifies.
  const bool was = IsCaptured();
  flag = true;
  if (!was)
    m_beginCaptureEvents.Notify();
}

void CCaptureCurveValueParam::EndSource(bool& flag)
{
  const bool was = IsCaptured();
  flag = false;
  // If the curve begins, x begins, the curve ends and x ends, listeners get one begin at the first
  // step and one end at the last. An end with nothing captured is silent.
  if (was && !IsCaptured())
    m_endCaptureEvents.Notify();
}

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(Surface* surface, IConstCaptureParamSource* x,
                                                     IConstCaptureParamSource* y)
    : m_valueCommand(this, &CCaptureSurfaceValueParam::OnValueChanged),
      m_descriptionCommand(this, &CCaptureSurfaceValueParam::OnDescriptionChanged)
{
  SetSurface(surface);
  SetX(x);
  SetY(y);
}

CCaptureSurfaceValueParam::~CCaptureSurfaceValueParam() { Disconnect(); }

void CCaptureSurfaceValueParam::SetSurface(Surface* surface)
{
  if (m_surface) {
    Unsubscribe<CCaptureSurfaceValueParam>(m_surface, &m_valueCommand, m_surfaceBeginCommand, m_surfaceEndCommand);
    m_surface->GetInfo()->GetChangedEvents()->RemoveListener(&m_descriptionCommand);
  }
  m_surface = surface;
  if (!m_surface)
    return;
  m_info.SetFromInterface(*m_surface->GetInfo()->GetZInfo());
  Subscribe(m_surface, this, &m_valueCommand, m_surfaceBeginCommand, m_surfaceEndCommand,
            &CCaptureSurfaceValueParam::OnSurfaceBeginCapture, &CCaptureSurfaceValueParam::OnSurfaceEndCapture);
  m_surface->GetInfo()->GetChangedEvents()->AddListener(&m_descriptionCommand);
}

// Serves both x and y: slot, begin and end are references to the fields of the binding being
// changed.
void CCaptureSurfaceValueParam::SetParamSource(IConstCaptureParamSource*& slot, IConstCaptureParamSource* source,
                                               Core::ICommand*& begin, Core::ICommand*& end,
                                               void (CCaptureSurfaceValueParam::*onBegin)(),
                                               void (CCaptureSurfaceValueParam::*onEnd)())
{
  IConstCaptureParamSource* old = slot;
  if (old)
    Unsubscribe<CCaptureSurfaceValueParam>(old, &m_valueCommand, begin, end);
  // Must come before the test below, which asks whether the old source is still in use. With x and
  // y both on A, SetX(B) takes the value command off A, sets m_x to B, finds A still in m_y and
  // adds the command to A again.
  slot = source;
  // x and y may be one object: removing the value command took the other binding's with it.
  if (old && (old == m_x || old == m_y))
    old->GetValueChangedEvents()->AddListener(&m_valueCommand);
  if (slot)
    Subscribe(slot, this, &m_valueCommand, begin, end, onBegin, onEnd);
}

void CCaptureSurfaceValueParam::SetX(IConstCaptureParamSource* x)
{
  SetParamSource(m_x, x, m_xBeginCommand, m_xEndCommand, &CCaptureSurfaceValueParam::OnXBeginCapture,
                 &CCaptureSurfaceValueParam::OnXEndCapture);
}

void CCaptureSurfaceValueParam::SetY(IConstCaptureParamSource* y)
{
  SetParamSource(m_y, y, m_yBeginCommand, m_yEndCommand, &CCaptureSurfaceValueParam::OnYBeginCapture,
                 &CCaptureSurfaceValueParam::OnYEndCapture);
}

void CCaptureSurfaceValueParam::Disconnect()
{
  SetSurface(nullptr);
  // If y is bound to the same source, this call puts the value command back for it; SetY then
  // removes it for good, as neither slot holds the source any more.
  SetX(nullptr);
  SetY(nullptr);
}

double CCaptureSurfaceValueParam::GetValue() const
{
  // One unbound source out of the three is enough to give the default value.
  if (m_surface && m_x && m_y)
    return m_surface->GetValue().Evaluate(m_x->GetValue(), m_y->GetValue());
  return m_info.GetDefaultValue();
}

void CCaptureSurfaceValueParam::OnDescriptionChanged()
{
  // Follows later changes of the Z description, which SetSurface read once when binding.
  if (m_surface)
    m_info.SetFromInterface(*m_surface->GetInfo()->GetZInfo());
}

void CCaptureSurfaceValueParam::BeginSource(bool& flag)
{
  const bool was = IsCaptured();
  flag = true;
  if (!was)
    m_beginCaptureEvents.Notify();
}

void CCaptureSurfaceValueParam::EndSource(bool& flag)
{
  const bool was = IsCaptured();
  flag = false;
  // When x and y are one object, its end clears their two flags one after the other, and only the
  // clear that leaves nothing captured notifies.
  if (was && !IsCaptured())
    m_endCaptureEvents.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
