// The MIDI state of one plug-in instance: a setting per input parameter and per output value,
// the last control change received, and the roads between control changes and parameters.
#pragma once

#include "Orchid/Audio/MIDI/MIDIEvent.h"
#include "Orchid/Audio/Plugin/MIDICCSetting.h"
#include "Orchid/Audio/Plugin/ParamCaptures.h"
#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/CoreUtilities/DynamicCollection.h"
#include "Orchid/System/MTEventProvider.h"
#include "Orchid/System/RefreshTime.h"
#include "Orchid/System/TimerProvider.h"

#include <atomic>
#include <cstdint>

namespace Orchid {
namespace Audio {
namespace Plugin {

using IMIDICCSettings = Containers::IVector<IMIDICCSetting>;
using IConstMIDICCSettings = Containers::IConstVector<IMIDICCSetting>;
using CInputMIDICCSettings = CoreUtilities::TDynamicCollection<CInputMIDICCSetting, IMIDICCSetting, IMIDICCSettings>;
using COutputMIDICCSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting, IMIDICCSettings>;

class IConstMIDICCMessage
{
public:
  // 1..16 for a received message.
  virtual std::int32_t GetChannel() const = 0;
  virtual std::int32_t GetNumber() const = 0;
  virtual std::int32_t GetValue() const = 0;
  // Notified when a field changed, or a copy was forced.
  virtual Core::IEventProvider* GetChangedEvents() const = 0;
  // Notified on every set or copy.
  virtual Core::IEventProvider* GetUpdatedEvents() const = 0;
  virtual ~IConstMIDICCMessage() = default;
};

class IMIDICCMessage : public virtual IConstMIDICCMessage
{
public:
  virtual void SetChannel(std::int32_t channel) = 0;
  virtual void SetNumber(std::int32_t number) = 0;
  virtual void SetValue(std::int32_t value) = 0;
  virtual void CopyFrom(IConstMIDICCMessage const& source, bool force) = 0;
};

// Written by the MIDI thread and read by the editor's timer, so the fields are relaxed atomics.
class CMIDICCMessage : public virtual IMIDICCMessage, public virtual IConstMIDICCMessage
{
public:
  CMIDICCMessage() = default;
  CMIDICCMessage(CMIDICCMessage const&) = delete;
  CMIDICCMessage& operator=(CMIDICCMessage const&) = delete;

  std::int32_t GetChannel() const override { return m_channel.load(std::memory_order_relaxed); }
  std::int32_t GetNumber() const override { return m_number.load(std::memory_order_relaxed); }
  std::int32_t GetValue() const override { return m_value.load(std::memory_order_relaxed); }
  Core::IEventProvider* GetChangedEvents() const override { return &m_changedEvents; }
  Core::IEventProvider* GetUpdatedEvents() const override { return &m_updatedEvents; }

  void SetChannel(std::int32_t channel) override;
  void SetNumber(std::int32_t number) override;
  void SetValue(std::int32_t value) override;
  void CopyFrom(IConstMIDICCMessage const& source, bool force) override;

  // Stores the three fields without notifying (the input road fills a message this way).
  void Fill(std::int32_t channel, std::int32_t number, std::int32_t value);

private:
  void Store(std::atomic<std::int32_t>& field, std::int32_t value);

  std::atomic<std::int32_t> m_channel{0};
  std::atomic<std::int32_t> m_number{0};
  std::atomic<std::int32_t> m_value{0};
  mutable System::CMTEventProvider m_changedEvents;
  mutable System::CMTEventProvider m_updatedEvents;
};

class IMIDIController
{
public:
  virtual IConstMIDICCSettings const& GetInputSettings() const = 0;
  virtual IMIDICCSettings& GetInputSettings() = 0;
  virtual IConstMIDICCSettings const& GetOutputSettings() const = 0;
  virtual IMIDICCSettings& GetOutputSettings() = 0;
  virtual IConstMIDICCMessage const& GetLastMessage() const = 0;
  virtual ~IMIDIController() = default;
};

// The lists never change length after construction.
class CMIDIController : public virtual IMIDIController
{
public:
  CMIDIController(std::int32_t inputCount, std::int32_t outputCount);
  CMIDIController(CMIDIController const&) = delete;
  CMIDIController& operator=(CMIDIController const&) = delete;

  virtual Core::IEventProvider* GetEvents() { return &m_events; }

  IConstMIDICCSettings const& GetInputSettings() const override { return m_inputSettings; }
  IMIDICCSettings& GetInputSettings() override { return m_inputSettings; }
  IConstMIDICCSettings const& GetOutputSettings() const override { return m_outputSettings; }
  IMIDICCSettings& GetOutputSettings() override { return m_outputSettings; }
  IConstMIDICCMessage const& GetLastMessage() const override { return m_lastMessage; }
  CMIDICCMessage& GetLastMessage() { return m_lastMessage; }

private:
  CInputMIDICCSettings m_inputSettings;
  COutputMIDICCSettings m_outputSettings;
  CMIDICCMessage m_lastMessage;
  Core::CEventProvider m_events;
};

// Re-publishes a message's notifications on a timer's thread, at most one of each kind per
// period; reads go to the source directly.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime
{
public:
  // Neither the source nor the timer provider is owned; both outlive the proxy.
  CConstMIDICCMessageTimerProxy(IConstMIDICCMessage const& source, System::ITimerProvider& timers);
  ~CConstMIDICCMessageTimerProxy() override;
  CConstMIDICCMessageTimerProxy(CConstMIDICCMessageTimerProxy const&) = delete;
  CConstMIDICCMessageTimerProxy& operator=(CConstMIDICCMessageTimerProxy const&) = delete;

  // The timer tick: updated first, then changed.
  virtual void Refresh();

  std::int32_t GetChannel() const override { return m_source.GetChannel(); }
  std::int32_t GetNumber() const override { return m_source.GetNumber(); }
  std::int32_t GetValue() const override { return m_source.GetValue(); }
  Core::IEventProvider* GetChangedEvents() const override { return &m_changedEvents; }
  Core::IEventProvider* GetUpdatedEvents() const override { return &m_updatedEvents; }

  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }

private:
  void OnSourceUpdated() { m_updatedPending.store(true, std::memory_order_relaxed); }
  void OnSourceChanged() { m_changedPending.store(true, std::memory_order_relaxed); }

  mutable Core::CEventProvider m_changedEvents;
  mutable Core::CEventProvider m_updatedEvents;
  std::atomic<bool> m_updatedPending{false};
  std::atomic<bool> m_changedPending{false};
  IConstMIDICCMessage const& m_source;
  System::ITimerProvider& m_timers;
  Core::ICommand* m_updatedCommand;
  Core::ICommand* m_changedCommand;
  Core::ICommand* m_timerCommand;
  int m_refreshTime = 50;
};

// While enabled, copies the number and then the channel of every changed source message into
// the target setting.
class CMIDILearner : public virtual Core::IEnable, public virtual Core::IConstEnable
{
public:
  // Neither is owned; both outlive the learner. Starts disabled.
  CMIDILearner(IConstMIDICCMessage const& source, IMIDICCSetting& target);
  ~CMIDILearner() override;
  CMIDILearner(CMIDILearner const&) = delete;
  CMIDILearner& operator=(CMIDILearner const&) = delete;

  bool IsEnabled() const override { return m_enabled.load(std::memory_order_relaxed); }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enabledEvents; }
  void SetEnabled(bool enabled) override;

private:
  void Learn();

  IConstMIDICCMessage const& m_source;
  IMIDICCSetting& m_target;
  Core::ICommand* m_command;
  std::atomic<bool> m_enabled{false};
  mutable Core::CEventProvider m_enabledEvents;
};

// The incoming road: classifies the event, fills the message (channel 1..16, number, value;
// a CMIDICCMessage without notification) and applies the value to every input parameter whose enabled CC setting
// matches, as one user gesture each. False without captures or for anything but a control
// change; true otherwise, also when nothing matched.
bool ProcessMIDIInputEvent(IMIDICCMessage& message, MIDI::IConstMIDIEvent const& event,
                           IConstMIDICCSettings const& settings,
                           Containers::IConstVector<DataModel::Objects::IConstParamInfo> const& infos,
                           IParamCaptures* captures);

// The outgoing road for output index: writes a control change into the event (status, data
// bytes, time 0) when the setting sends MIDI and the 0..127 value differs from lastSent, which
// it then updates. False when nothing is to be sent.
bool BuildOutputCCMessage(MIDI::IMIDIEvent& event, IMIDICCSetting const& setting,
                          DataModel::Objects::IConstParamInfo const& info, double value,
                          std::atomic<std::int32_t>& lastSent);

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
