// The look of a widget derived from its enabled, pushed, mouse-over and focus facts, as an
// observable value; the numbers index state images and state colours.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Update.h"
#include "Orchid/Core/Value.h"
#include "Orchid/GUI/ILightWidget.h"

#include <cstdint>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace PushableWidget {
enum EStateValue : std::int32_t
{
  Disabled = 0,
  Normal = 1,
  Focus = 2,
  Hover = 3,
  Pushed = 4
};
}

namespace InactiveWidget {
enum EStateValue : std::int32_t
{
  Inactive = 0,
  Active = 1
};
}

// Disabled wins over pushed, pushed over hover, hover over focus.
class CPushableWidgetState : public Core::TValue<PushableWidget::EStateValue, Core::CEventProvider>,
                             public virtual Core::IUpdate
{
public:
  // widget is not owned and must outlive the state.
  explicit CPushableWidgetState(GUI::ILightWidget* widget);
  ~CPushableWidgetState() override;
  CPushableWidgetState(CPushableWidgetState const&) = delete;
  CPushableWidgetState& operator=(CPushableWidgetState const&) = delete;

  void Update() override;
  void SetPushed(bool pushed);
  bool IsPushed() const { return m_pushed; }

private:
  GUI::ILightWidget* m_widget;
  bool m_pushed;
  Core::TCommand<CPushableWidgetState> m_stateListener;
};

// Active while the widget is enabled.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>,
                             public virtual Core::IUpdate
{
public:
  explicit CInactiveWidgetState(GUI::ILightWidget* widget);
  ~CInactiveWidgetState() override;
  CInactiveWidgetState(CInactiveWidgetState const&) = delete;
  CInactiveWidgetState& operator=(CInactiveWidgetState const&) = delete;

  void Update() override;

private:
  GUI::ILightWidget* m_widget;
  Core::TCommand<CInactiveWidgetState> m_stateListener;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
