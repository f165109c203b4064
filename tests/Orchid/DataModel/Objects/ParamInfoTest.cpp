/*
 * Checks object and parameter descriptions: their texts, range, type, value converter and position
 * mapper, and when a change is announced. Listeners are attached after construction, so they count
 * only the changes under test. Which converter or mapper is in place is mostly read from its
 * results, through Text or a chosen position. The tests delete none of the converters and mappers
 * they create with new, since the description takes those over.
 */
#include "Orchid/DataModel/Objects/EnumToText.h"
#include "Orchid/DataModel/Objects/LogPositionMapper.h"
#include "Orchid/DataModel/Objects/ObjectInfo.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"

#include "CountingListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;

namespace {

// The converter hands back a char array that the caller must free with delete[], so the text is
// copied into a string first.
std::string Text(IParamValueToText const& converter, double value)
{
  char* text = nullptr;
  converter.ValueToText(value, text);
  std::string result = text;
  delete[] text;
  return result;
}

// A converter that records its destruction.
class CTrackedConverter : public CEnumToText
{
public:
  explicit CTrackedConverter(int* destroyed) : CEnumToText("a;b", 0), m_destroyed(destroyed) {}
  ~CTrackedConverter() override { ++*m_destroyed; }

private:
  // Points to a counter in the test, which has to outlive the converter because the destructor
  // writes to it.
  int* m_destroyed;
};

TEST(ObjectInfo, TextsAreNeverNullAndAlwaysNotify)
{
  // A null name or comment reads back as an empty string here, whereas CParamInfo keeps a null
  // passed to its constructor.
  CObjectInfo info(nullptr);
  EXPECT_STREQ(info.GetName(), "");
  EXPECT_STREQ(info.GetComment(), "");
  CCountingListener listener(info.GetChangedEvents());
  info.SetName("Gain");
  // Setting the same text again still notifies, so two names and one null comment make three.
  info.SetName("Gain");
  info.SetComment(nullptr);
  EXPECT_EQ(listener.count, 3);
  EXPECT_STREQ(info.GetName(), "Gain");

  CObjectInfo other("Other");
  other.SetComment("c");
  // Name and comment are both taken over, but listeners hear of it once.
  info.SetFromInterface(other);
  EXPECT_EQ(listener.count, 4);
  EXPECT_STREQ(info.GetComment(), "c");

  // A copy takes the texts but not the listeners, and later changes to the source do not reach it.
  CObjectInfo copy(info);
  CCountingListener copyListener(copy.GetChangedEvents());
  info.SetName("x");
  EXPECT_EQ(copyListener.count, 0);
  EXPECT_STREQ(copy.GetName(), "Other");
}

TEST(ParamInfo, ConstructorKeepsNullTextsAndBuildsDefaults)
{
  CParamInfo info(Real, nullptr, "Hz", nullptr, 20, 16000, 1000);
  EXPECT_EQ(info.GetName(), nullptr);
  EXPECT_STREQ(info.GetUnit(), "Hz");
  EXPECT_EQ(info.GetComment(), nullptr);
  EXPECT_DOUBLE_EQ(info.GetMinValue(), 20);
  EXPECT_DOUBLE_EQ(info.GetMaxValue(), 16000);
  EXPECT_DOUBLE_EQ(info.GetDefaultValue(), 1000);
  EXPECT_DOUBLE_EQ(info.GetPositionMapper()->ValueToPosition(16000), 1);
  // The default converter depends on the type: a real shows two decimals, while the integer and
  // the trigger below show none.
  EXPECT_EQ(Text(*info.GetValueToText(), 3.7), "3.70");

  CParamInfo integer(Integer, "n");
  EXPECT_EQ(Text(*integer.GetValueToText(), 3.7), "4");
  CParamInfo trigger(Trigger, "Reset Max");
  EXPECT_EQ(Text(*trigger.GetValueToText(), 0.6), "1");
}

TEST(ParamInfo, EmptyRangeMapsMinToZero)
{
  CParamInfo info;
  EXPECT_EQ(info.GetType(), Real);
  // An empty range has no width to divide by. The result must be a plain 0 and not the NaN that 0
  // / 0 would give.
  double const position = info.GetPositionMapper()->ValueToPosition(0);
  EXPECT_EQ(position, 0);
}

struct NotifyCase
{
  char const* what;
  std::function<void(CParamInfo&)> change;
  // The number of events the change must raise on a freshly built description.
  int notifications;
};

TEST(ParamInfo, NotifiesByTheRulesOfEachSetter)
{
  // Numbers and the type notify only when they differ from the current value. Texts, converters
  // and SetFromInterface notify on every call, even when nothing changes.
  NotifyCase const cases[] = {
      {"same min", [](CParamInfo& p) { p.SetMinValue(0); }, 0},
      {"same max", [](CParamInfo& p) { p.SetMaxValue(10); }, 0},
      {"same default", [](CParamInfo& p) { p.SetDefaultValue(5); }, 0},
      {"same type", [](CParamInfo& p) { p.SetType(Real); }, 0},
      {"new min", [](CParamInfo& p) { p.SetMinValue(1); }, 1},
      {"new max", [](CParamInfo& p) { p.SetMaxValue(11); }, 1},
      {"new default", [](CParamInfo& p) { p.SetDefaultValue(6); }, 1},
      {"new type", [](CParamInfo& p) { p.SetType(Integer); }, 1},
      {"NaN min always changes",
       [](CParamInfo& p) {
         // NaN is unequal even to itself, so the second call counts as a change too.
         p.SetMinValue(std::nan(""));
         p.SetMinValue(std::nan(""));
       },
       2},
      {"same unit", [](CParamInfo& p) { p.SetUnit("dB"); }, 1},
      {"same name", [](CParamInfo& p) { p.SetName("Gain"); }, 1},
      {"null comment", [](CParamInfo& p) { p.SetComment(nullptr); }, 1},
      {"same converter", [](CParamInfo& p) { p.SetValueToText(p.GetValueToText(), true); }, 1},
      {"from itself", [](CParamInfo& p) { p.SetFromInterface(p); }, 1},
  };
  for (NotifyCase const& c : cases) {
    // Built anew for each row, with the very values the "same" rows set again. Changing them here
    // would turn those rows into real changes.
    CParamInfo info(Real, "Gain", "dB", "", 0, 10, 5);
    CCountingListener listener(info.GetChangedEvents());
    c.change(info);
    EXPECT_EQ(listener.count, c.notifications) << c.what;
  }
}

TEST(ParamInfo, RangeSettersKeepTheBuiltInMapperInStep)
{
  CParamInfo info(Real, "x", "", "", 0, 10, 0);
  info.SetMaxValue(20);
  EXPECT_DOUBLE_EQ(info.GetPositionMapper()->ValueToPosition(10), 0.5);
  // Minimum and maximum are now both 20, so the width is zero and the mapper multiplies the
  // distance from the minimum by 1.
  info.SetMinValue(20);
  EXPECT_DOUBLE_EQ(info.GetPositionMapper()->ValueToPosition(25), 5);  // reciprocal 1
  info.SetMinValue(10);
  // The type reaches the built-in mapper as well: over 10 to 20, position 0.7 snaps to 20 where a
  // real would give 17.
  info.SetType(Boolean);
  EXPECT_DOUBLE_EQ(info.GetPositionMapper()->PositionToValue(0.7), 20);
}

TEST(ParamInfo, SetTypeKeepsTheConverter)
{
  CParamInfo info(Real, "x");
  IParamValueToText* converter = info.GetValueToText();
  // Unlike the mapper, the converter is not adapted to the new type, so an integer still prints
  // with two decimals.
  info.SetType(Integer);
  EXPECT_EQ(info.GetValueToText(), converter);
  EXPECT_EQ(Text(*info.GetValueToText(), 3.7), "3.70");
}

TEST(ParamInfo, CopyMapsThroughAClonedMapper)
{
  CParamInfo source(Real, "f", "Hz", "", 0, 100, 0);
  CParamInfo copy(source);
  EXPECT_NE(copy.GetPositionMapper(), source.GetPositionMapper());
  EXPECT_NE(copy.GetValueToText(), source.GetValueToText());
  // Changes the copy's range but not its cloned mapper: 50 still maps to 50 / 100 and not to 50 /
  // 200.
  copy.SetMaxValue(200);
  EXPECT_DOUBLE_EQ(copy.GetMaxValue(), 200);
  // The clone keeps the range it was made with.
  EXPECT_DOUBLE_EQ(copy.GetPositionMapper()->ValueToPosition(50), 0.5);
  // The source still follows its own range.
  source.SetMaxValue(50);
  EXPECT_DOUBLE_EQ(source.GetPositionMapper()->ValueToPosition(50), 1);
}

TEST(ParamInfo, CopyHasNoListenersAndOwnTexts)
{
  // The second argument is the value of the first entry, so 0 is "Off" and 1 is "On".
  CParamInfo source(Integer, "Mode", "", "switch", 0, 1, 0, new CEnumToText("Off;On", 0));
  CCountingListener sourceListener(source.GetChangedEvents());
  CParamInfo copy(source);
  copy.SetName("Other");
  EXPECT_EQ(sourceListener.count, 0);
  EXPECT_STREQ(source.GetName(), "Mode");
  EXPECT_STREQ(copy.GetComment(), "switch");
  EXPECT_EQ(Text(*copy.GetValueToText(), 1), "On");
}

TEST(ParamInfo, SetFromInterfaceCopiesEverythingOnce)
{
  // Entries start at 1 here, so the value 3 picks "C".
  CParamInfo source(Integer, "Mode", "u", "c", 1, 3, 2, new CEnumToText("A;B;C", 1),
                    new CLogPositionMapper(Integer, 1, 3));
  CParamInfo target;
  CCountingListener listener(target.GetChangedEvents());
  target.SetFromInterface(source);
  EXPECT_EQ(listener.count, 1);
  EXPECT_EQ(target.GetType(), Integer);
  EXPECT_STREQ(target.GetName(), "Mode");
  EXPECT_STREQ(target.GetUnit(), "u");
  EXPECT_STREQ(target.GetComment(), "c");
  EXPECT_DOUBLE_EQ(target.GetMinValue(), 1);
  EXPECT_DOUBLE_EQ(target.GetMaxValue(), 3);
  EXPECT_DOUBLE_EQ(target.GetDefaultValue(), 2);
  EXPECT_EQ(Text(*target.GetValueToText(), 3), "C");
  EXPECT_NE(target.GetPositionMapper(), source.GetPositionMapper());
  EXPECT_DOUBLE_EQ(target.GetPositionMapper()->ValueToPosition(3), 1);
}

TEST(ParamInfo, ReplacingAConverterDestroysOnlyAnOwnedOther)
{
  int destroyed = 0;
  {
    CParamInfo info(Real, "x");
    auto* owned = new CTrackedConverter(&destroyed);
    info.SetValueToText(owned, true);
    // Passing the converter already in place must not delete it, or the description would keep a
    // dangling pointer.
    info.SetValueToText(owned, true);  // the same one stays alive
    EXPECT_EQ(destroyed, 0);
    // Locals are destroyed in reverse order, so this goes before info, which by then holds another
    // converter.
    CTrackedConverter borrowed(&destroyed);
    info.SetValueToText(&borrowed, false);
    EXPECT_EQ(destroyed, 1);
    info.SetValueToText(new CEnumToText("x", 0), true);  // the borrowed one is not deleted
    EXPECT_EQ(destroyed, 1);
  }
  EXPECT_EQ(destroyed, 2);  // `borrowed` itself at the end of its scope
}

TEST(ParamInfo, AssignmentGoesThroughSetFromInterface)
{
  CParamInfo a(Real, "a", "Hz", "", 0, 1, 0);
  CParamInfo b(Boolean, "b", "", "", 0, 1, 1);
  // The listener belongs to the target and survives the assignment, which reports all the changes
  // as one event.
  CCountingListener listener(a.GetChangedEvents());
  a = b;
  EXPECT_EQ(listener.count, 1);
  EXPECT_STREQ(a.GetName(), "b");
  EXPECT_EQ(a.GetType(), Boolean);
}

}  // namespace

namespace {

TEST(ParamInfo, NullConverterOrMapperFallsBackToTheBuiltInOnes)
{
  // The logarithmic mapper would place 5 at about 0.7. The 0.5 below shows that a null brings back
  // the linear one over the description's own range of 0 to 10.
  CParamInfo info(Integer, "n", "", "", 0, 10, 0, nullptr, new CLogPositionMapper(Integer, 1, 10));
  CCountingListener listener(info.GetChangedEvents());
  info.SetValueToText(nullptr, false);
  ASSERT_NE(info.GetValueToText(), nullptr);
  EXPECT_EQ(Text(*info.GetValueToText(), 2.6), "3");
  info.SetPositionMapper(nullptr, true);
  ASSERT_NE(info.GetPositionMapper(), nullptr);
  EXPECT_DOUBLE_EQ(info.GetPositionMapper()->ValueToPosition(5), 0.5);
  EXPECT_EQ(listener.count, 2);
}

}  // namespace

namespace {

TEST(ParamInfo, TablesListDescriptionsAsRows)
{
  static CParamInfo const table[] = {
      {Real, "Gain", "dB", "Pre-gain", -24, 24, 0},
      {Boolean, "Bypass", "", "", 0, 1, 0, new CEnumToText("Off;On", 0)},
      {Real, "Frequency", "Hz", "", 20, 22000, 1000, nullptr, new CLogPositionMapper()},
  };
  EXPECT_STREQ(table[0].GetComment(), "Pre-gain");
  EXPECT_EQ(Text(*table[1].GetValueToText(), 1), "On");
  // The mapper takes nothing from its row. Its own default range starts at 20, which matches the
  // minimum given there.
  EXPECT_NEAR(table[2].GetPositionMapper()->PositionToValue(0), 20, 1e-9);
}

}  // namespace
