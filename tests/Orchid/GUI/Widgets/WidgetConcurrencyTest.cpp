/*
 * Checks that SetVisible called on a worker thread changes the widget's flag at once, while the
 * window follows when the GUI thread pumps its messages.
 */
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <gtest/gtest.h>

#include <thread>

namespace Orchid {
namespace GUI {
namespace {

TEST(WidgetConcurrency, HidingFromAnotherThreadTakesEffectOnTheGUIThread)
{
  Testing::CHostWindow host;
  Testing::CTestWidget widget;
  ASSERT_TRUE(widget.Create(host.GetWidget()));
  ASSERT_TRUE(widget.IsVisible());
  std::thread worker([&widget] { widget.SetVisible(false); });
  // Joining first means the call has finished, so the checks do not race with it.
  worker.join();
  EXPECT_FALSE(widget.GetVisible());
  EXPECT_TRUE(widget.IsVisible()) << "the window changes only when the GUI thread runs the command";
  Testing::PumpMessages();
  EXPECT_FALSE(widget.IsVisible());

  std::thread shower([&widget] { widget.SetVisible(true); });
  shower.join();
  Testing::PumpMessages();
  EXPECT_TRUE(widget.IsVisible());
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
