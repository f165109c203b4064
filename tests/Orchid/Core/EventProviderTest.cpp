/*
 * Runs CEventProvider and TArgEventProvider against listeners that write to a shared log, and
 * compares the logged order with the expected one. Most cases change the provider while a walk is
 * in progress: a listener's action calls Notify again, adds or removes listeners, or destroys
 * itself or the provider. The fixture owns the listeners it hands out, while the provider is given
 * plain pointers, so a removed listener can still be used by the test. The remaining cases cover
 * copying, the sender and notification with an argument.
 */
#include "Orchid/Core/EventProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Orchid::Core;

namespace {

// A listener that records its name in a shared log and then runs an optional action.
class CRecordingListener : public ICommand
{
public:
  CRecordingListener(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

  void Execute() override
  {
    // The name is logged before the action runs, so entries made by a nested Notify come after the
    // listener that caused them, and actions can read the log size including their own entry.
    m_log.push_back(m_name);
    // This has to stay the last step: the action may delete this listener, so no member may be
    // read once it returns.
    if (action)
      action();
  }

  std::function<void()> action;

private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

class EventProviderTest : public ::testing::Test
{
protected:
  // Growing the vector moves the unique_ptrs but not the listeners themselves, so pointers handed
  // out earlier stay valid until the fixture is destroyed.
  CRecordingListener* Listener(char const* name)
  {
    m_owned.push_back(std::make_unique<CRecordingListener>(name, log));
    return m_owned.back().get();
  }

  CEventProvider provider;
  std::vector<std::string> log;

private:
  std::vector<std::unique_ptr<CRecordingListener>> m_owned;
};

using Log = std::vector<std::string>;

TEST_F(EventProviderTest, CallsListenersInOrderOfRegistration)
{
  provider.Notify();  // nothing registered: nothing happens
  provider.AddListener(Listener("a"));
  provider.AddListener(Listener("b"));
  provider.AddListener(Listener("c"));
  provider.Notify();
  EXPECT_EQ(log, (Log{"a", "b", "c"}));
}

TEST_F(EventProviderTest, TwiceAddedIsCalledTwiceAndRemovedOnce)
{
  auto* a = Listener("a");
  provider.AddListener(a);
  provider.AddListener(Listener("b"));
  provider.AddListener(a);
  provider.Notify();
  EXPECT_EQ(log, (Log{"a", "b", "a"}));

  log.clear();
  // A single call takes out both entries of a, so the count falls from 3 to 1; removing a listener
  // that was never added changes nothing.
  provider.RemoveListener(a);
  provider.RemoveListener(Listener("unknown"));
  provider.Notify();
  EXPECT_EQ(log, (Log{"b"}));
  EXPECT_EQ(provider.CountListeners(), 1);
}

TEST_F(EventProviderTest, NestedNotifySkipsTheRunningListener)
{
  auto* a = Listener("a");
  auto* b = Listener("b");
  auto* c = Listener("c");
  int depth = 0;
  // Only the first call notifies again. If the provider failed to skip b in the inner walk, the
  // test would end with a wrong log instead of recursing without limit.
  b->action = [&] {
    if (depth++ == 0)
      provider.Notify();
  };
  provider.AddListener(a);
  provider.AddListener(b);
  provider.AddListener(c);
  provider.Notify();
  // Inner walk: a, (b skipped), c; then the outer walk goes on with c.
  EXPECT_EQ(log, (Log{"a", "b", "a", "c", "c"}));
}

TEST_F(EventProviderTest, ListenerAddedDuringNotifyIsCalledInTheSameWalk)
{
  auto* a = Listener("a");
  auto* late = Listener("late");
  // The entry for a is already in the log here, so size 1 means its first call; this keeps late
  // from being added again by a later call.
  a->action = [&] {
    if (log.size() == 1)
      provider.AddListener(late);
  };
  provider.AddListener(a);
  provider.Notify();
  EXPECT_EQ(log, (Log{"a", "late"}));
}

TEST_F(EventProviderTest, ListenerRemovedBeforeItIsReachedIsNotCalled)
{
  auto* a = Listener("a");
  auto* b = Listener("b");
  auto* c = Listener("c");
  a->action = [&] { provider.RemoveListener(b); };
  provider.AddListener(a);
  provider.AddListener(b);
  provider.AddListener(c);
  provider.Notify();
  EXPECT_EQ(log, (Log{"a", "c"}));
  // In the second walk a removes b once more, although b is no longer registered, and the order
  // must still be a, c.
  log.clear();
  provider.Notify();
  EXPECT_EQ(log, (Log{"a", "c"}));
}

TEST_F(EventProviderTest, ListenerRemovesAndDestroysItself)
{
  // Heap listener that the provider deletes from inside its own Execute.
  ICommand* self = new CRecordingListener("self", log);
  // The two-argument RemoveListener takes the pointer by reference and sets it to null after
  // deleting, so self is an ICommand* and is cast only to reach action. The listener is not made
  // with Listener(), because the fixture would then delete it a second time.
  static_cast<CRecordingListener*>(self)->action = [this, &self] { provider.RemoveListener(self, true); };
  provider.AddListener(Listener("a"));
  provider.AddListener(self);
  provider.AddListener(Listener("b"));
  provider.Notify();
  EXPECT_EQ(self, nullptr);
  EXPECT_EQ(log, (Log{"a", "self", "b"}));

  log.clear();
  provider.Notify();
  EXPECT_EQ(log, (Log{"a", "b"}));
}

TEST_F(EventProviderTest, ListenerRemovedInNestedNotifyIsNotTouchedByTheOuterWalk)
{
  auto* a = Listener("a");
  auto* b = Listener("b");
  int depth = 0;
  // The inner walk skips a, which is still running, and no longer finds b, so it logs nothing.
  // Back in the outer walk, the entry that followed a is gone and the walk ends: the log holds a
  // single a.
  a->action = [&] {
    if (depth++ == 0) {
      provider.RemoveListener(b);
      provider.Notify();
    }
  };
  provider.AddListener(a);
  provider.AddListener(b);
  provider.Notify();
  EXPECT_EQ(log, (Log{"a"}));
  EXPECT_EQ(provider.CountListeners(), 1);
}

TEST_F(EventProviderTest, RemoveByReference)
{
  ICommand* none = nullptr;
  provider.RemoveListener(none, true);  // does nothing

  ICommand* kept = Listener("kept");
  // A second copy of the address is needed for the check below, since the call receives kept by
  // reference and could overwrite it.
  ICommand* const original = kept;
  provider.AddListener(kept);
  provider.RemoveListener(kept, false);
  EXPECT_EQ(kept, original);
  EXPECT_EQ(provider.CountListeners(), 0);

  ICommand* destroyed = new CRecordingListener("d", log);
  provider.AddListener(destroyed);
  provider.RemoveListener(destroyed, true);
  EXPECT_EQ(destroyed, nullptr);
  provider.Notify();
  EXPECT_TRUE(log.empty());
}

TEST_F(EventProviderTest, ProviderDestroyedByItsListenerStopsTheWalk)
{
  auto owned = std::make_unique<CEventProvider>();
  auto* a = Listener("a");
  auto* b = Listener("b");
  a->action = [&] { owned.reset(); };
  owned->AddListener(a);
  owned->AddListener(b);
  // The provider is gone before Notify returns, so raw must not be used after the call. The
  // listener b still exists in the fixture and would show up in the log if the walk went on.
  CEventProvider* raw = owned.get();
  raw->Notify();
  EXPECT_EQ(log, (Log{"a"}));
}

TEST_F(EventProviderTest, ALongListKeepsTheRulesOfAShortOne)
{
  // Past sixteen listeners the list keeps an index: order, twice-added listeners, removal
  // during a walk and the count behave as on a short list.
  std::vector<CRecordingListener*> listeners;
  for (int i = 0; i < 40; ++i)
    listeners.push_back(Listener(std::to_string(i).c_str()));
  auto* twice = Listener("twice");
  // Adding this listener before and after the other 40 gives 1 + 40 + 1 = 42 entries and puts one
  // of its two calls ahead of listener 0.
  provider.AddListener(twice);
  for (auto* listener : listeners)
    provider.AddListener(listener);
  provider.AddListener(twice);
  EXPECT_EQ(provider.CountListeners(), 42);

  // The first listener removes every odd one and the twice-added one; those are not called.
  listeners[0]->action = [&] {
    // Counting from 42 entries: 20 odd listeners go, then both entries of twice, then late is
    // added, which leaves 42 - 20 - 2 + 1 = 21.
    for (int i = 1; i < 40; i += 2)
      provider.RemoveListener(listeners[static_cast<std::size_t>(i)]);
    provider.RemoveListener(twice);
    provider.AddListener(Listener("late"));
  };
  provider.Notify();
  // The first entry of twice was called before listener 0 removed it; its second entry at the end
  // is not reached.
  Log expected{"twice"};
  for (int i = 0; i < 40; i += 2)
    expected.push_back(std::to_string(i));
  expected.push_back("late");
  EXPECT_EQ(log, expected);
  EXPECT_EQ(provider.CountListeners(), 21);

  listeners[0]->action = nullptr;
  log.clear();
  provider.RemoveListener(listeners[0]);
  provider.RemoveListener(listeners[1]);  // already gone
  provider.Notify();
  // Drops "twice" and "0", the two names at the front that are no longer registered; the count
  // falls from 21 to 20 because removing listener 1 again has no effect.
  expected.erase(expected.begin(), expected.begin() + 2);
  EXPECT_EQ(log, expected);
  EXPECT_EQ(provider.CountListeners(), 20);
}
TEST_F(EventProviderTest, CopiesStartWithoutListeners)
{
  provider.AddListener(Listener("a"));
  CEventProvider copy(provider);
  copy.Notify();
  EXPECT_TRUE(log.empty());
  CEventProvider assigned;
  assigned.AddListener(Listener("b"));
  // Assignment neither brings over the listener of provider nor drops the one the target already
  // had, so only b is called.
  assigned = provider;
  assigned.Notify();
  EXPECT_EQ(log, (Log{"b"}));
}

TEST(EventProvider, KeepsItsSender)
{
  int owner = 0;
  CEventProvider withSender(&owner);
  EXPECT_EQ(withSender.GetSender(), &owner);
  EXPECT_EQ(CEventProvider().GetSender(), nullptr);
}

class CSum
{
public:
  void Add(int value) { total += value; }
  // Adds first and then notifies with value - 1. The value > 0 test bounds the recursion: if the
  // running listener were not skipped, 3 + 2 + 1 + 0 would give a total of 6 instead of 3.
  void AddAgain(int value)
  {
    total += value;
    if (provider && value > 0)
      provider->Notify(value - 1);
  }
  int total = 0;
  TArgEventProvider<int>* provider = nullptr;
};

TEST(ArgEventProvider, PassesTheArgumentAndSkipsTheRunningListener)
{
  TArgEventProvider<int> provider;
  CSum first, second;
  first.provider = &provider;
  TArgCommand<CSum, int> reentering(&first, &CSum::AddAgain);
  TArgCommand<CSum, int> plain(&second, &CSum::Add);
  provider.AddListener(&reentering);
  provider.AddListener(&plain);
  provider.Notify(3);
  // first runs once (with 3); its nested Notify(2) reaches only second, then second gets 3.
  EXPECT_EQ(first.total, 3);
  EXPECT_EQ(second.total, 2 + 3);

  provider.RemoveListener(&reentering);
  // With reentering removed there is no nested call, so second gets 10 once: 5 + 10 = 15.
  provider.Notify(10);
  EXPECT_EQ(first.total, 3);
  EXPECT_EQ(second.total, 15);
}

}  // namespace
