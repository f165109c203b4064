/*
 * Checks that capture and enable states notify only on real transitions, and that a connectable
 * pointer calls its listeners both before and after its target changes. CCounter serves as the
 * listener and counts its calls. Listeners are taken off again before they are destroyed, so no
 * provider is left with a pointer to a dead one.
 */
#include "Orchid/Core/Capture.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/Core/Enable.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orchid::Core;

namespace {

class CCounter : public ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

TEST(Capture, BeginAndEndNotifyOnlyOnAChange)
{
  struct Step
  {
    char const* what;
    bool begin;
    int begins;
    int ends;
    bool captured;
  };
  // All steps run on one CCapture, so each row depends on those before it and the counts are
  // running totals: the second begin leaves begins at 1.
  const Step steps[] = {
      {"end without begin", false, 0, 0, false}, {"begin", true, 1, 0, true},
      {"second begin", true, 1, 0, true},        {"end", false, 1, 1, false},
      {"second end", false, 1, 1, false},
  };
  CCapture capture;
  CCounter begins, ends;
  capture.GetBeginCaptureEvents()->AddListener(&begins);
  capture.GetEndCaptureEvents()->AddListener(&ends);
  for (auto const& s : steps) {
    if (s.begin)
      capture.BeginCapture();
    else
      capture.EndCapture();
    EXPECT_EQ(begins.count, s.begins) << s.what;
    EXPECT_EQ(ends.count, s.ends) << s.what;
    EXPECT_EQ(capture.IsCaptured(), s.captured) << s.what;
  }
  capture.GetBeginCaptureEvents()->RemoveListener(&begins);
  capture.GetEndCaptureEvents()->RemoveListener(&ends);
}

TEST(Enable, NotifiesOnlyWhenTheFlagChanges)
{
  CEnable enable;
  EXPECT_TRUE(enable.IsEnabled());
  CCounter changes;
  enable.GetEnableChangedEvents()->AddListener(&changes);
  // The flag starts as true, so of these four calls only the second and the fourth change it,
  // which gives 2.
  enable.SetEnabled(true);
  enable.SetEnabled(false);
  enable.SetEnabled(false);
  enable.SetEnabled(true);
  EXPECT_EQ(changes.count, 2);
  enable.GetEnableChangedEvents()->RemoveListener(&changes);

  EXPECT_FALSE(CEnable(false).IsEnabled());
}

// Moves its listener from the old target to the new one, as owners of connectable pointers do.
class CFollower
{
public:
  // The pointer is held by reference and has to outlive the follower. A target connected earlier
  // gets no listener here, because only Attach adds one.
  explicit CFollower(TConnectablePointer<CEventProvider>& pointer) : m_pointer(pointer)
  {
    pointer.GetBeforeChangeEvents()->AddListener(&m_before);
    pointer.GetAfterChangeEvents()->AddListener(&m_after);
  }
  // Besides the two change listeners, m_listener has to leave the current target, which would
  // otherwise keep a pointer to a destroyed member.
  ~CFollower()
  {
    m_pointer.GetBeforeChangeEvents()->RemoveListener(&m_before);
    m_pointer.GetAfterChangeEvents()->RemoveListener(&m_after);
    if (m_pointer.Get())
      m_pointer->RemoveListener(&m_listener);
  }

  // Runs while Get still returns the old target, which is null on the first Connect.
  void Detach()
  {
    log += "before;";
    if (m_pointer.Get())
      m_pointer->RemoveListener(&m_listener);
  }
  void Attach()
  {
    log += "after;";
    if (m_pointer.Get())
      m_pointer->AddListener(&m_listener);
  }

  CCounter& Listener() { return m_listener; }
  std::string log;

private:
  TConnectablePointer<CEventProvider>& m_pointer;
  // Both commands hold this, so the follower must stay at one address while they are registered.
  TCommand<CFollower> m_before{this, &CFollower::Detach};
  TCommand<CFollower> m_after{this, &CFollower::Attach};
  CCounter m_listener;
};

TEST(ConnectablePointer, TellsBeforeAndAfterAChange)
{
  CEventProvider first, second;
  TConnectablePointer<CEventProvider> pointer;
  EXPECT_EQ(pointer.Get(), nullptr);
  {
    CFollower follower(pointer);
    pointer.Connect(&first);
    first.Notify();
    pointer.Connect(&second);
    first.Notify();
    second.Notify();
    // The first target counts once before the switch and the second once after it. The
    // notification from first in between reaches nobody.
    EXPECT_EQ(follower.Listener().count, 2);
    EXPECT_EQ(follower.log, "before;after;before;after;");
    EXPECT_EQ(first.CountListeners(), 0);
    EXPECT_EQ(second.CountListeners(), 1);
  }
  EXPECT_EQ(second.CountListeners(), 0);
}

}  // namespace
