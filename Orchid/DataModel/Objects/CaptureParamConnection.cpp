/*
 * Keeps two parameters in step by listening to the value, begin-capture and end-capture events of
 * both while enabled. Captures are forwarded as they are; values go through Propagate, which maps
 * and writes them and counts its own nesting, because the write makes the other side report back.
 * Whenever the connection is activated or its mapping changes, the push starts at the first side,
 * so outside diff mode the first side's value prevails. The listeners belong to one particular
 * pair, so replacing a side goes through disabling and enabling.
 */
#include "Orchid/DataModel/Objects/CaptureParamConnection.h"

#include "Orchid/Math/Function.h"
#include "Orchid/Math/MappingFunctions.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CCaptureParamConnection::CCaptureParamConnection()
    : m_curve(Math::GetSharedIdentityFunction()), m_inverse(Math::GetSharedIdentityFunction())
{
}

// Disconnects both sides and ends the captures the connection forwarded, without firing its own
// events: their listeners may be gone by now.
CCaptureParamConnection::~CCaptureParamConnection()
{
  // Virtual calls made here run this class's handlers, because any derived part is already
  // destroyed.
  if (m_first && m_second) {
    RemoveCommands();
    if (m_firstCaptured)
      OnFirstEndCapture();
    if (m_secondCaptured)
      OnSecondEndCapture();
  }
  m_first = nullptr;
  m_second = nullptr;
}

void CCaptureParamConnection::SetFirst(Param* first)
{
  // Disabling comes before the swap, while m_first still points to the old parameter, so that its
  // listeners are removed and forwarded captures end. With a side missing, SetEnabled(true) only
  // stores the flag, which lets the later call for the other side activate the connection.
  const bool wasEnabled = m_enabled;
  SetEnabled(false);
  m_first = first;
  SetEnabled(wasEnabled);
}

void CCaptureParamConnection::SetSecond(Param* second)
{
  const bool wasEnabled = m_enabled;
  SetEnabled(false);
  m_second = second;
  SetEnabled(wasEnabled);
}

void CCaptureParamConnection::RemoveCommands()
{
  if (m_second) {
    m_second->GetValueChangedEvents()->RemoveListener(m_secondValueCommand, true);
    m_second->GetBeginCaptureEvents()->RemoveListener(m_secondBeginCommand, true);
    m_second->GetEndCaptureEvents()->RemoveListener(m_secondEndCommand, true);
  }
  if (m_first) {
    m_first->GetValueChangedEvents()->RemoveListener(m_firstValueCommand, true);
    m_first->GetBeginCaptureEvents()->RemoveListener(m_firstBeginCommand, true);
    m_first->GetEndCaptureEvents()->RemoveListener(m_firstEndCommand, true);
  }
  // Commands of a side that was replaced while active are gone with their registrations.
  delete m_secondValueCommand;
  delete m_secondBeginCommand;
  delete m_secondEndCommand;
  delete m_firstValueCommand;
  delete m_firstBeginCommand;
  delete m_firstEndCommand;
  m_secondValueCommand = m_secondBeginCommand = m_secondEndCommand = nullptr;
  m_firstValueCommand = m_firstBeginCommand = m_firstEndCommand = nullptr;
}

void CCaptureParamConnection::SetEnabled(bool enabled)
{
  const bool changed = enabled != m_enabled;
  if (m_first && m_second) {
    if (enabled && !m_enabled) {
      // A capture already held by the first side is forwarded before the second side has
      // listeners, so it does not bounce back as a capture of the second side.
      if (m_first->IsCaptured())
        OnFirstBeginCapture();
      m_firstValueCommand = Core::AddMemberListener<CCaptureParamConnection>(
          m_first->GetValueChangedEvents(), this, &CCaptureParamConnection::OnFirstValueChanged);
      m_firstBeginCommand = Core::AddMemberListener<CCaptureParamConnection>(
          m_first->GetBeginCaptureEvents(), this, &CCaptureParamConnection::OnFirstBeginCapture);
      m_firstEndCommand = Core::AddMemberListener<CCaptureParamConnection>(m_first->GetEndCaptureEvents(), this,
                                                                           &CCaptureParamConnection::OnFirstEndCapture);
      // If the first side is captured, the second side's capture may merely be the one forwarded
      // above, so it is taken over only when the first side is free.
      if (!m_first->IsCaptured() && m_second->IsCaptured())
        OnSecondBeginCapture();
      m_secondValueCommand = Core::AddMemberListener<CCaptureParamConnection>(
          m_second->GetValueChangedEvents(), this, &CCaptureParamConnection::OnSecondValueChanged);
      m_secondBeginCommand = Core::AddMemberListener<CCaptureParamConnection>(
          m_second->GetBeginCaptureEvents(), this, &CCaptureParamConnection::OnSecondBeginCapture);
      m_secondEndCommand = Core::AddMemberListener<CCaptureParamConnection>(
          m_second->GetEndCaptureEvents(), this, &CCaptureParamConnection::OnSecondEndCapture);
      m_enabled = true;
      // Both values are recorded before the first push, so in diff mode that push adds zero. With
      // identity mapping, first at 3 and second at 7, diff mode leaves 7 (7 + 3 - 3), while plain
      // mode writes 3.
      m_lastFirstValue = m_first->GetValue();
      m_lastSecondValue = m_second->GetValue();
      OnFirstValueChanged();
    } else if (!enabled) {
      // Listeners go first, so that ending the forwarded captures below is not echoed back through
      // the handlers.
      RemoveCommands();
      if (m_firstCaptured)
        OnFirstEndCapture();
      if (m_secondCaptured)
        OnSecondEndCapture();
    }
  }
  m_enabled = enabled;
  if (changed)
    m_enabledChangedEvents.Notify();
}

// Pausing stops only value transfer, in Propagate; captures are still forwarded. Resuming restarts
// the connection to record both values afresh and push from the first side: plain mode overwrites
// what the second side did meanwhile, diff mode keeps the offset. Listeners of the enable event
// see it go off and on.
void CCaptureParamConnection::SetPaused(bool paused)
{
  if (paused == m_paused)
    return;
  m_paused = paused;
  if (!paused && m_enabled) {
    SetEnabled(false);
    SetEnabled(true);
  }
}

// The enabled flag survives, so an enabled connection becomes active again as soon as two new
// parameters are set.
void CCaptureParamConnection::Disconnect()
{
  SetFirst(nullptr);
  SetSecond(nullptr);
}

void CCaptureParamConnection::SetReverse(bool reverse)
{
  if (reverse == m_reverse)
    return;
  m_reverse = reverse;
  if (m_enabled)
    OnFirstValueChanged();
  m_reverseChangedEvents.Notify();
}

void CCaptureParamConnection::SetNormalized(bool normalized)
{
  if (normalized == m_normalized)
    return;
  m_normalized = normalized;
  if (m_enabled)
    OnFirstValueChanged();
}

// Switching on moves nothing and affects only later changes. Switching off pushes, because the
// second side may have drifted from the plain mapping by a constant offset.
void CCaptureParamConnection::SetDiffMode(bool diffMode)
{
  if (diffMode == m_diffMode)
    return;
  m_diffMode = diffMode;
  if (m_enabled && !diffMode)
    OnFirstValueChanged();
}

void CCaptureParamConnection::SetResponseCurve(int curveType)
{
  Math::GetMappingFunctions(static_cast<unsigned int>(curveType), m_curve, m_inverse);
  if (m_enabled)
    OnFirstValueChanged();
}

void CCaptureParamConnection::OnFirstBeginCapture()
{
  // Remembers the forwarded capture, so that disabling or destruction can end it on the other side
  // even if the first side never reports its end.
  m_firstCaptured = true;
  if (m_second)
    m_second->BeginCapture();
}

void CCaptureParamConnection::OnFirstEndCapture()
{
  m_firstCaptured = false;
  if (m_second)
    m_second->EndCapture();
}

void CCaptureParamConnection::OnSecondBeginCapture()
{
  m_secondCaptured = true;
  if (m_first)
    m_first->BeginCapture();
}

void CCaptureParamConnection::OnSecondEndCapture()
{
  m_secondCaptured = false;
  if (m_first)
    m_first->EndCapture();
}

void CCaptureParamConnection::OnFirstValueChanged() { Propagate(m_first, m_second, m_lastFirstValue); }

void CCaptureParamConnection::OnSecondValueChanged() { Propagate(m_second, m_first, m_lastSecondValue); }

// The direction is decided by comparing `from` with m_first; any other parameter is mapped through
// the inverse. Normalised with the identity curve, 2.5 in 0..10 becomes 0.25 and lands at 125 in
// 100..200, or at 175 when reversed.
double CCaptureParamConnection::MapConnectionValue(Param const* from, Param const* to, double x) const
{
  Math::IFunction const* f = from == m_first ? m_curve : m_inverse;
  IConstParamInfo const* fromInfo = from->GetInfo();
  IConstParamInfo const* toInfo = to->GetInfo();
  const double toMin = toInfo->GetMinValue();
  const double toMax = toInfo->GetMaxValue();
  if (m_normalized) {
    const double fromMin = fromInfo->GetMinValue();
    const double fromMax = fromInfo->GetMaxValue();
    // A range without width would divide by zero, so the plain offset from the minimum is used; a
    // value at the minimum gives 0.
    const double n = fromMax == fromMin ? x - fromMin : (x - fromMin) / (fromMax - fromMin);
    double d = f->Evaluate(n);
    if (m_reverse)
      d = 1.0 - d;
    return toMin + (toMax - toMin) * d;
  }
  const double r = f->Evaluate(x);
  // Without normalising, reversal mirrors the result inside the target's range: 3 in 0..10 becomes
  // 7.
  return m_reverse ? toMin + (toMax - r) : r;
}

void CCaptureParamConnection::Propagate(Param* from, Param* to, double lastFromValue)
{
  if (m_paused)
    return;
  ++m_depth;
  // Depth 1 is the original change and deeper calls are echoes raised by the writes below.
  // Dropping or limiting them is what ends the mutual recursion.
  const bool echoAllowed = m_depth < 2 || (m_constraint && !m_diffMode && m_depth <= kMaxConstraintDepth);
  if (echoAllowed && from && to) {
    if (m_diffMode) {
      // Moves `to` by the mapped step, not to the mapped value: with identity mapping, `from`
      // going 4 to 6 takes `to` from 10 to 12.
      to->SetValue(to->GetValue() + MapConnectionValue(from, to, from->GetValue()) -
                   MapConnectionValue(from, to, lastFromValue));
    } else {
      const double v = MapConnectionValue(from, to, from->GetValue());
      to->SetValue(v);
      // A refused value must return even when the refusing side raised no event. With identity
      // mapping, writing 8 to a side limited to 0..5 that already stands at 5 changes nothing
      // there, so the outermost call itself sends 5 back. The 0.0 is not used, since this branch
      // runs outside diff mode.
      if (!(to->GetValue() == v) && m_constraint && m_depth < 2)
        Propagate(to, from, 0.0);
    }
    // Both sides are read again because an echo may have moved `from` as well; these values are
    // the base of the next diff step.
    if (m_first && m_second) {
      m_lastFirstValue = m_first->GetValue();
      m_lastSecondValue = m_second->GetValue();
    }
  }
  --m_depth;
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
