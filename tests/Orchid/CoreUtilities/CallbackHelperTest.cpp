/*
 * Tests a helper that keeps a command registered with a provider for as long as the helper lives,
 * and an adapter that lets unrelated objects be deleted together through IDestroy.
 */
#include "Orchid/CoreUtilities/CallbackHelper.h"
#include "Orchid/CoreUtilities/DestroyAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Orchid::Core::CEventProvider;
using Orchid::Core::IDestroy;
using Orchid::Core::TCommand;
using Orchid::CoreUtilities::CCallbackHelper;
using Orchid::CoreUtilities::TDestroyAdapter;

namespace {

struct Counter
{
  void Count() { ++calls; }
  int calls = 0;
};

struct Tracked
{
  explicit Tracked(int& destroyedCount) : destroyed(destroyedCount) {}
  virtual ~Tracked() { ++destroyed; }
  // Refers to a counter outside the object, so the count can still be read after the deletion.
  int& destroyed;
};

}  // namespace

TEST(CCallbackHelper, ListensForItsLifetime)
{
  Counter counter;
  TCommand<Counter> command(&counter, &Counter::Count);
  CEventProvider provider;
  {
    CCallbackHelper helper(&provider, &command);
    provider.Notify();
    EXPECT_EQ(counter.calls, 1);
  }
  provider.Notify();
  EXPECT_EQ(counter.calls, 1);

  // The provider already dropped the listener: the helper's removal is harmless.
  {
    CCallbackHelper helper(&provider, &command);
    provider.RemoveListener(&command);
  }
  provider.Notify();
  EXPECT_EQ(counter.calls, 1);
}

TEST(TDestroyAdapter, DestroyingTheListDeletesEveryObject)
{
  int destroyed = 0;
  Counter counter;
  TCommand<Counter> command(&counter, &Counter::Count);
  CEventProvider provider;
  {
    // Declared after the provider and the command, which the helper in this list still needs while
    // it is being destroyed.
    std::vector<std::unique_ptr<IDestroy>> list;
    list.emplace_back(new TDestroyAdapter<Tracked>(new Tracked(destroyed)));
    // An adapter without an object is allowed and adds nothing to the count, hence 2 below.
    list.emplace_back(new TDestroyAdapter<Tracked>(nullptr));
    list.emplace_back(new TDestroyAdapter<CCallbackHelper>(new CCallbackHelper(&provider, &command)));
    list.emplace_back(new TDestroyAdapter<Tracked>(new Tracked(destroyed)));
    provider.Notify();
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 2);
  provider.Notify();  // the helper's removal disconnected the command
  EXPECT_EQ(counter.calls, 1);
}
