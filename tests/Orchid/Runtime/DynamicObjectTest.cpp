/*
 * Checks an object that answers for interfaces it has been given at run time, looked up by id
 * string. Each entry is a holder that either owns its object or merely borrows it, and the dynamic
 * object takes over the holder in both cases. The live count in CGauge reveals when owned objects
 * die.
 */
#include "Orchid/Runtime/DynamicObject.h"

#include <gtest/gtest.h>

namespace {

using Orchid::Core::TOwnership;
using Orchid::Runtime::CDynamicObject;

struct IGauge
{
  static constexpr const char* kInterfaceId = "{5E0C2B7A-91D4-4A36-B8F1-3C7E6D2A9B05}";
  virtual ~IGauge() {}
  virtual int Level() const = 0;
};

// Counts its live instances so that the tests see which holders delete their object.
struct CGauge : IGauge
{
  // Shared by all gauges, so tests compare it with a count taken beforehand instead of with 0.
  static inline int live = 0;
  explicit CGauge(int level) : level(level) { ++live; }
  ~CGauge() override { --live; }
  int Level() const override { return level; }
  int level;
};

TEST(DynamicObject, AnswersByInterfaceId)
{
  CGauge gauge(3);
  CDynamicObject object;
  // The flag 0 marks the gauge as borrowed; it is a local variable and must not be deleted by the
  // holder.
  EXPECT_TRUE(object.AddObject(new TOwnership<IGauge>(&gauge, 0), IGauge::kInterfaceId));
  EXPECT_EQ(object.GetObject(IGauge::kInterfaceId), static_cast<IGauge*>(&gauge));
  EXPECT_EQ(object.GetConstObject(IGauge::kInterfaceId), static_cast<const IGauge*>(&gauge));
  EXPECT_EQ(Orchid::Runtime::GetInterface<IGauge>(object)->Level(), 3);

  EXPECT_EQ(object.GetObject("{never-added}"), nullptr);
  EXPECT_EQ(object.GetConstObject("{never-added}"), nullptr);
  // Ids are compared letter by letter, so the same id in lower case is not found.
  EXPECT_EQ(object.GetObject("{5e0c2b7a-91d4-4a36-b8f1-3c7e6d2a9b05}"), nullptr);
  EXPECT_EQ(object.GetObject(nullptr), nullptr);
}

TEST(DynamicObject, DuplicateIdKeepsTheFirstAndDeletesThePassedHolder)
{
  const int liveBefore = CGauge::live;
  {
    CDynamicObject object;
    CGauge* first = new CGauge(1);
    EXPECT_TRUE(Orchid::Runtime::RegisterGuidObject<IGauge>(object, first, 1));
    // The refused holder owns its gauge, which therefore dies at once.
    EXPECT_FALSE(Orchid::Runtime::RegisterGuidObject<IGauge>(object, new CGauge(2), 1));
    EXPECT_EQ(CGauge::live, liveBefore + 1);
    EXPECT_EQ(object.GetObject(IGauge::kInterfaceId), static_cast<IGauge*>(first));
    EXPECT_FALSE(object.AddObject(nullptr, "{other}"));
  }
  // The owned first gauge dies with the dynamic object.
  EXPECT_EQ(CGauge::live, liveBefore);
}

TEST(DynamicObject, BorrowedObjectsSurviveTheDynamicObject)
{
  CGauge gauge(5);
  // Taken after the gauge is built, so the count includes it and must stay unchanged when the
  // holder goes. Leaving out the last argument of RegisterGuidObject means borrowing.
  const int liveBefore = CGauge::live;
  {
    CDynamicObject object;
    Orchid::Runtime::RegisterGuidObject<IGauge>(object, &gauge);
  }
  EXPECT_EQ(CGauge::live, liveBefore);
  EXPECT_EQ(gauge.Level(), 5);
}

}  // namespace
