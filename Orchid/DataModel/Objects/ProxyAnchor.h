// Commands that a proxy queues on another thread's invoker without the queue keeping the proxy
// alive: each queued command holds a shared anchor that the proxy clears when it is destroyed,
// so a command that runs later finds the proxy gone and does nothing.
#pragma once

#include "Orchid/Core/Command.h"

#include <atomic>
#include <memory>

namespace Orchid {
namespace DataModel {

template <class C>
class TProxyAnchor
{
public:
  explicit TProxyAnchor(C* object) : m_object(object) {}

  C* Get() const { return m_object.load(std::memory_order_acquire); }
  // After this no command bound to the anchor reaches the object.
  void Clear() { m_object.store(nullptr, std::memory_order_release); }

private:
  std::atomic<C*> m_object;
};

// Runs a member of the anchored object, or nothing once the anchor was cleared. Posted with
// ownership: the invoker deletes it after it ran, or with its queue.
template <class C>
class TAnchoredCommand : public virtual Core::ICommand
{
public:
  typedef void (C::*Member)();

  TAnchoredCommand(std::shared_ptr<TProxyAnchor<C>> anchor, Member member)
      : m_anchor(std::move(anchor)), m_member(member)
  {
  }

  void Execute() override
  {
    if (C* object = m_anchor->Get())
      (object->*m_member)();
  }

private:
  std::shared_ptr<TProxyAnchor<C>> m_anchor;
  Member m_member;
};

}  // namespace DataModel
}  // namespace Orchid
