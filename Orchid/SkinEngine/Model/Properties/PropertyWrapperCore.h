// What every property wrapper shares: its own description, the three event providers it
// fires, the listeners it registers with the target's event sources, the change-gesture flag,
// and detaching from all of it. The wrappers themselves only add how the property is read
// and written.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureObjectWrapper.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/SkinEngine/Model/Properties/PropertyValueConversion.h"

#include <functional>

namespace Orchid {
namespace DataModel {

template <>
struct TPropertyValueType<Objects::IConstParamInfo>
{
  using Type = double;
};

template <>
struct TPropertyValueType<Objects::IConstStringInfo>
{
  using Type = char const*;
};

// A creator's argument that must not take part in template argument deduction.
template <class T>
struct TNonDeduced
{
  using Type = T;
};

// ConstInfo: IConstParamInfo (exposed as double) or IConstStringInfo (exposed as text); Info
// the description class kept by value (CParamInfo or CStringInfo).
template <class ConstInfo, class Info>
class TPropertyWrapperCore
    : public virtual TIConstCaptureObjectWrapper<typename TPropertyValueType<ConstInfo>::Type, ConstInfo>
{
public:
  using V = typename TPropertyValueType<ConstInfo>::Type;

  TPropertyWrapperCore(const TPropertyWrapperCore&) = delete;
  TPropertyWrapperCore& operator=(const TPropertyWrapperCore&) = delete;
  ~TPropertyWrapperCore() override { RemoveListeners(); }

  // Reads the target through the getter every time; without a target, the description's default.
  V GetValue() const override { return IsConnected() ? Read() : description.GetDefaultValue(); }

  Core::IEventProvider* GetValueChangedEvents() const override { return &valueChanged; }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &captureBegun; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &captureEnded; }
  bool IsCaptured() const override { return capturing; }
  ConstInfo const* GetInfo() const override { return &description; }
  ConstInfo const* GetInfo() override { return &description; }

  // For good: the target and the sources are forgotten; the wrapper stays a value that reads
  // its description's default.
  void Disconnect() override
  {
    RemoveListeners();
    beginSource = nullptr;
    endSource = nullptr;
    valueSource = nullptr;
    ForgetTarget();
    capturing = false;
  }

  // The creators copy the creator's description in right after construction.
  void CopyDescription(ConstInfo const& source) { description.SetFromInterface(source); }

protected:
  // Any source may be null; the wrapper then fires the matching event itself.
  TPropertyWrapperCore(Core::IEventProvider* valueChangedSource, Core::IEventProvider* beginCaptureSource,
                       Core::IEventProvider* endCaptureSource)
      : beginSource(beginCaptureSource), endSource(endCaptureSource), valueSource(valueChangedSource)
  {
    if (beginSource)
      beginSource->AddListener(&beginListener);
    if (endSource)
      endSource->AddListener(&endListener);
    if (valueSource)
      valueSource->AddListener(&valueListener);
  }

  virtual bool IsConnected() const = 0;
  // Called only while connected.
  virtual V Read() const = 0;
  virtual void ForgetTarget() = 0;

  // After a write: with a value-changed source the target is left to say it changed.
  void AfterWrite()
  {
    if (!valueSource)
      valueChanged.Notify();
  }

  // Step 2 of a change gesture, after the target's own begin or end member was called. With
  // both a source and a member, the source's event drives the flag through the listener.
  void StartGesture(bool hasBeginMember)
  {
    if ((!beginSource || !hasBeginMember) && !capturing) {
      capturing = true;
      captureBegun.Notify();
    }
  }

  void FinishGesture(bool hasEndMember)
  {
    if ((!endSource || !hasEndMember) && capturing) {
      capturing = false;
      captureEnded.Notify();
    }
  }

  Info description;

private:
  void RemoveListeners()
  {
    if (beginSource)
      beginSource->RemoveListener(&beginListener);
    if (endSource)
      endSource->RemoveListener(&endListener);
    if (valueSource)
      valueSource->RemoveListener(&valueListener);
  }

  void OnValueChanged() { valueChanged.Notify(); }
  void OnCaptureBegun()
  {
    capturing = true;
    captureBegun.Notify();
  }
  void OnCaptureEnded()
  {
    capturing = false;
    captureEnded.Notify();
  }

  Core::IEventProvider* beginSource;
  Core::IEventProvider* endSource;
  Core::IEventProvider* valueSource;
  mutable Core::CEventProvider valueChanged;
  mutable Core::CEventProvider captureBegun;
  mutable Core::CEventProvider captureEnded;
  Core::TCommand<TPropertyWrapperCore> valueListener{this, &TPropertyWrapperCore::OnValueChanged};
  Core::TCommand<TPropertyWrapperCore> beginListener{this, &TPropertyWrapperCore::OnCaptureBegun};
  Core::TCommand<TPropertyWrapperCore> endListener{this, &TPropertyWrapperCore::OnCaptureEnded};
  bool capturing = false;
};

}  // namespace DataModel
}  // namespace Orchid
