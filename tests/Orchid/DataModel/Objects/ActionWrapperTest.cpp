// Member functions as actions: at once or posted, enabled state from the object, and which
// enabled-changed events fire.
#include "Orchid/DataModel/Objects/ActionWrapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Orchid;
using DataModel::Objects::TActionWrapper;
using DataModel::Objects::TConstAsyncActionWrapper;

// Plays the object behind an action: its members fit the wrapper's run, getter, setter and event
// slots. The counters record calls, so a test can tell whether the wrapper really went through Run
// or Allow. Writing allowed directly changes the getter's answer without counting as a setter
// call, and Allow fires no event of its own.
struct CTarget
{
  void Run() { ++runs; }
  bool CanRun() const { return allowed; }
  void Allow(bool on)
  {
    allowed = on;
    ++sets;
  }
  Core::IEventProvider* AllowedEvents() { return &allowedEvents; }

  int runs = 0;
  int sets = 0;
  bool allowed = false;
  Core::CEventProvider allowedEvents;
};

struct CCounter : Core::ICommand
{
  void Execute() override { ++count; }
  int count = 0;
};

// Keeps what is posted until the test runs it.
class CQueueInvoker : public System::IThreadInvoker
{
public:
  bool SendCommand(Core::ICommand* command, bool) override
  {
    command->Execute();
    return true;
  }
  // Stores only the pointer and runs nothing, so a posted command must still exist when RunAll is
  // called. The queue never deletes what it holds.
  bool PostCommand(Core::ICommand* command, bool) override
  {
    queued.push_back(command);
    return true;
  }
  void RunAll()
  {
    // The list is swapped out before anything runs: a command that posts again then adds to the
    // emptied queue and waits for the next RunAll, instead of growing the vector being iterated.
    std::vector<Core::ICommand*> run;
    run.swap(queued);
    for (Core::ICommand* command : run)
      command->Execute();
  }
  std::vector<Core::ICommand*> queued;
};

TEST(ActionWrapper, WithoutAGetterStartsEnabledAndTellsOnlyChanges)
{
  CTarget target;
  TActionWrapper<CTarget> action(&target, &CTarget::Run);
  CCounter changes;
  action.GetEnableChangedEvents()->AddListener(&changes);
  EXPECT_TRUE(action.IsEnabled());
  action.SetEnabled(true);
  EXPECT_EQ(changes.count, 0) << "no change, no event";
  action.SetEnabled(false);
  EXPECT_FALSE(action.IsEnabled());
  EXPECT_EQ(changes.count, 1);
  // The action is disabled at this point and Execute still reaches Run, so this wrapper leaves it
  // to the caller to check IsEnabled first.
  action.Execute();
  EXPECT_EQ(target.runs, 1) << "runs at once";
  // The counter is declared after the action and dies before it, so it has to leave the listener
  // list while both still exist.
  action.GetEnableChangedEvents()->RemoveListener(&changes);
}

TEST(ActionWrapper, EnabledStateComesFromTheObject)
{
  struct Case
  {
    char const* what;
    bool withSetter;
    bool withEvents;
    int ownEventsOnSet;  // fired by the action itself on SetEnabled(true)
    int setterCalls;
  } const cases[] = {
      {"getter only", false, false, 1, 0},
      {"getter and setter", true, false, 1, 1},
      {"getter, setter and the object's event", true, true, 0, 1},
      {"getter and the object's event", false, true, 1, 0},
  };
  // With both a setter and an event the action stays silent on SetEnabled and leaves the
  // announcement to the object: the count is 0, then 1 after Notify. In the other rows the action
  // fires its own event, even where it has no setter and target.allowed stays false.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    CTarget target;
    TActionWrapper<CTarget> action(&target, &CTarget::Run, &CTarget::CanRun, c.withSetter ? &CTarget::Allow : nullptr,
                                   c.withEvents ? &CTarget::AllowedEvents : nullptr);
    CCounter changes;
    action.GetEnableChangedEvents()->AddListener(&changes);
    EXPECT_FALSE(action.IsEnabled()) << "the getter's answer";
    action.SetEnabled(true);
    EXPECT_EQ(changes.count, c.ownEventsOnSet);
    EXPECT_EQ(target.sets, c.setterCalls);
    target.allowedEvents.Notify();
    EXPECT_EQ(changes.count, c.ownEventsOnSet + (c.withEvents ? 1 : 0)) << "the object's event is relayed";
    action.GetEnableChangedEvents()->RemoveListener(&changes);
  }
}

TEST(AsyncActionWrapper, ExecutePostsAndTheMemberRunsOnTheInvokersTurn)
{
  CTarget target;
  CQueueInvoker invoker;
  {
    TConstAsyncActionWrapper<CTarget> action(&invoker, &target, &CTarget::Run, &CTarget::CanRun,
                                             &CTarget::AllowedEvents);
    action.info.SetName("Next Preset");
    CCounter changes;
    action.GetEnableChangedEvents()->AddListener(&changes);
    action.Execute();
    // Two calls before the queue is run give two runs, so posted executions are not merged into
    // one.
    action.Execute();
    EXPECT_EQ(target.runs, 0);
    invoker.RunAll();
    EXPECT_EQ(target.runs, 2);
    EXPECT_FALSE(action.IsEnabled());
    // The getter is asked at each IsEnabled call, so a direct write shows up without any event and
    // without running the queue.
    target.allowed = true;
    EXPECT_TRUE(action.IsEnabled());
    target.allowedEvents.Notify();
    EXPECT_EQ(changes.count, 0) << "told on the invoker's turn";
    invoker.RunAll();
    EXPECT_EQ(changes.count, 1);
    EXPECT_STREQ(action.GetInfo()->GetName(), "Next Preset");
    action.GetEnableChangedEvents()->RemoveListener(&changes);
  }
  target.allowedEvents.Notify();  // the action is gone: its relay left the object's event
  TConstAsyncActionWrapper<CTarget> plain(&invoker, &target, &CTarget::Run);
  EXPECT_TRUE(plain.IsEnabled()) << "enabled without a getter";
}

}  // namespace
