// The thread an object is bound to: any thread passes while it is unbound, only that thread once
// it is bound, and a new binding moves it.
#include "Orchid/System/ThreadAffinity.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Orchid::System::CThreadAffinity;

// Each question is asked once on the test's own thread and once on a short-lived second thread,
// and the answers are gathered first and compared at the end. One affinity object serves the whole
// test, so the order of the steps matters: unbound, bound here, then bound elsewhere.
struct SAnswers
{
  bool isCurrent;
  bool isBoundToCurrent;
};

SAnswers AnswersOn(CThreadAffinity const& affinity) { return {affinity.IsCurrent(), affinity.IsBoundToCurrent()}; }

SAnswers AnswersOnAnotherThread(CThreadAffinity const& affinity)
{
  SAnswers answers{};
  // The join makes the answers complete before they are read and keeps the captured references
  // valid.
  std::thread([&] { answers = AnswersOn(affinity); }).join();
  return answers;
}

TEST(ThreadAffinityTest, OnlyTheBoundThreadIsCurrentOnceBound)
{
  struct Case
  {
    char const* name;
    SAnswers answers;
    SAnswers expected;
  };
  std::vector<Case> cases;
  CThreadAffinity affinity;
  EXPECT_FALSE(affinity.IsBound());
  cases.push_back({"unbound, here", AnswersOn(affinity), {true, false}});
  cases.push_back({"unbound, elsewhere", AnswersOnAnotherThread(affinity), {true, false}});
  affinity.BindToCurrentThread();
  EXPECT_TRUE(affinity.IsBound());
  cases.push_back({"bound here, here", AnswersOn(affinity), {true, true}});
  cases.push_back({"bound here, elsewhere", AnswersOnAnotherThread(affinity), {false, false}});
  // Binds again without unbinding first. The binding outlasts the ended thread, so both answers
  // here turn false.
  std::thread([&] { affinity.BindToCurrentThread(); }).join();
  cases.push_back({"bound elsewhere, here", AnswersOn(affinity), {false, false}});
  for (Case const& c : cases) {
    EXPECT_EQ(c.answers.isCurrent, c.expected.isCurrent) << c.name;
    EXPECT_EQ(c.answers.isBoundToCurrent, c.expected.isBoundToCurrent) << c.name;
  }
}

}  // namespace
