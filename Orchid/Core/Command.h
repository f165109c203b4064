// Commands: objects that can be executed, most of them bound to one member function of one
// object. They are the listeners of events and the entries of timers and message queues.
//
// Who creates a command owns it; the object a command is bound to is never owned.
#pragma once

#include <type_traits>
#include <utility>

namespace Orchid {
namespace Core {

class ICommand
{
public:
  virtual void Execute() = 0;
  virtual ~ICommand() = default;
};

template <class A>
class TIArgCommand
{
public:
  virtual void Execute(A argument) = 0;
  virtual ~TIArgCommand() = default;
};

template <class R>
class TIReturnCommand
{
public:
  virtual R Execute() = 0;
  virtual ~TIReturnCommand() = default;
};

template <class R, class A>
class TIArgReturnCommand
{
public:
  virtual R Execute(A argument) = 0;
  virtual ~TIArgReturnCommand() = default;
};

// Calls a member function without argument or result.
template <class C>
class TCommand : public virtual ICommand
{
public:
  typedef C Object;
  typedef void (C::*Member)();

  TCommand(C* object, Member member) : m_member(member), m_object(object) {}

  void Execute() override { (m_object->*m_member)(); }

  C* GetObject() const { return m_object; }

private:
  Member m_member;
  C* m_object;
};

// Calls a member function with the argument passed to Execute.
template <class C, class A>
class TArgCommand : public virtual TIArgCommand<A>
{
public:
  typedef C Object;
  typedef A Argument;
  typedef void (C::*Member)(A);

  TArgCommand(C* object, Member member) : m_member(member), m_object(object) {}

  void Execute(A argument) override { (m_object->*m_member)(std::forward<A>(argument)); }

private:
  Member m_member;
  C* m_object;
};

// As TArgCommand, over a const member function of a const object.
template <class C, class A>
class TConstArgCommand : public virtual TIArgCommand<A>
{
public:
  typedef C const Object;
  typedef A Argument;
  typedef void (C::*Member)(A) const;

  TConstArgCommand(C const* object, Member member) : m_member(member), m_object(object) {}

  void Execute(A argument) override { (m_object->*m_member)(std::forward<A>(argument)); }

private:
  Member m_member;
  C const* m_object;
};

// How a wrapper keeps the argument of an argument command: a copy of a value, or the address of
// an object that cannot be copied (an interface passed by reference, which must outlive the
// wrapper).
template <class A, class = void>
struct TStoredArgument
{
  typedef std::remove_cv_t<std::remove_reference_t<A>> Type;
  static Type Store(A argument) { return argument; }
  static A Pass(Type& stored) { return stored; }
};

template <class A>
struct TStoredArgument<
    A, std::enable_if_t<std::is_reference<A>::value &&
                        !std::is_copy_constructible<std::remove_cv_t<std::remove_reference_t<A>>>::value>>
{
  typedef std::remove_reference_t<A>* Type;
  static Type Store(A argument) { return &argument; }
  static A Pass(Type& stored) { return *stored; }
};

// An ICommand that runs an embedded argument command (TArgCommand or TConstArgCommand) with a
// stored argument.
template <class X>
class TArgCommandWrapper : public virtual ICommand
{
public:
  typedef typename X::Argument Argument;
  typedef TStoredArgument<Argument> Storage;

  TArgCommandWrapper(typename X::Object* object, typename X::Member member, Argument argument)
      : m_command(object, member), m_argument(Storage::Store(std::forward<Argument>(argument)))
  {
  }

  void Execute() override { m_command.Execute(Storage::Pass(m_argument)); }

  typename Storage::Type const& GetArgument() const { return m_argument; }
  void SetArgument(Argument argument) { m_argument = Storage::Store(std::forward<Argument>(argument)); }

private:
  X m_command;
  typename Storage::Type m_argument;
};

// Returns the result of a member function without argument.
template <class C, class R>
class TReturnCommand : public virtual TIReturnCommand<R>
{
public:
  typedef R (C::*Member)();

  TReturnCommand(C* object, Member member) : m_member(member), m_object(object) {}

  R Execute() override { return (m_object->*m_member)(); }

private:
  Member m_member;
  C* m_object;
};

// Returns the result of a member function taking the argument passed to Execute.
template <class C, class R, class A>
class TArgReturnCommand : public virtual TIArgReturnCommand<R, A>
{
public:
  typedef R (C::*Member)(A);

  TArgReturnCommand(C* object, Member member) : m_member(member), m_object(object) {}

  R Execute(A argument) override { return (m_object->*m_member)(std::forward<A>(argument)); }

private:
  Member m_member;
  C* m_object;
};

// Creation functions: each allocates a command bound to (object, member[, argument]) and hands
// it to the caller, who owns it; a null object gives null and allocates nothing. The class C is
// taken from the member, so a derived object binds a member of its base.

template <class C, class O>
ICommand* NewMemberCommand(O* object, void (C::*member)())
{
  if (!object)
    return nullptr;
  return new TCommand<C>(object, member);
}

// An ICommand that calls the member with a stored argument.
template <class C, class A, class O, class V>
ICommand* NewMemberCommand(O* object, void (C::*member)(A), V&& argument)
{
  if (!object)
    return nullptr;
  return new TArgCommandWrapper<TArgCommand<C, A>>(object, member, std::forward<V>(argument));
}

template <class C, class A, class O>
TIArgCommand<A>* NewMemberArgCommand(O* object, void (C::*member)(A))
{
  if (!object)
    return nullptr;
  return new TArgCommand<C, A>(object, member);
}

template <class C, class A, class O>
TIArgCommand<A>* NewConstMemberArgCommand(O const* object, void (C::*member)(A) const)
{
  if (!object)
    return nullptr;
  return new TConstArgCommand<C, A>(object, member);
}

template <class C, class R, class O>
TIReturnCommand<R>* NewMemberReturnCommand(O* object, R (C::*member)())
{
  if (!object)
    return nullptr;
  return new TReturnCommand<C, R>(object, member);
}

template <class C, class R, class A, class O>
TIArgReturnCommand<R, A>* NewMemberArgReturnCommand(O* object, R (C::*member)(A))
{
  if (!object)
    return nullptr;
  return new TArgReturnCommand<C, R, A>(object, member);
}

}  // namespace Core
}  // namespace Orchid
