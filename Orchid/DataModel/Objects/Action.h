// An enable-able command with an action description; buttons and menu items run it.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/DataModel/Objects/ActionInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
  virtual IConstActionInfo const* GetInfo() const = 0;
};

class IAction : public virtual IConstAction, public virtual Core::IEnable
{};

class CAction : public virtual IAction,
                public virtual IConstAction,
                public virtual Core::IConstEnable,
                public virtual Core::ICommand,
                public virtual Core::IEnable
{
public:
  // Enabled. A null command makes Execute do nothing.
  explicit CAction(Core::ICommand* command = nullptr, bool owned = true);
  CAction(CAction const&) = delete;
  CAction& operator=(CAction const&) = delete;

  // Runs the command when enabled and one is held.
  void Execute() override;
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enableChangedEvents; }
  // Notifies only on a change.
  void SetEnabled(bool enabled) override;
  IConstActionInfo const* GetInfo() const override { return &info; }

  // The description; its name, comment and graphics are set through its own setters.
  CActionInfo info;

private:
  Core::TOwnership<Core::ICommand> m_command;
  mutable Core::CEventProvider m_enableChangedEvents;
  bool m_enabled;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
