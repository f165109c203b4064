/*
 * Tests wrappers that present a getter and setter pair of an ordinary object as a double or string
 * value with change and capture events. Reads go to the getter, and writes are converted to the
 * type the setter takes. Events come from one of two places: from the object's own providers if
 * these are passed in, otherwise from the wrapper itself. Once disconnected, or without an object,
 * a wrapper reads as the default of its description. CTarget records what reaches the object and
 * SEvents what the wrapper's listeners hear, so comparing the two shows who fired.
 */
#include "Orchid/SkinEngine/Model/Properties/CaptureValueSubStructWrapper.h"
#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"

#include "Orchid/CoreUtilities/2DPoint.h"
#include "Orchid/DataModel/Objects/ParamKind.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>

namespace D = Orchid::DataModel;
namespace O = Orchid::DataModel::Objects;
using Orchid::Core::C2DSize;
using Orchid::Core::CEventProvider;
using Orchid::Core::ICommand;

namespace {

// The fixed underlying type lets the enumeration hold every int. The write tests need this,
// because they store INT_MIN and INT_MAX through SetAlign.
enum EAlign : int
{
  kLeft = 0,
  kCentre = 1,
  kRight = 2,
};

// An object with properties of every kind, its three event sources, and a record of calls.
class CTarget
{
public:
  bool IsPushed() const { return pushed; }
  void SetPushed(bool value) { pushed = value; }
  int GetCount() const { return count; }
  void SetCount(int value) { count = value; }
  float GetOpacity() const { return opacity; }
  void SetOpacity(float value) { opacity = value; }
  EAlign GetAlign() const { return align; }
  // Takes an int although the getter returns the enumeration, so a wrapper has to cope with a pair
  // whose types differ.
  void SetAlign(int value) { align = static_cast<EAlign>(value); }
  const char* GetTitle() const { return title; }
  // Keeps the pointer only, so the text has to live as long as it is in use here.
  void SetTitle(const char* value) { title = value; }
  C2DSize GetSize() const { return size; }
  void SetSize(const C2DSize& value)
  {
    size = value;
    ++sizeWrites;
  }

  // Keeps the zoom in 0 … 4 and says so only when it changed.
  double GetZoom() const { return zoom; }
  void SetZoom(double value)
  {
    const double kept = value < 0 ? 0 : value > 4 ? 4 : value;
    if (kept != zoom) {
      // Stored before the notification, so a listener that reads the zoom sees the new value. From
      // 1, writing 9 stores 4 and notifies; writing 9 again changes nothing and stays silent.
      zoom = kept;
      changed.Notify();
    }
  }

  void BeginEdit()
  {
    // Counted even when no event follows, so a test can tell a forwarded call from a reported
    // gesture.
    ++begins;
    if (gestureEventsFire)
      beginEvents.Notify();
  }
  void EndEdit()
  {
    ++ends;
    if (gestureEventsFire)
      endEvents.Notify();
  }

  bool pushed = false;
  int count = 0;
  float opacity = 1.0f;
  EAlign align = kLeft;
  const char* title = "title";
  C2DSize size{10, 20};
  int sizeWrites = 0;
  double zoom = 1.0;
  int begins = 0;
  int ends = 0;
  // False imitates an object that receives the gesture calls but does not report them.
  bool gestureEventsFire = true;
  CEventProvider changed;
  CEventProvider beginEvents;
  CEventProvider endEvents;
};

class CCounter : public ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

// Counts the three events of a wrapper.
struct SEvents
{
  // The constructor is a template so that numeric and string wrappers can be counted alike.
  template <class W>
  explicit SEvents(W& wrapper)
  {
    // The wrapper is given the addresses of these members. The object must therefore stay in place
    // and be alive whenever the wrapper fires.
    wrapper.GetValueChangedEvents()->AddListener(&changed);
    wrapper.GetBeginCaptureEvents()->AddListener(&begun);
    wrapper.GetEndCaptureEvents()->AddListener(&ended);
  }
  CCounter changed;
  CCounter begun;
  CCounter ended;
};

// The range matches the limits of CTarget's zoom. The default of 0.5 differs from the initial zoom
// of 1, so a read shows whether it came from the description or from the target.
O::CParamInfo Description(double defaultValue = 0.5)
{
  return O::CParamInfo(O::Real, "Zoom", "x", nullptr, 0.0, 4.0, defaultValue);
}

using Param = D::TICaptureObjectWrapper<double, O::IConstParamInfo>;
using ConstParam = D::TIConstCaptureObjectWrapper<double, O::IConstParamInfo>;
using Text = D::TICaptureObjectWrapper<char const*, O::IConstStringInfo>;

class CaptureValueWrapperTest : public ::testing::Test
{
protected:
  // Passes neither gesture members nor event sources, so the wrapper has to produce its events
  // itself. The description is a temporary that is gone after the statement, which works only
  // because the wrapper keeps a copy.
  std::unique_ptr<Param> Wrap(double (CTarget::*get)() const, void (CTarget::*set)(double))
  {
    return std::unique_ptr<Param>(D::NewCaptureValueWrapper(&target, Description(), get, set));
  }

  CTarget target;
};

TEST_F(CaptureValueWrapperTest, ReadsEveryKindAsDoubleAtEveryRead)
{
  const O::CParamInfo description = Description();
  std::unique_ptr<ConstParam> pushed(D::NewConstCaptureValueWrapper(&target, description, &CTarget::IsPushed));
  std::unique_ptr<ConstParam> count(D::NewConstCaptureValueWrapper(&target, description, &CTarget::GetCount));
  std::unique_ptr<ConstParam> opacity(D::NewConstCaptureValueWrapper(&target, description, &CTarget::GetOpacity));
  std::unique_ptr<ConstParam> align(D::NewConstCaptureValueWrapper(&target, description, &CTarget::GetAlign));

  target.pushed = true;
  target.count = -7;
  target.opacity = 0.1f;
  target.align = kRight;
  EXPECT_EQ(1.0, pushed->GetValue());
  EXPECT_EQ(-7.0, count->GetValue());
  // Widening 0.1f to double is exact, but the result is not the double 0.1, so the expected value
  // has to start from the float too.
  EXPECT_EQ(static_cast<double>(0.1f), opacity->GetValue());
  EXPECT_EQ(2.0, align->GetValue());

  // No value is cached.
  target.pushed = false;
  target.count = INT_MIN;
  EXPECT_EQ(0.0, pushed->GetValue());
  EXPECT_EQ(static_cast<double>(INT_MIN), count->GetValue());
}

// A written double with the results expected from an int or enumeration setter and from a bool
// setter.
struct SWriteCase
{
  double written;
  int asInt;
  bool asBool;
};

const SWriteCase kWrites[] = {
    {2.9, 2, true},        {-2.9, -2, true},       {0.5, 0, true},
    {-0.0, 0, false},      {0.0, 0, false},        {std::nan(""), INT_MIN, true},
    {1e10, INT_MAX, true}, {-1e10, INT_MIN, true}, {std::numeric_limits<double>::infinity(), INT_MAX, true},
};

TEST_F(CaptureValueWrapperTest, WritesConvertToTheSetterType)
{
  const O::CParamInfo description = Description();
  std::unique_ptr<Param> count(D::NewCaptureValueWrapper(&target, description, &CTarget::GetCount, &CTarget::SetCount));
  std::unique_ptr<Param> pushed(
      D::NewCaptureValueWrapper(&target, description, &CTarget::IsPushed, &CTarget::SetPushed));
  std::unique_ptr<Param> align(D::NewCaptureValueWrapper(&target, description, &CTarget::GetAlign, &CTarget::SetAlign));
  for (const SWriteCase& c : kWrites) {
    SCOPED_TRACE(c.written);
    count->SetValue(c.written);
    EXPECT_EQ(c.asInt, target.count);
    pushed->SetValue(c.written);
    EXPECT_EQ(c.asBool, target.pushed);
    align->SetValue(c.written);
    EXPECT_EQ(c.asInt, static_cast<int>(target.align));
  }
  pushed->SetValue(1.0);
  EXPECT_EQ(1.0, pushed->GetValue());

  // A float keeps the float nearest to the value, and reads back as that float exactly.
  std::unique_ptr<Param> opacity(
      D::NewCaptureValueWrapper(&target, description, &CTarget::GetOpacity, &CTarget::SetOpacity));
  opacity->SetValue(0.1);
  EXPECT_EQ(0.1f, target.opacity);
  EXPECT_EQ(static_cast<double>(0.1f), opacity->GetValue());
  EXPECT_NE(0.1, opacity->GetValue());
}

TEST_F(CaptureValueWrapperTest, WithoutSourceEveryWriteFiresOnce)
{
  std::unique_ptr<Param> zoom = Wrap(&CTarget::GetZoom, &CTarget::SetZoom);
  SEvents events(*zoom);
  zoom->SetValue(2.0);
  zoom->SetValue(2.0);  // unchanged
  zoom->SetValue(9.0);  // clamped by the target
  // Three writes give three events, although the zoom changed only twice, from 1 to 2 and from 2
  // to 4. Without a change source the wrapper does not compare values.
  EXPECT_EQ(3, events.changed.count);
  EXPECT_EQ(4.0, zoom->GetValue());
}

TEST_F(CaptureValueWrapperTest, WithSourceOnlyTheTargetSaysWhenItChanged)
{
  // The two null pointers take the places of the gesture members; the last argument is the change
  // source.
  std::unique_ptr<Param> zoom(D::NewCaptureValueWrapper(&target, Description(), &CTarget::GetZoom, &CTarget::SetZoom,
                                                        nullptr, nullptr, &target.changed));
  SEvents events(*zoom);
  zoom->SetValue(2.0);
  zoom->SetValue(2.0);
  // The second write leaves the zoom at 2, so the target stays silent, and the wrapper adds no
  // event of its own.
  EXPECT_EQ(1, events.changed.count);
  // A notification without any write before it is passed on as well.
  target.changed.Notify();
  EXPECT_EQ(2, events.changed.count);
}

TEST_F(CaptureValueWrapperTest, GesturesWithoutSourcesAreCountedByTheWrapper)
{
  std::unique_ptr<Param> zoom(D::NewCaptureValueWrapper(&target, Description(), &CTarget::GetZoom, &CTarget::SetZoom,
                                                        &CTarget::BeginEdit, &CTarget::EndEdit));
  SEvents events(*zoom);
  // The target hears every call; the wrapper's events follow its own flag.
  zoom->EndCapture();
  EXPECT_EQ(1, target.ends);
  EXPECT_EQ(0, events.ended.count);
  EXPECT_FALSE(zoom->IsCaptured());

  zoom->BeginCapture();
  zoom->BeginCapture();
  EXPECT_TRUE(zoom->IsCaptured());
  // The second begin still goes to the target, but the flag is already set, so the wrapper reports
  // nothing new.
  EXPECT_EQ(1, events.begun.count);
  EXPECT_EQ(2, target.begins);

  zoom->EndCapture();
  // A single end is enough after two begins, because the wrapper keeps a flag and not a depth.
  EXPECT_FALSE(zoom->IsCaptured());
  EXPECT_EQ(1, events.ended.count);
  // One of these is the stray end from the start of the test.
  EXPECT_EQ(2, target.ends);

  // Without gesture members only the flag and the events move.
  std::unique_ptr<Param> plain = Wrap(&CTarget::GetZoom, &CTarget::SetZoom);
  SEvents plainEvents(*plain);
  plain->BeginCapture();
  EXPECT_TRUE(plain->IsCaptured());
  EXPECT_EQ(1, plainEvents.begun.count);
  // Still the 2 from above: plain was given no begin member to call.
  EXPECT_EQ(2, target.begins);
}

TEST_F(CaptureValueWrapperTest, GesturesWithSourcesFollowTheTarget)
{
  std::unique_ptr<Param> zoom(D::NewCaptureValueWrapper(&target, Description(), &CTarget::GetZoom, &CTarget::SetZoom,
                                                        &CTarget::BeginEdit, &CTarget::EndEdit, nullptr,
                                                        &target.beginEvents, &target.endEvents));
  SEvents events(*zoom);

  // The member is called; the flag and the event wait for the source.
  target.gestureEventsFire = false;
  zoom->BeginCapture();
  EXPECT_EQ(1, target.begins);
  EXPECT_FALSE(zoom->IsCaptured());
  EXPECT_EQ(0, events.begun.count);

  target.gestureEventsFire = true;
  zoom->BeginCapture();
  EXPECT_TRUE(zoom->IsCaptured());
  EXPECT_EQ(1, events.begun.count);
  // A source that fires twice fires the wrapper twice.
  target.beginEvents.Notify();
  EXPECT_EQ(2, events.begun.count);

  zoom->EndCapture();
  EXPECT_FALSE(zoom->IsCaptured());
  EXPECT_EQ(1, events.ended.count);
  // With a source, an end is passed on even when the flag is already clear. Without one, the stray
  // end in the preceding test fired nothing.
  target.endEvents.Notify();
  EXPECT_EQ(2, events.ended.count);
}

TEST_F(CaptureValueWrapperTest, DisconnectLeavesAValueOfTheDefault)
{
  // The default of 0.75 lies apart from the zoom of 1, so the read after Disconnect cannot be
  // mistaken for the target's value.
  std::unique_ptr<Param> zoom(D::NewCaptureValueWrapper(&target, Description(0.75), &CTarget::GetZoom,
                                                        &CTarget::SetZoom, &CTarget::BeginEdit, &CTarget::EndEdit,
                                                        &target.changed, &target.beginEvents, &target.endEvents));
  SEvents events(*zoom);
  EXPECT_EQ(1, target.changed.CountListeners());
  zoom->BeginCapture();
  ASSERT_TRUE(zoom->IsCaptured());

  // Called in the middle of a capture: the flag is cleared, and the listener on each of the three
  // sources is removed.
  zoom->Disconnect();
  EXPECT_FALSE(zoom->IsCaptured());
  EXPECT_EQ(0, target.changed.CountListeners());
  EXPECT_EQ(0, target.beginEvents.CountListeners());
  EXPECT_EQ(0, target.endEvents.CountListeners());
  EXPECT_EQ(0.75, zoom->GetValue());

  // Taken as the base for what follows, so the checks do not depend on how many events came
  // before.
  const int changes = events.changed.count;
  zoom->SetValue(3.0);
  // The written 3 does not reach the target. The wrapper still fires once for the write, as it no
  // longer has a source to wait for.
  EXPECT_EQ(1.0, target.zoom);
  EXPECT_EQ(changes + 1, events.changed.count);
  target.changed.Notify();
  EXPECT_EQ(changes + 1, events.changed.count);

  // A gesture only moves the flag and fires the wrapper's own events.
  const int begins = target.begins;
  zoom->BeginCapture();
  EXPECT_EQ(begins, target.begins);
  EXPECT_TRUE(zoom->IsCaptured());

  zoom->Disconnect();
  // A second Disconnect does no harm, and the 3 written in between has not become the value.
  EXPECT_EQ(0.75, zoom->GetValue());
}

TEST_F(CaptureValueWrapperTest, DeletingAConnectedWrapperRemovesItsListeners)
{
  std::unique_ptr<Param> zoom(D::NewCaptureValueWrapper(&target, Description(), &CTarget::GetZoom, &CTarget::SetZoom,
                                                        &CTarget::BeginEdit, &CTarget::EndEdit, &target.changed,
                                                        &target.beginEvents, &target.endEvents));
  EXPECT_EQ(1, target.beginEvents.CountListeners());
  // Destroys the wrapper while it is still connected, so its destructor has to take the listeners
  // off the target, which lives on.
  zoom.reset();
  EXPECT_EQ(0, target.changed.CountListeners());
  EXPECT_EQ(0, target.beginEvents.CountListeners());
  EXPECT_EQ(0, target.endEvents.CountListeners());
  // A listener left behind would be called here after its deletion.
  target.changed.Notify();
}

TEST_F(CaptureValueWrapperTest, KeepsItsOwnCopyOfTheDescription)
{
  // Declared outside the block, so the wrapper outlives the description it was created from.
  std::unique_ptr<Param> zoom;
  {
    O::CParamInfo description(O::Integer, "Count", "n", nullptr, -3.0, 9.0, 1.0);
    zoom.reset(D::NewCaptureValueWrapper(&target, description, &CTarget::GetCount, &CTarget::SetCount));
    // The wrapper must show neither this new name nor any effect of the description's destruction
    // at the end of the block.
    description.SetName("changed afterwards");
  }
  const O::IConstParamInfo* info = zoom->GetInfo();
  ASSERT_NE(nullptr, info);
  EXPECT_STREQ("Count", info->GetName());
  EXPECT_STREQ("n", info->GetUnit());
  EXPECT_EQ(O::Integer, info->GetType());
  EXPECT_EQ(-3.0, info->GetMinValue());
  EXPECT_EQ(9.0, info->GetMaxValue());
  EXPECT_EQ(1.0, info->GetDefaultValue());
  // The const and the non-const access return the same object.
  EXPECT_EQ(info, static_cast<const Param&>(*zoom).GetInfo());
}

TEST_F(CaptureValueWrapperTest, StringWrappersPassTheTextThrough)
{
  O::CStringInfo description;
  description.SetName("Title");
  description.SetDefaultValue("untitled");
  std::unique_ptr<Text> title(D::NewCaptureValueWrapper(&target, description, &CTarget::GetTitle, &CTarget::SetTitle));
  SEvents events(*title);
  // Compares pointers, not characters: the wrapper hands on the target's pointer without copying
  // the text.
  EXPECT_EQ(target.title, title->GetValue());

  // Static, because the target stores only the pointer.
  static const char kNew[] = "new";
  title->SetValue(kNew);
  EXPECT_EQ(kNew, target.title);
  EXPECT_EQ(kNew, title->GetValue());
  EXPECT_EQ(1, events.changed.count);
  EXPECT_STREQ("Title", title->GetInfo()->GetName());

  title->Disconnect();
  // Compared as text, since the default comes from the description and not from the target.
  EXPECT_STREQ("untitled", title->GetValue());

  std::unique_ptr<D::TIConstCaptureObjectWrapper<char const*, O::IConstStringInfo>> readOnly(
      D::NewConstCaptureValueWrapper(&target, description, &CTarget::GetTitle));
  // Disconnecting title left the target untouched, so a new wrapper still finds the last text
  // written.
  EXPECT_EQ(kNew, readOnly->GetValue());
}

TEST_F(CaptureValueWrapperTest, SubStructWrapperWritesTheWholeStructureBack)
{
  // Both wrappers work on one size. Each reads the whole structure, replaces its own member and
  // writes everything back through SetSize.
  std::unique_ptr<Param> width(D::NewCaptureValueSubStructWrapper(
      &target, Description(), &CTarget::GetSize, &CTarget::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth));
  std::unique_ptr<Param> height(D::NewCaptureValueSubStructWrapper(
      &target, Description(), &CTarget::GetSize, &CTarget::SetSize, &C2DSize::GetHeight, &C2DSize::SetHeight));
  SEvents events(*width);
  EXPECT_EQ(10.0, width->GetValue());
  EXPECT_EQ(20.0, height->GetValue());

  width->SetValue(120.7);
  // 120.7 is cut to 120. The height comes back unchanged, and the structure is written just once.
  EXPECT_EQ(120, target.size.width);
  EXPECT_EQ(20, target.size.height);
  EXPECT_EQ(1, target.sizeWrites);
  EXPECT_EQ(1, events.changed.count);
  EXPECT_EQ(120.0, width->GetValue());

  height->SetValue(-5.5);
  // The width written through the other wrapper survives, so the structure is read afresh for each
  // write. A copy from creation time would have brought back the 10.
  EXPECT_EQ(120, target.size.width);
  EXPECT_EQ(-5, target.size.height);

  width->Disconnect();
  width->SetValue(1.0);
  EXPECT_EQ(120, target.size.width);
  EXPECT_EQ(0.5, width->GetValue());
}

TEST_F(CaptureValueWrapperTest, AWrapperWithoutTargetReadsTheDefault)
{
  // The cast gives the null pointer the target's type, which a bare nullptr would not carry.
  std::unique_ptr<Param> orphan(D::NewCaptureValueWrapper(static_cast<CTarget*>(nullptr), Description(0.25),
                                                          &CTarget::GetZoom, &CTarget::SetZoom));
  SEvents events(*orphan);
  EXPECT_EQ(0.25, orphan->GetValue());
  orphan->SetValue(2.0);
  // The write has nowhere to go but still fires, just as it does after Disconnect, and the default
  // remains the value.
  EXPECT_EQ(1, events.changed.count);
  EXPECT_EQ(0.25, orphan->GetValue());
}

}  // namespace
