// Event providers: ordered lists of listener commands executed when the provider is notified.
//
// Listeners are not owned. Notification is synchronous, in the order of registration, takes no
// lock and allocates nothing. A listener that is running is not re-entered by a nested
// notification of the same provider; listeners added during a notification are called in the
// same walk; listeners removed during it are not called afterwards, and may be removed (and
// destroyed) from inside their own Execute. Copies of a provider start with no listeners. A
// long list keeps an index of its listeners, so that adding and removing one stays in constant
// time however many there are.
#pragma once

#include "Orchid/Core/Command.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Orchid {
namespace Core {

class IEventProvider
{
public:
  virtual void AddListener(ICommand* listener) = 0;
  // Removes every registration of listener; an unknown listener is ignored.
  virtual void RemoveListener(ICommand* listener) = 0;
  // As above when listener is not null; with destroy, also deletes it and nulls the pointer.
  virtual void RemoveListener(ICommand*& listener, bool destroy) = 0;
  virtual ~IEventProvider() = default;
};

class INotify
{
public:
  virtual void Notify() = 0;
  virtual ~INotify() = default;
};

template <class A>
class TIArgEventProvider
{
public:
  virtual void AddListener(TIArgCommand<A>* listener) = 0;
  virtual void RemoveListener(TIArgCommand<A>* listener) = 0;
  virtual void RemoveListener(TIArgCommand<A>*& listener, bool destroy) = 0;
  virtual ~TIArgEventProvider() = default;
};

template <class A>
class TIArgNotify
{
public:
  virtual void Notify(A argument) = 0;
  virtual ~TIArgNotify() = default;
};

// The listener list shared by both provider kinds.
template <class L>
class TListenerList
{
public:
  TListenerList() = default;
  // A copy starts with no listeners.
  TListenerList(TListenerList const&) {}
  TListenerList& operator=(TListenerList const&) { return *this; }

  ~TListenerList()
  {
    // Walks that are still running on this list (a listener destroyed the provider) stop.
    for (WalkFrame* walk = m_walks; walk; walk = walk->outer)
      walk->listDestroyed = true;
    for (Record* r = m_head; r;) {
      Record* next = r->next;
      delete r;
      r = next;
    }
  }

  void Add(L* listener)
  {
    Record* r = new Record{listener, false, false, m_tail, nullptr};
    if (m_tail)
      m_tail->next = r;
    else
      m_head = r;
    m_tail = r;
    ++m_count;
    if (m_index)
      m_index->emplace(listener, r);
    else if (m_count > kIndexedFrom)
      BuildIndex();
  }

  void Remove(L* listener)
  {
    if (m_index) {
      auto range = m_index->equal_range(listener);
      for (auto it = range.first; it != range.second;) {
        Record* r = it->second;
        it = m_index->erase(it);
        Drop(r);
      }
      return;
    }
    for (Record* r = m_head; r;) {
      Record* next = r->next;
      if (!r->removed && r->listener == listener)
        Drop(r);
      r = next;
    }
  }

  void Remove(L*& listener, bool destroy)
  {
    if (!listener)
      return;
    Remove(listener);
    if (destroy) {
      delete listener;
      listener = nullptr;
    }
  }

  template <class F>
  void Walk(F&& execute)
  {
    WalkFrame frame(*this);
    for (Record* r = m_head; r; r = r->next) {
      if (r->removed || r->busy)
        continue;
      r->busy = true;
      execute(r->listener);
      if (frame.listDestroyed)
        return;
      r->busy = false;
    }
  }

  std::int32_t CountListeners() const { return m_count; }

private:
  struct Record
  {
    L* listener;
    bool busy;
    bool removed;
    Record* prev;
    Record* next;
  };

  // One running walk, on the stack of Walk; nested walks form a chain. The list points at the
  // frame only while the walk runs (GCC cannot see that the destructor unlinks it).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
  struct WalkFrame
  {
    explicit WalkFrame(TListenerList& list) : list(list), outer(list.m_walks) { list.m_walks = this; }
    ~WalkFrame()
    {
      if (listDestroyed)
        return;
      list.m_walks = outer;
      if (!outer && list.m_sweepNeeded)
        list.Sweep();
    }

    TListenerList& list;
    WalkFrame* outer;
    bool listDestroyed = false;
  };
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

  // Records (those not removed) from which a list keeps its index.
  static constexpr std::int32_t kIndexedFrom = 16;

  void BuildIndex()
  {
    m_index = std::make_unique<std::unordered_multimap<L*, Record*>>();
    for (Record* r = m_head; r; r = r->next)
      if (!r->removed)
        m_index->emplace(r->listener, r);
  }

  // Takes a record out of the list's registrations (the index already forgot it).
  void Drop(Record* r)
  {
    --m_count;
    if (m_walks) {
      // A walk may stand on this record: unlink it when the outermost walk ends.
      r->removed = true;
      r->listener = nullptr;
      m_sweepNeeded = true;
    } else {
      Unlink(r);
    }
  }

  void Unlink(Record* r)
  {
    (r->prev ? r->prev->next : m_head) = r->next;
    (r->next ? r->next->prev : m_tail) = r->prev;
    delete r;
  }

  void Sweep()
  {
    m_sweepNeeded = false;
    for (Record* r = m_head; r;) {
      Record* next = r->next;
      if (r->removed)
        Unlink(r);
      r = next;
    }
  }

  Record* m_head = nullptr;
  Record* m_tail = nullptr;
  WalkFrame* m_walks = nullptr;
  bool m_sweepNeeded = false;
  std::int32_t m_count = 0;  // registrations not removed
  std::unique_ptr<std::unordered_multimap<L*, Record*>> m_index;
};

class CEventProvider : public virtual IEventProvider, public virtual INotify
{
public:
  CEventProvider() = default;
  // The sender is the owner of the provider, kept for listeners that ask who fired.
  explicit CEventProvider(void const* sender) : m_sender(sender) {}
  // A copy starts with no listeners and no sender.
  CEventProvider(CEventProvider const&) : IEventProvider(), INotify() {}
  CEventProvider& operator=(CEventProvider const&) { return *this; }

  void AddListener(ICommand* listener) override { m_listeners.Add(listener); }
  void RemoveListener(ICommand* listener) override { m_listeners.Remove(listener); }
  void RemoveListener(ICommand*& listener, bool destroy) override { m_listeners.Remove(listener, destroy); }

  void Notify() override
  {
    m_listeners.Walk([](ICommand* listener) { listener->Execute(); });
  }

  void const* GetSender() const { return m_sender; }
  std::int32_t CountListeners() const { return m_listeners.CountListeners(); }

private:
  TListenerList<ICommand> m_listeners;
  void const* m_sender = nullptr;
};

template <class A>
class TArgEventProvider : public virtual TIArgEventProvider<A>, public virtual TIArgNotify<A>
{
public:
  TArgEventProvider() = default;
  explicit TArgEventProvider(void const* sender) : m_sender(sender) {}
  TArgEventProvider(TArgEventProvider const&) : TIArgEventProvider<A>(), TIArgNotify<A>() {}
  TArgEventProvider& operator=(TArgEventProvider const&) { return *this; }

  void AddListener(TIArgCommand<A>* listener) override { m_listeners.Add(listener); }
  void RemoveListener(TIArgCommand<A>* listener) override { m_listeners.Remove(listener); }
  void RemoveListener(TIArgCommand<A>*& listener, bool destroy) override { m_listeners.Remove(listener, destroy); }

  void Notify(A argument) override
  {
    m_listeners.Walk([&argument](TIArgCommand<A>* listener) { listener->Execute(static_cast<A>(argument)); });
  }

  void const* GetSender() const { return m_sender; }
  std::int32_t CountListeners() const { return m_listeners.CountListeners(); }

private:
  TListenerList<TIArgCommand<A>> m_listeners;
  void const* m_sender = nullptr;
};

// Allocates a member command and registers it on provider (when there is one); null and no
// registration when the object is null. The caller owns the command and removes it.
template <class C, class O>
ICommand* AddMemberListener(IEventProvider* provider, O* object, void (C::*member)())
{
  ICommand* command = NewMemberCommand<C>(object, member);
  if (command && provider)
    provider->AddListener(command);
  return command;
}

template <class C, class A, class O>
TIArgCommand<A>* AddMemberArgListener(TIArgEventProvider<A>* provider, O* object, void (C::*member)(A))
{
  TIArgCommand<A>* command = NewMemberArgCommand<C, A>(object, member);
  if (command && provider)
    provider->AddListener(command);
  return command;
}

}  // namespace Core
}  // namespace Orchid
