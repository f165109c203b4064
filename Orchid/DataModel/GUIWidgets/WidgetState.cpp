/*
 * Folds a widget's enabled, mouse-over and focus answers, plus a pushed flag set from outside,
 * into one observable value. Each state object listens to the widget's own state value, and a
 * change there runs Update, which works the result out afresh. A null widget is accepted: nothing
 * is listened to then.
 */
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget* widget)
    : Core::TValue<PushableWidget::EStateValue, Core::CEventProvider>(PushableWidget::Normal), m_widget(widget),
      m_pushed(false), m_stateListener(this, &CPushableWidgetState::Update)
{
  if (m_widget != nullptr)
    m_widget->GetStateValue().GetValueChangedEvents()->AddListener(&m_stateListener);
  // The listener reports later changes only, so the present state is read once here.
  Update();
}

CPushableWidgetState::~CPushableWidgetState()
{
  // The listener is a member of this object, so the widget must drop it before it is destroyed.
  if (m_widget != nullptr)
    m_widget->GetStateValue().GetValueChangedEvents()->RemoveListener(&m_stateListener);
}

void CPushableWidgetState::Update()
{
  PushableWidget::EStateValue value = PushableWidget::Normal;
  // The pushed flag survives disabling: a pushed widget that is disabled gives Disabled (0) and
  // goes back to Pushed (4) once enabled again.
  if (m_widget == nullptr)
    value = m_pushed ? PushableWidget::Pushed : PushableWidget::Normal;
  else if (!m_widget->IsEnabled())
    value = PushableWidget::Disabled;
  else if (m_pushed)
    value = PushableWidget::Pushed;
  else if (m_widget->IsMouseOver())
    value = PushableWidget::Hover;
  else if (m_widget->HasFocus())
    value = PushableWidget::Focus;
  SetValue(value);
}

void CPushableWidgetState::SetPushed(bool pushed)
{
  if (pushed == m_pushed)
    return;
  m_pushed = pushed;
  Update();
}

CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget* widget)
    : Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>(InactiveWidget::Active), m_widget(widget),
      m_stateListener(this, &CInactiveWidgetState::Update)
{
  if (m_widget != nullptr)
    m_widget->GetStateValue().GetValueChangedEvents()->AddListener(&m_stateListener);
  Update();
}

CInactiveWidgetState::~CInactiveWidgetState()
{
  if (m_widget != nullptr)
    m_widget->GetStateValue().GetValueChangedEvents()->RemoveListener(&m_stateListener);
}

void CInactiveWidgetState::Update()
{
  const bool enabled = m_widget == nullptr || m_widget->IsEnabled();
  SetValue(enabled ? InactiveWidget::Active : InactiveWidget::Inactive);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
