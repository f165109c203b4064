// An animator: a writable parameter connected to another parameter. Writing the animator moves
// the connected parameter to the new value over time; when the connected parameter changes by
// other means, the animator follows it at once.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureParamTimeLink.h"
#include "Orchid/DataModel/Objects/LinkInterfaces.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/System/RefreshTime.h"
#include "Orchid/System/TimerProvider.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CCaptureParamAnimation : public virtual TICaptureObject<double, IConstParamInfo>,
                               public virtual Core::TIConnect<TICaptureObject<double, IConstParamInfo>>,
                               public virtual Core::IEnable,
                               public virtual Core::IConstEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IDisconnect,
                               public virtual Core::IRefreshTime,
                               public Core::CCapture
{
public:
  typedef TICaptureObject<double, IConstParamInfo> Param;

  // Enabled, 250 ms, value 0, a blank description until connected.
  explicit CCaptureParamAnimation(System::ITimerProvider* timerProvider);
  ~CCaptureParamAnimation() override;
  CCaptureParamAnimation(CCaptureParamAnimation const&) = delete;
  CCaptureParamAnimation& operator=(CCaptureParamAnimation const&) = delete;

  // Takes the parameter's description and value and starts driving it; null only disconnects.
  void Connect(Param* param) override;
  void Disconnect() override;

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  double GetValue() const override { return m_value; }
  // Stores the value clamped to the description and notifies, which starts the animation of the
  // connected parameter. An equal value does nothing.
  void SetValue(double value) override;
  IConstParamInfo const* GetInfo() const override { return &m_info; }
  IConstParamInfo const* GetInfo() override { return &m_info; }

  // Disabled, every change is immediate.
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enabledChangedEvents; }

  void SetPaused(bool paused) override { m_timeLink.SetPaused(paused); }
  void SetRefreshTime(int milliseconds) override { m_timeLink.SetRefreshTime(milliseconds); }
  int GetRefreshTime() const override { return m_timeLink.GetRefreshTime(); }
  void SetDuration(int milliseconds);
  int GetDuration() const { return m_duration; }

  CCaptureParamTimeLink& GetTimeLink() { return m_timeLink; }

private:
  void FollowTarget();
  void RefreshDescription();

  double m_value = 0.0;
  bool m_enabled = true;
  int m_duration = 250;
  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_enabledChangedEvents;
  CCaptureParamTimeLink m_timeLink;
  CParamInfo m_info;
  Core::TCommand<CCaptureParamAnimation> m_followCommand;
  Core::TCommand<CCaptureParamAnimation> m_descriptionCommand;
  bool m_settingValue = false;
  Param* m_param = nullptr;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
