// Property wrappers over one member of a structure that the target gets and sets as a whole
// (the width of a size, the y of an offset): reading takes the member of a fresh copy;
// writing changes that member of a fresh copy and hands the whole copy back.
#pragma once

#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"

namespace Orchid {
namespace DataModel {

template <class Object, class ConstInfo, class Info, class SubStruct, class Member,
          class EventProvider = Core::CEventProvider>
class TConstCaptureValueSubStructWrapper : public TPropertyWrapperCore<ConstInfo, Info>
{
public:
  using V = typename TPropertyValueType<ConstInfo>::Type;
  using MemberGetter = std::function<Member(SubStruct const&)>;
  using Getter = std::function<SubStruct(Object*)>;

  // Each source may be null. The base class registers its listeners with those that are given, so
  // they must stay alive until this wrapper is destroyed or disconnected.
  TConstCaptureValueSubStructWrapper(Object* target, MemberGetter memberGetter, Getter getter,
                                     Core::IEventProvider* valueChangedSource, Core::IEventProvider* beginCaptureSource,
                                     Core::IEventProvider* endCaptureSource)
      : TPropertyWrapperCore<ConstInfo, Info>(valueChangedSource, beginCaptureSource, endCaptureSource), target(target),
        memberGetter(std::move(memberGetter)), getter(std::move(getter))
  {
  }

protected:
  // GetValue asks this before it calls Read, so an empty getter is never invoked (an empty
  // std::function throws when called); the description's default is returned instead.
  bool IsConnected() const override { return target && getter && memberGetter; }
  // The result is always converted to double, so this wrapper fits numeric descriptions, not the
  // string one. An int width of 12 reads as 12.0.
  V Read() const override { return PropertyToDouble(memberGetter(getter(target))); }
  // Disconnect calls this last among its detaching steps. From then on IsConnected is false, and
  // the getters, though still held, are no longer used.
  void ForgetTarget() override { target = nullptr; }

  Object* target;
  MemberGetter memberGetter;
  Getter getter;
};

// The writable form. SetMember is separate from Member because a member setter may take another
// type than the member getter returns, for instance a float that is read but set through a double.
template <class Object, class ConstInfo, class Info, class SubStruct, class Member, class SetMember = Member,
          class EventProvider = Core::CEventProvider>
class TCaptureValueSubStructWrapper
    : public TConstCaptureValueSubStructWrapper<Object, ConstInfo, Info, SubStruct, Member, EventProvider>,
      public virtual TICaptureObjectWrapper<typename TPropertyValueType<ConstInfo>::Type, ConstInfo>
{
  using Base = TConstCaptureValueSubStructWrapper<Object, ConstInfo, Info, SubStruct, Member, EventProvider>;

public:
  using V = typename Base::V;
  using MemberSetter = std::function<void(SubStruct&, SetMember)>;
  using Setter = std::function<void(Object*, SubStruct const&)>;
  using Gesture = std::function<void(Object*)>;

  // No begin or end capture source can be given: the base gets null for both, so the gesture flag
  // and its events are driven by BeginCapture and EndCapture alone.
  TCaptureValueSubStructWrapper(Object* target, typename Base::MemberGetter memberGetter, typename Base::Getter getter,
                                MemberSetter memberSetter, Setter setter, Gesture beginMember, Gesture endMember,
                                Core::IEventProvider* valueChangedSource)
      : Base(target, std::move(memberGetter), std::move(getter), valueChangedSource, nullptr, nullptr),
        memberSetter(std::move(memberSetter)), setter(std::move(setter)), beginMember(std::move(beginMember)),
        endMember(std::move(endMember))
  {
  }

  // With a size of 100 by 40 and an int width, writing 120.7 fetches {100, 40}, truncates the
  // value to 120 and hands {120, 40} to the setter.
  void SetValue(V value) override
  {
    // The getter is required for a write too, because the members that are not being changed come
    // from it.
    if (this->target && this->getter && memberSetter && setter) {
      SubStruct copy = this->getter(this->target);
      memberSetter(copy, PropertyFromDouble<SetMember>(value));
      setter(this->target, copy);
    }
    // Stands outside the condition: without a value-changed source, listeners are notified on
    // every call, even if nothing could be written.
    this->AfterWrite();
  }

  void BeginCapture() override
  {
    // The target hears of the gesture first, so listeners of the begin event run when its own
    // begin member has already returned.
    if (beginMember && this->target)
      beginMember(this->target);
    // A second begin during a gesture calls the target's member again but fires no second event,
    // since the flag is already set.
    this->StartGesture(static_cast<bool>(beginMember));
  }

  void EndCapture() override
  {
    if (endMember && this->target)
      endMember(this->target);
    // An end without a begin still reaches the target's member, but the clear flag keeps the end
    // event from firing.
    this->FinishGesture(static_cast<bool>(endMember));
  }

private:
  MemberSetter memberSetter;
  Setter setter;
  // Either gesture member may be empty; the wrapper then just keeps the flag and fires the events.
  Gesture beginMember;
  Gesture endMember;
};

// Getter and setter take and give the whole structure; the member getter and setter reach one
// member of it (member function pointers of the structure, or callables).
template <class Object, class Getter, class Setter, class MemberGetter, class MemberSetter>
TICaptureObjectWrapper<double, Objects::IConstParamInfo>* NewCaptureValueSubStructWrapper(
    Object* target, Objects::IConstParamInfo const& description, Getter getter, Setter setter,
    MemberGetter memberGetter, MemberSetter memberSetter, TGestureMember<Object> beginMember = nullptr,
    TGestureMember<Object> endMember = nullptr, Core::IEventProvider* valueChangedSource = nullptr)
{
  using SubStruct = std::decay_t<std::invoke_result_t<Getter, Object*>>;
  using Member = std::decay_t<std::invoke_result_t<MemberGetter, SubStruct const&>>;
  using SetMember = typename TSetterArgument<MemberSetter, Member>::Type;
  // The unique_ptr frees the wrapper if copying the description throws; release then passes
  // ownership to the caller.
  auto wrapper = std::make_unique<TCaptureValueSubStructWrapper<Object, Objects::IConstParamInfo, Objects::CParamInfo,
                                                                SubStruct, Member, SetMember>>(
      target, memberGetter, getter, memberSetter, setter, std::move(beginMember), std::move(endMember),
      valueChangedSource);
  wrapper->CopyDescription(description);
  return wrapper.release();
}

}  // namespace DataModel
}  // namespace Orchid
