// The shared GUI test support does what widget tests rely on: injected input arrives where and
// as it was sent, and the recording parameter logs gestures and writes in order.
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/InjectedInput.h"
#include "tests/Support/GUI/RecordingParam.h"
#include "tests/Support/GUI/TestWidgets.h"

#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orchid {
namespace GUI {
namespace Testing {
namespace {

// A root light widget over the adapter's whole area holding one recording widget at (20, 10).
class InjectedInputTest : public CHostWindowTest
{
protected:
  void SetUp() override
  {
    CHostWindowTest::SetUp();
    CTestLightWidget* root = new CTestLightWidget(Core::C2DSize(200, 100));
    root->SetHitTestable(false);
    widget = new CRecordingLightWidget("W", log, Core::C2DRectangle(20, 10, 40, 30));
    root->AddChild(widget, 1);
    adapter.reset(new CLightWidgetAdapter(root));
    ASSERT_TRUE(adapter->Create(host.GetWidget()));
    PumpMessages();
    log.clear();
  }
  void TearDown() override
  {
    adapter.reset();
    CHostWindowTest::TearDown();
  }
  // The log without the hover bookkeeping, which depends on where the mouse came from.
  EventLog Presses() const
  {
    EventLog kept;
    for (std::string const& entry : log)
      if (entry.find(" enter") == std::string::npos && entry.find(" move") == std::string::npos &&
          entry.find(" leave") == std::string::npos && entry.find(" focus") == std::string::npos)
        kept.push_back(entry);
    return kept;
  }

  EventLog log;
  CRecordingLightWidget* widget = nullptr;
  std::unique_ptr<CLightWidgetAdapter> adapter;
};

TEST_F(InjectedInputTest, ClicksArriveInTheWidgetsCoordinates)
{
  CInjectedInput input(host.GetHandle());
  input.Click(25, 15);
  EXPECT_EQ(Presses(), (EventLog{"W down 5,5", "W up 5,5", "W click 5,5"}));

  log.clear();
  input.Click(30, 20, PlatformRightButton);
  EXPECT_EQ(Presses(), (EventLog{"W rdown 10,10", "W rup 10,10", "W rclick 10,10"}));
}

TEST_F(InjectedInputTest, ADragMovesInStepsAndReleasesAtItsEnd)
{
  CInjectedInput input(host.GetHandle());
  input.Drag(Core::C2DPoint(30, 20), Core::C2DPoint(30, 40), 2);
  EXPECT_EQ(Presses(), (EventLog{"W down 10,10", "W drag 10,20", "W drag 10,30", "W up 10,30", "W click 10,30"}));
}

TEST_F(InjectedInputTest, DoubleClickWheelAndKeysReachTheFocusedWidget)
{
  CInjectedInput input(host.GetHandle());
  input.DoubleClick(25, 15);
  EXPECT_EQ(Presses(), (EventLog{"W down 5,5", "W up 5,5", "W click 5,5", "W double 5,5", "W up 5,5"}));

  log.clear();
  input.Wheel(25, 15, -2);
  input.PressKey(VK_UP, {VK_CONTROL});
  EXPECT_EQ(Presses(), (EventLog{"W wheel", "W key", "W key", "W keyup", "W keyup"}));
}

TEST(RecordingParam, LogsGesturesAndClampedWritesInOrder)
{
  CRecordingParam param(-1.0, 1.0, 0.0, 0.5);
  EXPECT_TRUE(param.Log().empty()) << "the start value is not a write";
  EXPECT_TRUE(param.IsBalanced());

  param.BeginCapture();
  param.SetValue(0.25);
  param.SetValue(3.0);
  param.SetValue(std::nan(""));
  EXPECT_FALSE(param.IsBalanced()) << "a gesture is open";
  param.EndCapture();
  EXPECT_EQ(param.Joined(), "begin, value 0.25, value 1, ignored nan, end");
  EXPECT_EQ(param.Values(), (std::vector<double>{0.25, 1.0}));
  EXPECT_EQ(param.Begins(), 1);
  EXPECT_EQ(param.Ends(), 1);
  EXPECT_TRUE(param.IsBalanced());

  param.Clear();
  param.EndCapture();
  param.BeginCapture();
  EXPECT_FALSE(param.IsBalanced()) << "an end before its begin";
  param.EndCapture();
}

}  // namespace
}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
