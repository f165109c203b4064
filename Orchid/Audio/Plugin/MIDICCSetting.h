// How a MIDI controller and host automation are tied to one plug-in value: channel, controller
// number, response curve and sub-range, with flags for MIDI and automation.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/System/MTEventProvider.h"

#include <atomic>
#include <cstdint>

namespace Orchid {
namespace Audio {
namespace Plugin {

// Control types 0..2; only control changes drive parameters.
enum EMIDIControlType
{
  kMIDIControlTypeCC = 0,
  kMIDIControlTypeNoteOnOff = 1,
  kMIDIControlTypeNote = 2
};

class IMIDICCSetting
{
public:
  virtual void SetMIDIEnabled(bool enabled) = 0;
  virtual bool IsMIDIEnabled() const = 0;
  virtual std::int32_t GetType() const = 0;
  virtual void SetType(std::int32_t type) = 0;
  // 1..16; on an input setting 0 means any channel.
  virtual std::int32_t GetChannel() const = 0;
  virtual void SetChannel(std::int32_t channel) = 0;
  virtual std::int32_t GetNumber() const = 0;
  virtual void SetNumber(std::int32_t number) = 0;
  virtual void SetAutomationEnabled(bool enabled) = 0;
  virtual bool IsAutomationEnabled() const = 0;
  // A response curve 0..12 (6 linear).
  virtual std::int32_t GetCurve() const = 0;
  virtual void SetCurve(std::int32_t curve) = 0;
  // The mapped range in the parameter's own units; min > max inverts the mapping.
  virtual double GetMin() const = 0;
  virtual void SetMin(double min) = 0;
  virtual double GetMax() const = 0;
  virtual void SetMax(double max) = 0;
  virtual Core::IEventProvider* GetChangedEvents() const = 0;
  virtual ~IMIDICCSetting() = default;
};

// Fields are stored as given, without range checks. They are read by the MIDI and audio
// threads while the editor writes them, so each is a relaxed atomic; the change events may be
// used from any thread and run their listeners on the thread that changed the field.
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ISerializable
{
public:
  CMIDICCSetting() : CMIDICCSetting(false) {}
  // A copy gets all fields, the default automation flag included, and no listeners.
  CMIDICCSetting(CMIDICCSetting const& other);
  // Stores every field of the source without notifying.
  CMIDICCSetting& operator=(CMIDICCSetting const& other);
  ~CMIDICCSetting() override = default;

  // Compares everything but the default automation flag.
  bool operator==(CMIDICCSetting const& other) const;
  bool operator!=(CMIDICCSetting const& other) const { return !(*this == other); }

  void SetMIDIEnabled(bool enabled) override;
  bool IsMIDIEnabled() const override { return m_midiEnabled.load(std::memory_order_relaxed); }
  std::int32_t GetType() const override { return m_type.load(std::memory_order_relaxed); }
  void SetType(std::int32_t type) override;
  std::int32_t GetChannel() const override { return m_channel.load(std::memory_order_relaxed); }
  void SetChannel(std::int32_t channel) override;
  std::int32_t GetNumber() const override { return m_number.load(std::memory_order_relaxed); }
  void SetNumber(std::int32_t number) override;
  void SetAutomationEnabled(bool enabled) override;
  bool IsAutomationEnabled() const override { return m_automationEnabled.load(std::memory_order_relaxed); }
  std::int32_t GetCurve() const override { return m_curve.load(std::memory_order_relaxed); }
  void SetCurve(std::int32_t curve) override;
  double GetMin() const override { return m_min.load(std::memory_order_relaxed); }
  void SetMin(double min) override;
  double GetMax() const override { return m_max.load(std::memory_order_relaxed); }
  void SetMax(double max) override;
  Core::IEventProvider* GetChangedEvents() const override { return &m_changedEvents; }

  // The automation flag given to settings read from data that has none of its own.
  bool GetDefaultAutomationEnabled() const { return m_defaultAutomationEnabled; }

  // Always version 3. False when the curve or the type lies outside its table.
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  // Reads versions 0 to 3; false when an entry is missing or a name unknown. Entries read stay
  // set even then. Notifies once when anything changed.
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

  // The stored names of the curves and the control types; null outside the tables.
  static char const* GetCurveName(std::int32_t curve);
  static char const* GetCurveDisplayName(std::int32_t curve);
  static char const* GetTypeName(std::int32_t type);

protected:
  explicit CMIDICCSetting(bool automationEnabled);

private:
  void Notify() { m_changedEvents.Notify(); }
  template <class T, class A>
  void Store(A& field, T value);

  std::atomic<std::int32_t> m_channel{0};
  std::atomic<std::int32_t> m_number{0};
  std::atomic<bool> m_midiEnabled{false};
  std::atomic<bool> m_automationEnabled{false};
  bool m_defaultAutomationEnabled = false;
  std::atomic<double> m_min{0.0};
  std::atomic<double> m_max{0.0};
  std::atomic<std::int32_t> m_curve{6};
  std::atomic<std::int32_t> m_type{kMIDIControlTypeCC};
  mutable System::CMTEventProvider m_changedEvents;
};

// The setting of an input parameter: automation starts enabled.
class CInputMIDICCSetting : public CMIDICCSetting
{
public:
  CInputMIDICCSetting() : CMIDICCSetting(true) {}
  CInputMIDICCSetting(CInputMIDICCSetting const& other) = default;
  CInputMIDICCSetting& operator=(CInputMIDICCSetting const& other) = default;
};

// A controller value 0..127 mapped to the parameter's value through the setting.
double MIDIValueToParamValue(DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting,
                             int midiValue);

// A parameter value mapped to 0..127 through the setting (rounded half up).
int ParamValueToMIDIValue(DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting, double value);

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
