/*
 * Carries controller messages in both directions between MIDI events and parameters. An incoming
 * control change is stored in a message and then drives each parameter whose setting matches,
 * through that parameter's capture; an outgoing value becomes an event only when its 0..127 step
 * differs from the last one sent. Around the message, the timer proxy passes notifications on at
 * timer ticks, and the learner copies the number and channel of a changed message into a setting.
 * The proxy and the learner register commands that point to themselves and remove them in their
 * destructors.
 */
#include "Orchid/Audio/Plugin/MIDIController.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

// A changed event is raised only for a new value, and before the updated event, which is raised on
// every call, even for a repeated value.
void CMIDICCMessage::Store(std::atomic<std::int32_t>& field, std::int32_t value)
{
  if (field.load(std::memory_order_relaxed) != value) {
    field.store(value, std::memory_order_relaxed);
    m_changedEvents.Notify();
  }
  m_updatedEvents.Notify();
}

void CMIDICCMessage::SetChannel(std::int32_t channel) { Store(m_channel, channel); }
void CMIDICCMessage::SetNumber(std::int32_t number) { Store(m_number, number); }
void CMIDICCMessage::SetValue(std::int32_t value) { Store(m_value, value); }

// Takes over all three fields with at most one changed event, where three setter calls could raise
// three. With force, the changed event is raised even if nothing differs.
void CMIDICCMessage::CopyFrom(IConstMIDICCMessage const& source, bool force)
{
  const std::int32_t channel = source.GetChannel();
  const std::int32_t number = source.GetNumber();
  const std::int32_t value = source.GetValue();
  if (force || channel != GetChannel() || number != GetNumber() || value != GetValue()) {
    Fill(channel, number, value);
    m_changedEvents.Notify();
  }
  m_updatedEvents.Notify();
}

// Stores without raising events, so the caller decides whether to notify. The three stores are
// separate, and another thread can briefly read a mix of old and new fields.
void CMIDICCMessage::Fill(std::int32_t channel, std::int32_t number, std::int32_t value)
{
  m_channel.store(channel, std::memory_order_relaxed);
  m_number.store(number, std::memory_order_relaxed);
  m_value.store(value, std::memory_order_relaxed);
}

// A negative count is treated as 0.
CMIDIController::CMIDIController(std::int32_t inputCount, std::int32_t outputCount)
    : m_inputSettings(inputCount > 0 ? inputCount : 0), m_outputSettings(outputCount > 0 ? outputCount : 0)
{
}

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(IConstMIDICCMessage const& source,
                                                             System::ITimerProvider& timers)
    : m_source(source), m_timers(timers),
      m_updatedCommand(Core::NewMemberCommand(this, &CConstMIDICCMessageTimerProxy::OnSourceUpdated)),
      m_changedCommand(Core::NewMemberCommand(this, &CConstMIDICCMessageTimerProxy::OnSourceChanged)),
      m_timerCommand(Core::NewMemberCommand(this, &CConstMIDICCMessageTimerProxy::Refresh))
{
  m_source.GetUpdatedEvents()->AddListener(m_updatedCommand);
  m_source.GetChangedEvents()->AddListener(m_changedCommand);
  m_timers.AddTimer(m_refreshTime, m_timerCommand);
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
  // The commands call into this object, so they must be unregistered before it goes. The source
  // and the timer provider are held by reference and must outlive the proxy.
  m_source.GetUpdatedEvents()->RemoveListener(m_updatedCommand, true);
  m_source.GetChangedEvents()->RemoveListener(m_changedCommand, true);
  m_timers.RemoveTimer(m_timerCommand, true);
}

// The exchange reads and clears a flag in one step, so a flag raised just afterwards stays set for
// the next tick. However often a flag was raised since the last tick, it gives one event.
void CConstMIDICCMessageTimerProxy::Refresh()
{
  if (m_updatedPending.exchange(false, std::memory_order_relaxed))
    m_updatedEvents.Notify();
  if (m_changedPending.exchange(false, std::memory_order_relaxed))
    m_changedEvents.Notify();
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int milliseconds)
{
  // The old command pointer is not used again after this removal; a new command is made for the
  // new timer. Pending flags are left as they are, to be passed on by the next Refresh.
  m_timers.RemoveTimer(m_timerCommand, true);
  m_refreshTime = milliseconds;
  m_timerCommand = Core::NewMemberCommand(this, &CConstMIDICCMessageTimerProxy::Refresh);
  m_timers.AddTimer(m_refreshTime, m_timerCommand);
}

CMIDILearner::CMIDILearner(IConstMIDICCMessage const& source, IMIDICCSetting& target)
    : m_source(source), m_target(target), m_command(Core::NewMemberCommand(this, &CMIDILearner::Learn))
{
  m_source.GetChangedEvents()->AddListener(m_command);
}

CMIDILearner::~CMIDILearner() { m_source.GetChangedEvents()->RemoveListener(m_command, true); }

// Only a real switch raises the enabled event. The listener on the source stays registered either
// way, and Learn itself checks the flag.
void CMIDILearner::SetEnabled(bool enabled)
{
  if (enabled == IsEnabled())
    return;
  m_enabled.store(enabled, std::memory_order_relaxed);
  m_enabledEvents.Notify();
}

void CMIDILearner::Learn()
{
  if (!IsEnabled())
    return;
  // Number and channel are set one after the other, so a CMIDICCSetting as target notifies up to
  // twice and briefly pairs the new number with the old channel.
  m_target.SetNumber(m_source.GetNumber());
  m_target.SetChannel(m_source.GetChannel());
}

bool ProcessMIDIInputEvent(IMIDICCMessage& message, MIDI::IConstMIDIEvent const& event,
                           IConstMIDICCSettings const& settings,
                           Containers::IConstVector<DataModel::Objects::IConstParamInfo> const& infos,
                           IParamCaptures* captures)
{
  // Tested before the message is touched, so without captures the event leaves no trace in it.
  if (captures == nullptr)
    return false;
  if (MIDI::GetKind(event) != MIDI::kMIDIControlChange)
    return false;

  // The event counts channels from 0 and settings from 1: 0 becomes 1 and 15 becomes 16. A
  // negative channel becomes 0, which matches only settings that accept any channel.
  const int status = MIDI::GetChannel(event);
  const std::int32_t channel = status >= 0 ? status + 1 : 0;
  const std::int32_t number = MIDI::GetData1(event);
  const std::int32_t value = MIDI::GetData2(event);
  // Fill runs no listeners here; another message can take the values over later with CopyFrom,
  // which does notify. Other implementations have only the setters.
  if (CMIDICCMessage* own = dynamic_cast<CMIDICCMessage*>(&message)) {
    own->Fill(channel, number, value);
  } else {
    message.SetChannel(channel);
    message.SetNumber(number);
    message.SetValue(value);
  }

  // Only the entries that exist in all three lists can be driven.
  std::int32_t count = settings.GetCount();
  if (infos.GetCount() < count)
    count = infos.GetCount();
  if (captures->GetCount() < count)
    count = captures->GetCount();
  // The loop goes on after a match, so one controller can drive several parameters.
  for (std::int32_t i = 0; i < count; ++i) {
    IMIDICCSetting const& setting = *settings.GetAt(i);
    if (!setting.IsMIDIEnabled() || setting.GetType() != kMIDIControlTypeCC)
      continue;
    const std::int32_t wanted = setting.GetChannel();
    // A setting with channel 0 and number 7 takes controller 7 from any channel; with channel 2 it
    // takes it from channel 2 only.
    if ((wanted != 0 && wanted != channel) || setting.GetNumber() != number)
      continue;
    IParamCapture& capture = *captures->GetAt(i);
    const double mapped = MIDIValueToParamValue(*infos.GetAt(i), setting, value);
    // Must be read before BeginCapture. A capture that was already open, such as during an edit,
    // is left for its owner to end; one opened here is ended right after the value is set.
    const bool wasCaptured = capture.IsCaptured();
    capture.BeginCapture();
    capture.SetValue(mapped);
    if (!wasCaptured)
      capture.EndCapture();
  }
  // True means the event was a control change and was stored, even if no parameter matched.
  return true;
}

bool BuildOutputCCMessage(MIDI::IMIDIEvent& event, IMIDICCSetting const& setting,
                          DataModel::Objects::IConstParamInfo const& info, double value,
                          std::atomic<std::int32_t>& lastSent)
{
  if (!setting.IsMIDIEnabled())
    return false;
  const int midiValue = ParamValueToMIDIValue(info, setting, value);
  // Compared after the mapping, so small moves within one step send nothing: normalised 0.500 and
  // 0.501 both give 64. For the first value to be sent whatever it is, lastSent must start outside
  // 0..127.
  if (midiValue == lastSent.load(std::memory_order_relaxed))
    return false;
  lastSent.store(midiValue, std::memory_order_relaxed);
  MIDI::SetControlChange(event);
  // Channels go back to counting from 0, and the mask keeps the result in 0..15: 1 gives 0, 16
  // gives 15, and 0 wraps to 15.
  MIDI::SetChannel(event, (setting.GetChannel() - 1) & 15);
  // Settings store numbers unchecked, so the mask keeps the data byte within seven bits: 130 would
  // become 2.
  MIDI::SetData1(event, setting.GetNumber() & 127);
  MIDI::SetData2(event, midiValue);
  event.SetTime(0);
  return true;
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
