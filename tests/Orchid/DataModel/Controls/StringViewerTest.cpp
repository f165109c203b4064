/*
 * Checks that a viewer mirrors the text of its connected string object and that a control also
 * passes writes and gestures on to it. A spy object logs each write and gesture call before the
 * base class carries it out, while listeners count the events on the other side. Spies are
 * declared before the viewer or control and listeners after it, so the listeners go first and the
 * string objects last.
 */
#include "Orchid/DataModel/Controls/StringViewer.h"
#include "Orchid/DataModel/Objects/CaptureString.h"

#include "tests/Orchid/DataModel/Objects/CountingListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::DataModel::Controls::CStringControl;
using Orchid::DataModel::Controls::CStringViewer;

namespace {

// A string object that records what it is asked to do.
struct CSpyString : CCaptureString
{
  // The qualified call bypasses the override, so the starting text is not logged and writes holds
  // just what the test causes.
  explicit CSpyString(char const* text) { CCaptureString::SetValue(text); }
  void SetValue(char const* text) override
  {
    writes.push_back(text);
    CCaptureString::SetValue(text);
  }
  void BeginCapture() override
  {
    calls.push_back("begin");
    CCaptureString::BeginCapture();
  }
  void EndCapture() override
  {
    calls.push_back("end");
    CCaptureString::EndCapture();
  }
  std::vector<std::string> writes;
  std::vector<std::string> calls;
};

TEST(StringViewer, RelaysTextAndChanges)
{
  CSpyString text("left");
  text.info.SetDefaultValue("centre");
  CStringViewer viewer(text);
  EXPECT_STREQ("left", viewer.GetValue());
  EXPECT_STREQ("centre", viewer.GetInfo()->GetDefaultValue());
  CCountingListener changed(viewer.GetValueChangedEvents());
  text.SetValue("right");
  EXPECT_STREQ("right", viewer.GetValue());
  EXPECT_EQ(1, changed.count);
  text.BeginCapture();
  EXPECT_FALSE(viewer.IsCaptured());  // a plain viewer has no gesture of its own
  text.EndCapture();
}

TEST(StringViewer, ConnectNotifiesOnlyForAnotherText)
{
  const struct
  {
    char const* what;
    char const* newText;
    int events;
  } cases[] = {{"same text", "abc", 0}, {"other text", "xyz", 1}};
  for (auto const& c : cases) {
    CSpyString first("abc");
    CSpyString second(c.newText);
    CStringViewer viewer(first);
    CCountingListener changed(viewer.GetValueChangedEvents());
    viewer.Connect(&second);
    EXPECT_EQ(c.events, changed.count) << c.what;
    EXPECT_STREQ(c.newText, viewer.GetValue()) << c.what;
    // The object left behind must no longer reach the viewer: the count stays at 0 or 1 here, and
    // the write to the second object takes it to 1 or 2.
    first.SetValue("old object");
    EXPECT_EQ(c.events, changed.count) << c.what;
    second.SetValue("new object");
    EXPECT_EQ(c.events + 1, changed.count) << c.what;
  }
}

TEST(StringControl, SetValueForwardsEvenTheSameText)
{
  CSpyString text("abc");
  CStringControl control(&text);
  control.SetValue("abc");
  control.SetValue("def");
  EXPECT_EQ((std::vector<std::string>{"abc", "def"}), text.writes);  // the first one changes nothing
  EXPECT_STREQ("def", control.GetValue());
}

TEST(StringControl, GestureIsIdempotentAndReachesTheObjectLast)
{
  CSpyString text("abc");
  CStringControl control(&text);
  std::vector<std::string> order;
  // Logs how many calls the object has had when the control announces the gesture; 0 shows that
  // the event comes before BeginCapture is passed on.
  CCountingListener begun(control.GetBeginCaptureEvents(),
                          [&] { order.push_back("control begin, object calls " + std::to_string(text.calls.size())); });
  // No gesture is open yet, so this end must not reach the object, or calls would start with an
  // extra "end".
  control.EndCapture();
  control.BeginCapture();
  control.BeginCapture();
  EXPECT_TRUE(control.IsCaptured());
  EXPECT_TRUE(text.IsCaptured());
  control.EndCapture();
  control.EndCapture();
  EXPECT_FALSE(control.IsCaptured());
  EXPECT_EQ((std::vector<std::string>{"begin", "end"}), text.calls);
  EXPECT_EQ((std::vector<std::string>{"control begin, object calls 0"}), order);
}

TEST(StringControl, ConnectWritesToTheNewObject)
{
  CSpyString first("abc");
  CSpyString second("xyz");
  CStringControl control(&first);
  control.Connect(&second);
  // The cast gives the null pointer a type, which settles the Connect overload. Such a null must
  // leave the second object as the target of writes.
  control.Connect(static_cast<Orchid::DataModel::TICaptureObject<char const*, IConstStringInfo>*>(nullptr));
  EXPECT_EQ(&second, control.GetWritableObject());
  control.SetValue("new");
  EXPECT_STREQ("new", second.GetValue());
  EXPECT_STREQ("abc", first.GetValue());
}

}  // namespace
