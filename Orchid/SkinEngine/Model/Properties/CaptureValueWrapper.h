// Property wrappers: one property of an ordinary object (read through a getter, written
// through a setter) presented as a capture object of the data model, so that skins can bind
// widgets, links and formulas to it. The wrapper never owns its target or the target's event
// sources; both must outlive the wrapper or its Disconnect.
#pragma once

#include "Orchid/SkinEngine/Model/Properties/PropertyWrapperCore.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Orchid {
namespace DataModel {

// A read-only property. Value: the getter's result (double, float, int, bool, an enumeration,
// or char const* for a string wrapper). EventProvider only tells instances apart.
template <class Object, class ConstInfo, class Info, class Value, class EventProvider = Core::CEventProvider>
class TConstCaptureValueWrapper : public TPropertyWrapperCore<ConstInfo, Info>
{
public:
  using V = typename TPropertyValueType<ConstInfo>::Type;
  using Getter = std::function<Value(Object*)>;

  TConstCaptureValueWrapper(Object* target, Getter getter, Core::IEventProvider* valueChangedSource,
                            Core::IEventProvider* beginCaptureSource, Core::IEventProvider* endCaptureSource)
      : TPropertyWrapperCore<ConstInfo, Info>(valueChangedSource, beginCaptureSource, endCaptureSource), target(target),
        getter(std::move(getter))
  {
  }

protected:
  bool IsConnected() const override { return target && getter; }
  V Read() const override
  {
    if constexpr (std::is_same<V, double>::value)
      return PropertyToDouble(getter(target));
    else
      return getter(target);
  }
  void ForgetTarget() override { target = nullptr; }

  Object* target;
  Getter getter;
};

// A writable property. SetArgument: the setter's argument (Value, with enumerations written as
// int).
template <class Object, class ConstInfo, class Info, class Value, class SetArgument = TDefaultSetValue<Value>,
          class EventProvider = Core::CEventProvider>
class TCaptureValueWrapper
    : public TConstCaptureValueWrapper<Object, ConstInfo, Info, Value, EventProvider>,
      public virtual TICaptureObjectWrapper<typename TPropertyValueType<ConstInfo>::Type, ConstInfo>
{
  using Base = TConstCaptureValueWrapper<Object, ConstInfo, Info, Value, EventProvider>;

public:
  using V = typename Base::V;
  using Setter = std::function<void(Object*, SetArgument)>;
  // The target's change-gesture members; both or neither.
  using Gesture = std::function<void(Object*)>;

  TCaptureValueWrapper(Object* target, typename Base::Getter getter, Setter setter, Gesture beginMember,
                       Gesture endMember, Core::IEventProvider* valueChangedSource,
                       Core::IEventProvider* beginCaptureSource, Core::IEventProvider* endCaptureSource)
      : Base(target, std::move(getter), valueChangedSource, beginCaptureSource, endCaptureSource),
        setter(std::move(setter)), beginMember(std::move(beginMember)), endMember(std::move(endMember))
  {
  }

  // No range, clamping or comparison: the setter decides what the target keeps. The event
  // fires here (once per write, even when nothing changed) unless the target has a source.
  void SetValue(V value) override
  {
    if (this->target && setter) {
      if constexpr (std::is_same<V, double>::value)
        setter(this->target, PropertyFromDouble<SetArgument>(value));
      else
        setter(this->target, value);
    }
    this->AfterWrite();
  }

  void BeginCapture() override
  {
    if (beginMember && this->target)
      beginMember(this->target);
    this->StartGesture(static_cast<bool>(beginMember));
  }

  void EndCapture() override
  {
    if (endMember && this->target)
      endMember(this->target);
    this->FinishGesture(static_cast<bool>(endMember));
  }

private:
  Setter setter;
  Gesture beginMember;
  Gesture endMember;
};

// The argument type of a setter given as a member function pointer; Default otherwise.
template <class Setter, class Default>
struct TSetterArgument
{
  using Type = Default;
};
template <class C, class A, class Default>
struct TSetterArgument<void (C::*)(A), Default>
{
  using Type = std::decay_t<A>;
};

template <class Object>
using TGestureMember = typename TNonDeduced<std::function<void(Object*)>>::Type;

// The creators: each wrapper is allocated, given a copy of `description` and handed to the
// caller, who owns it. Getters and setters are member function pointers or any callable
// taking the target pointer; sources and gesture members may be null.

template <class Object, class Getter>
TIConstCaptureObjectWrapper<double, Objects::IConstParamInfo>*
NewConstCaptureValueWrapper(Object* target, Objects::IConstParamInfo const& description, Getter getter,
                            Core::IEventProvider* valueChangedSource = nullptr,
                            Core::IEventProvider* beginCaptureSource = nullptr,
                            Core::IEventProvider* endCaptureSource = nullptr)
{
  using Value = std::decay_t<std::invoke_result_t<Getter, Object*>>;
  auto wrapper =
      std::make_unique<TConstCaptureValueWrapper<Object, Objects::IConstParamInfo, Objects::CParamInfo, Value>>(
          target, getter, valueChangedSource, beginCaptureSource, endCaptureSource);
  wrapper->CopyDescription(description);
  return wrapper.release();
}

template <class Object, class Getter>
TIConstCaptureObjectWrapper<char const*, Objects::IConstStringInfo>*
NewConstCaptureValueWrapper(Object* target, Objects::IConstStringInfo const& description, Getter getter,
                            Core::IEventProvider* valueChangedSource = nullptr,
                            Core::IEventProvider* beginCaptureSource = nullptr,
                            Core::IEventProvider* endCaptureSource = nullptr)
{
  auto wrapper =
      std::make_unique<TConstCaptureValueWrapper<Object, Objects::IConstStringInfo, Objects::CStringInfo, char const*>>(
          target, getter, valueChangedSource, beginCaptureSource, endCaptureSource);
  wrapper->CopyDescription(description);
  return wrapper.release();
}

template <class Object, class Getter, class Setter>
TICaptureObjectWrapper<double, Objects::IConstParamInfo>*
NewCaptureValueWrapper(Object* target, Objects::IConstParamInfo const& description, Getter getter, Setter setter,
                       TGestureMember<Object> beginMember = nullptr, TGestureMember<Object> endMember = nullptr,
                       Core::IEventProvider* valueChangedSource = nullptr,
                       Core::IEventProvider* beginCaptureSource = nullptr,
                       Core::IEventProvider* endCaptureSource = nullptr)
{
  using Value = std::decay_t<std::invoke_result_t<Getter, Object*>>;
  using SetArgument = typename TSetterArgument<Setter, TDefaultSetValue<Value>>::Type;
  auto wrapper =
      std::make_unique<TCaptureValueWrapper<Object, Objects::IConstParamInfo, Objects::CParamInfo, Value, SetArgument>>(
          target, getter, setter, std::move(beginMember), std::move(endMember), valueChangedSource, beginCaptureSource,
          endCaptureSource);
  wrapper->CopyDescription(description);
  return wrapper.release();
}

template <class Object, class Getter, class Setter>
TICaptureObjectWrapper<char const*, Objects::IConstStringInfo>*
NewCaptureValueWrapper(Object* target, Objects::IConstStringInfo const& description, Getter getter, Setter setter,
                       TGestureMember<Object> beginMember = nullptr, TGestureMember<Object> endMember = nullptr,
                       Core::IEventProvider* valueChangedSource = nullptr,
                       Core::IEventProvider* beginCaptureSource = nullptr,
                       Core::IEventProvider* endCaptureSource = nullptr)
{
  auto wrapper = std::make_unique<
      TCaptureValueWrapper<Object, Objects::IConstStringInfo, Objects::CStringInfo, char const*, char const*>>(
      target, getter, setter, std::move(beginMember), std::move(endMember), valueChangedSource, beginCaptureSource,
      endCaptureSource);
  wrapper->CopyDescription(description);
  return wrapper.release();
}

}  // namespace DataModel
}  // namespace Orchid
