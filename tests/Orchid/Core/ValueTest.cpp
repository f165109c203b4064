/*
 * Tests observable values holding numbers, flags, enums, texts and objects, and the factories that
 * create independent copies of a stored value. Listeners attached through GetValueChangedEvents
 * count how often a change is reported, and tables state the running total after each step, so the
 * order of their rows matters. The text and object cases also compare addresses and count live
 * instances, to show when a copy is made and who has to free it.
 */
#include "Orchid/Core/Value.h"
#include "Orchid/Core/ValueFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Orchid::Core;

namespace {

// Counts notifications and records what the value read from inside the notification.
template <class V>
class CReadBack : public ICommand
{
public:
  // Registers itself and leaves again in the destructor, so the value must outlive this listener;
  // the tests declare the value first.
  explicit CReadBack(V& value) : m_value(value) { value.GetValueChangedEvents()->AddListener(this); }
  ~CReadBack() override { m_value.GetValueChangedEvents()->RemoveListener(this); }
  void Execute() override
  {
    ++count;
    // Reading here proves that the new value is already stored when the listeners are called.
    seen = m_value.GetValue();
  }
  int count = 0;
  // Takes the return type of the const GetValue, so one template serves doubles, flags, enums and
  // text pointers.
  decltype(std::declval<V const&>().GetValue()) seen{};

private:
  V& m_value;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The expected counts match a plain != comparison: NaN differs from everything including itself
// and notifies each time, while -0.0 equals 0.0 and does not.
TEST(Value, DoubleNotifiesOnlyOnChangeAndNaNAlwaysChanges)
{
  struct Step
  {
    char const* what;
    double set;
    int notificationsAfter;
  };
  const Step steps[] = {
      {"same as the initial value", 0.0, 0},
      {"a new number", 1.5, 1},
      {"the same number", 1.5, 1},
      {"negative zero equals zero", 0.0, 2},
      {"-0.0 after 0.0", -0.0, 2},
      {"NaN", kNaN, 3},
      {"NaN again", kNaN, 4},
      {"a number after NaN", 2.0, 5},
  };
  TValue<double> value;
  CReadBack<TValue<double>> listener(value);
  for (auto const& s : steps) {
    value.SetValue(s.set);
    EXPECT_EQ(listener.count, s.notificationsAfter) << s.what;
  }
  EXPECT_EQ(listener.seen, 2.0);
}

TEST(Value, BoolAndEnumNotifyOnlyOnChange)
{
  TValue<bool> flag;
  CReadBack<TValue<bool>> flagListener(flag);
  // A default flag is already false, so of the three calls only the first change to true counts.
  flag.SetValue(false);
  flag.SetValue(true);
  flag.SetValue(true);
  EXPECT_EQ(flagListener.count, 1);
  EXPECT_TRUE(flagListener.seen);  // read from inside the notification

  enum EState
  {
    kUp,
    kDown
  };
  TValue<EState> state(kDown);
  CReadBack<TValue<EState>> stateListener(state);
  state.SetValue(kDown);
  state.SetValue(kUp);
  EXPECT_EQ(stateListener.count, 1);
  EXPECT_EQ(state.GetValue(), kUp);
}

TEST(Value, CopiesStartWithoutListeners)
{
  TValue<double> original(3.0);
  CReadBack<TValue<double>> listener(original);
  TValue<double> copy(original);
  // The listener stays with the original, so changing the copy must not reach it.
  copy.SetValue(4.0);
  EXPECT_EQ(copy.GetValue(), 4.0);
  EXPECT_EQ(listener.count, 0);
}

TEST(TextValue, ChangeRules)
{
  struct Step
  {
    char const* what;
    char const* set;
    int notificationsAfter;
    char const* expected;
  };
  // A separate array guarantees a different address with the same characters, which shows that
  // texts are compared by content and not by pointer.
  char otherAddress[] = "abc";
  const Step steps[] = {
      {"null while null", nullptr, 0, nullptr},         {"first text", "abc", 1, "abc"},
      {"equal text elsewhere", otherAddress, 1, "abc"}, {"another text", "abd", 2, "abd"},
      {"null from a text", nullptr, 3, nullptr},        {"empty text differs from null", "", 4, ""},
  };
  TValue<char const*> value;
  EXPECT_EQ(value.GetValue(), nullptr);
  CReadBack<TValue<char const*>> listener(value);
  for (auto const& s : steps) {
    value.SetValue(s.set);
    EXPECT_EQ(listener.count, s.notificationsAfter) << s.what;
    if (s.expected) {
      ASSERT_NE(value.GetValue(), nullptr) << s.what;
      EXPECT_STREQ(value.GetValue(), s.expected) << s.what;
      // This also holds for the row with equal text: the earlier copy stays in place, and its
      // address is not that of otherAddress.
      EXPECT_NE(value.GetValue(), s.set) << s.what << ": a copy is stored";
    } else {
      EXPECT_EQ(value.GetValue(), nullptr) << s.what;
    }
  }
}

TEST(TextValue, SetValueOwnedComparesOnlyAgainstAnOwnedText)
{
  static char const borrowed[] = "same";

  TValue<char const*> value;
  CReadBack<TValue<char const*>> listener(value);
  // With 0 the pointer itself is stored, without a copy, and the value will not free it.
  value.SetValueOwned(borrowed, 0);
  EXPECT_EQ(listener.count, 1);
  EXPECT_EQ(value.GetValue(), borrowed);

  // The stored text is not owned: an equal text still counts as changed.
  value.SetValueOwned(TValue<char const*>::CopyText("same"), 1);
  EXPECT_EQ(listener.count, 2);
  EXPECT_EQ(value.GetOwned(), 1);

  // Owned now: an equal text is no change, and the old buffer is freed (ASan checks the leak).
  value.SetValueOwned(TValue<char const*>::CopyText("same"), 1);
  EXPECT_EQ(listener.count, 2);

  // The same pointer again is no change and must not be freed.
  char const* held = value.GetValue();
  value.SetValueOwned(held, 1);
  EXPECT_EQ(listener.count, 2);
  EXPECT_STREQ(value.GetValue(), "same");

  // Null differs from the held text, so this counts as a change even though the flag says owned.
  value.SetValueOwned(nullptr, 1);
  EXPECT_EQ(listener.count, 3);
  EXPECT_EQ(value.GetValue(), nullptr);
}

TEST(TextValue, CopyIsDeep)
{
  TValue<char const*> original("text");
  TValue<char const*> copy(original);
  EXPECT_STREQ(copy.GetValue(), "text");
  // Each value needs its own buffer, since each one frees what it owns.
  EXPECT_NE(copy.GetValue(), original.GetValue());
}

// A cloneable object in the manner of the function objects.
class IShape
{
public:
  virtual ~IShape() = default;
  virtual IShape* Clone() const = 0;
  virtual int Size() const = 0;
};

class CShape : public IShape
{
public:
  explicit CShape(int size) : m_size(size) { ++alive; }
  // Clone comes through here, so it must count up to balance the destructor.
  CShape(CShape const& other) : IShape(), m_size(other.m_size) { ++alive; }
  ~CShape() override { --alive; }
  IShape* Clone() const override { return new CShape(*this); }
  int Size() const override { return m_size; }
  static int alive;

private:
  int m_size;
};
int CShape::alive = 0;

TEST(ObjectValue, StoresAClonedCopyAndAlwaysNotifies)
{
  CShape::alive = 0;
  {
    TValue<IShape const&> value;
    // GetValue returns a reference and cannot express "no object", so the empty state is checked
    // through the pointer.
    EXPECT_EQ(value.GetObjectPointer(), nullptr);
    int notifications = 0;
    IEventProvider* events = value.GetValueChangedEvents();
    // A local listener that counts into notifications. It is declared after value and therefore
    // destroyed before it, which is why it is removed by hand at the end of the block.
    struct CCount : ICommand
    {
      int& n;
      explicit CCount(int& n) : n(n) {}
      void Execute() override { ++n; }
    } count(notifications);
    events->AddListener(&count);

    CShape shape(3);
    value.SetValue(shape);
    EXPECT_EQ(notifications, 1);
    EXPECT_NE(&value.GetValue(), &shape);
    EXPECT_EQ(value.GetValue().Size(), 3);

    // The curve it already holds: clones, replaces and notifies again.
    IShape const* before = &value.GetValue();
    // The argument is the very object about to be replaced, so it has to be cloned before the old
    // one is deleted. The pointer before is afterwards only compared, never followed.
    value.SetValue(value.GetValue());
    EXPECT_EQ(notifications, 2);
    EXPECT_NE(&value.GetValue(), before);
    EXPECT_EQ(value.GetValue().Size(), 3);
    // One is the local shape and the other the stored clone; the replaced clone is gone. Copying
    // the value adds a third.
    EXPECT_EQ(CShape::alive, 2);

    TValue<IShape const&> copy(value);
    EXPECT_EQ(copy.GetValue().Size(), 3);
    EXPECT_EQ(CShape::alive, 3);
    events->RemoveListener(&count);
  }
  EXPECT_EQ(CShape::alive, 0);
}

TEST(ValueFactory, TextCopiesAreSeparateArrays)
{
  TValueFactory<char const*> factory;
  EXPECT_EQ(factory.CreateValue(), nullptr);
  factory.SetValue("first");
  // Each call allocates a new array that belongs to the caller and has to be released with
  // delete[]. Later changes to the factory's text do not reach it.
  char* a = factory.CreateValue();
  char* b = factory.CreateValue();
  EXPECT_STREQ(a, "first");
  EXPECT_NE(a, b);
  EXPECT_NE(a, factory.GetValue());
  factory.SetValue("second");
  EXPECT_STREQ(a, "first");
  EXPECT_STREQ(factory.GetValue(), "second");
  delete[] a;
  delete[] b;
}

TEST(ValueFactory, ObjectCopiesAreClones)
{
  CShape::alive = 0;
  {
    TValueFactory<IShape const&> factory;
    // Creating copies needs only the const interface, so a reader can obtain objects without being
    // able to change the stored one.
    TIConstValueFactory<IShape const&> const& reader = factory;
    EXPECT_EQ(reader.CreateValue(), nullptr);
    // The temporary dies at the end of this statement; the factory keeps a clone of it.
    factory.SetValue(CShape(5));
    IShape* copy = reader.CreateValue();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Size(), 5);
    EXPECT_NE(copy, &factory.GetValue());
    delete copy;
  }
  EXPECT_EQ(CShape::alive, 0);
}

TEST(ValueFactory, NotifiesThroughTheInnerValue)
{
  TValueFactory<char const*> factory;
  int notifications = 0;
  struct CCount : ICommand
  {
    int& n;
    explicit CCount(int& n) : n(n) {}
    void Execute() override { ++n; }
  } count(notifications);
  factory.GetValueChangedEvents()->AddListener(&count);
  factory.SetValue("a");
  factory.SetValue("a");
  // Passes a fresh buffer over to the factory. Of the three calls, the repeated "a" is no change,
  // which leaves two notifications.
  factory.SetValueOwned(TValue<char const*>::CopyText("b"), 1);
  EXPECT_EQ(notifications, 2);
  factory.GetValueChangedEvents()->RemoveListener(&count);
}

}  // namespace
