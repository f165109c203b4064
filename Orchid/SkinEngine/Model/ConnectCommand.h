// Deferred connections: a command that resolves one identifier of one kind in a skin model's
// dictionary when it runs, and hands the object found to one input of one object.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Value.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"

#include <functional>
#include <type_traits>

namespace Orchid {
namespace SkinEngine {

namespace Detail {

// The target as the connect operation takes it: a pointer or a reference.
template <class A, class Target>
A PassTarget(Target& target)
{
  if constexpr (std::is_pointer<A>::value)
    return &target;
  else
    return target;
}

// Owns the text of the identifier and the dictionary link shared by the three command forms.
template <class Object, class Target>
class TConnectCommandBase : public virtual Core::TIReturnCommand<bool>
{
public:
  TConnectCommandBase(TConnectCommandBase const&) = delete;
  TConnectCommandBase& operator=(TConnectCommandBase const&) = delete;
  ~TConnectCommandBase() override { delete[] m_id; }

  // Resolves the identifier (logging a failure to the dictionary's log) and connects the
  // target; false, with nothing connected, when the lookup failed. An object that can be
  // disconnected becomes a dependent of the target's entry: removing the entry disconnects it.
  bool Execute() override
  {
    Target* target = LookupSkinObject<Target>(m_id, m_dictionary);
    if (!target || !m_object)
      return false;
    m_connect(*m_object, m_id, *target);
    if constexpr (std::is_base_of<Core::IDisconnect, Object>::value)
      m_dictionary->AddDependent(m_dictionary->FindObject(m_id), m_object);
    return true;
  }

  char const* GetId() const { return m_id; }

protected:
  using Connect = std::function<void(Object&, char const*, Target&)>;

  TConnectCommandBase(ISkinDynamicObjectsDictionary* dictionary, Object* object, Connect connect, char const* id)
      : m_dictionary(dictionary), m_object(object), m_connect(std::move(connect)),
        m_id(Core::TValue<char const*>::CopyText(id ? id : ""))
  {
  }

private:
  ISkinDynamicObjectsDictionary* m_dictionary;  // not owned
  Object* m_object;                             // not owned
  Connect m_connect;
  char* m_id;  // owned copy
};

}  // namespace Detail

// Connects through an operation that takes a pointer to the target (links, connections, value
// parameters, multiple links). C may be Object or any base of it, virtual bases included.
template <class Object, class Target>
class TConnectCommand : public Detail::TConnectCommandBase<Object, Target>
{
public:
  template <class C, class R, class A>
  TConnectCommand(ISkinDynamicObjectsDictionary* dictionary, Object* object, R (C::*connect)(A), char const* id)
      : Detail::TConnectCommandBase<Object, Target>(
            dictionary, object,
            [connect](Object& o, char const*, Target& target) {
              (static_cast<C&>(o).*connect)(Detail::PassTarget<A>(target));
            },
            id)
  {
    static_assert(std::is_base_of<C, Object>::value, "the operation must belong to the object");
    static_assert(std::is_pointer<A>::value && std::is_convertible<Target*, A>::value,
                  "the operation must take a pointer to the target");
  }
};

// Connects through an operation that takes the target itself (Connect of objects that follow one
// source, the widget bindings); an operation that takes a pointer is passed its address.
template <class Object, class Target>
class TConnectByRefCommand : public Detail::TConnectCommandBase<Object, Target>
{
public:
  template <class C, class R, class A>
  TConnectByRefCommand(ISkinDynamicObjectsDictionary* dictionary, Object* object, R (C::*connect)(A), char const* id)
      : Detail::TConnectCommandBase<Object, Target>(
            dictionary, object,
            [connect](Object& o, char const*, Target& target) {
              (static_cast<C&>(o).*connect)(Detail::PassTarget<A>(target));
            },
            id)
  {
    static_assert(std::is_base_of<C, Object>::value, "the operation must belong to the object");
  }
};

// Connects through an operation that takes the identifier, then the target (objects with several
// named inputs: formula objects, FOREACH collections).
template <class Object, class Target>
class TConnectByRefWithIdCommand : public Detail::TConnectCommandBase<Object, Target>
{
public:
  template <class C, class R, class A>
  TConnectByRefWithIdCommand(ISkinDynamicObjectsDictionary* dictionary, Object* object, R (C::*connect)(char const*, A),
                             char const* id)
      : Detail::TConnectCommandBase<Object, Target>(
            dictionary, object,
            [connect](Object& o, char const* name, Target& target) {
              (static_cast<C&>(o).*connect)(name, Detail::PassTarget<A>(target));
            },
            id)
  {
    static_assert(std::is_base_of<C, Object>::value, "the operation must belong to the object");
  }
};

}  // namespace SkinEngine
}  // namespace Orchid
