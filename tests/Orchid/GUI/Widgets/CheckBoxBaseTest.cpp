/*
 * Drives native check boxes and push buttons with simulated mouse and keyboard input, and compares
 * the wrapper's state with the styles, caption and font of the real window. A click travels from
 * the pumped messages to the button's own events handler and then to the registered listeners, and
 * the tests count both. They also cover what is kept when a property is set before the window
 * exists.
 */
#include "Orchid/GUI/Widgets/Button.h"
#include "Orchid/GUI/Widgets/CheckBoxBase.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/TestWidgets.h"

#include "win32/Controls.h"

#include <gtest/gtest.h>

namespace Orchid {
namespace GUI {
namespace Widgets {
namespace {

using Testing::CCountingCommand;
using Testing::CHostWindow;
using Testing::PumpMessages;

// Acts as its own events handler, so the order of handler and listeners can be observed from one
// object.
class CCountingCheckBox : public CCheckBoxBase, public IButtonEventsHandler
{
public:
  IButtonEventsHandler* GetEventsHandler() override { return this; }
  void OnButtonClicked() override { ++handled; }
  int handled = 0;
};

// In screen coordinates, which the simulated clicks take as they are.
POINT CentreOf(IWidget& widget)
{
  RECT rect;
  GetWindowRect(widget.GetHandle(), &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

DWORD StyleOf(IWidget& widget) { return static_cast<DWORD>(GetWindowLongA(widget.GetHandle(), GWL_STYLE)); }

class NativeButtonsTest : public Testing::CHostWindowTest
{
protected:
  void SetUp() override { CHostWindowTest::SetUp(); }
};

TEST_F(NativeButtonsTest, CheckBoxClickTogglesAndNotifiesHandlerThenListeners)
{
  CCountingCheckBox box;
  box.SetText("Bypass");
  box.SetPosition(Core::C2DPoint(10, 10));
  box.SetSize(Core::C2DSize(80, 20));
  ASSERT_TRUE(box.Create(host.GetWidget()));
  char caption[16] = {};
  GetWindowTextA(box.GetHandle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Bypass");
  // Equality over the whole low word also shows that no extra button style, such as push-like, is
  // set by default.
  EXPECT_EQ(StyleOf(box) & 0xFFFF, BS_AUTOCHECKBOX);
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(box.GetHandle(), WM_GETFONT, 0, 0)),
            GetStockObject(DEFAULT_GUI_FONT));

  int notified = 0;
  // -1 tells a listener that never ran from one that ran before the handler, which would record 0.
  int handledWhenNotified = -1;
  struct COrderCheck : Core::ICommand
  {
    COrderCheck(CCountingCheckBox& b, int& n, int& h) : box(b), count(n), handled(h) {}
    void Execute() override
    {
      ++count;
      handled = box.handled;
    }
    CCountingCheckBox& box;
    int& count;
    int& handled;
  } listener(box, notified, handledWhenNotified);
  box.GetClickedEvents().AddListener(&listener);

  POINT at = CentreOf(box);
  PlatformMouseClick(PlatformLeftButton, at.x, at.y);
  PumpMessages();
  EXPECT_TRUE(box.IsChecked());
  EXPECT_EQ(box.handled, 1);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(handledWhenNotified, 1) << "the handler hears of the click before the listeners";

  // A click by program toggles and notifies like the mouse, and does so before returning, so no
  // pump is needed.
  box.Click();
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(notified, 2);
  box.SetChecked(true);
  EXPECT_TRUE(box.IsChecked());
  EXPECT_EQ(notified, 2) << "setting the check is no click";
  // The listener is declared after the box and so dies first; it is taken off the list before
  // that.
  box.GetClickedEvents().RemoveListener(&listener);
}

TEST_F(NativeButtonsTest, PushLikeBeforeOrAfterCreation)
{
  CCountingCheckBox before;
  before.SetPushLike(true);
  // The style was asked for before there was a window, so creation has to apply it.
  ASSERT_TRUE(before.Create(host.GetWidget()));
  EXPECT_TRUE(StyleOf(before) & BS_PUSHLIKE);

  CCountingCheckBox after;
  ASSERT_TRUE(after.Create(host.GetWidget()));
  EXPECT_FALSE(StyleOf(after) & BS_PUSHLIKE);
  after.SetPushLike(true);
  EXPECT_TRUE(StyleOf(after) & BS_PUSHLIKE);
  after.SetPushLike(false);
  EXPECT_FALSE(StyleOf(after) & BS_PUSHLIKE);

  // Without a window nothing is sent: no check, no crash.
  CCountingCheckBox windowless;
  windowless.SetChecked(true);
  windowless.Click();
  // The check lives in the native window: one set without a window is dropped, not kept for later.
  EXPECT_FALSE(windowless.IsChecked());
  EXPECT_EQ(windowless.handled, 0);
}

TEST_F(NativeButtonsTest, FocusMakesTheButtonDefaultAndReturnClicksIt)
{
  CButton button;
  button.SetText("Ok");
  button.SetPosition(Core::C2DPoint(10, 10));
  ASSERT_TRUE(button.Create(host.GetWidget()));
  RECT rect;
  GetClientRect(button.GetHandle(), &rect);
  // Only a position was given, so 75 x 23 is the button's default size.
  EXPECT_EQ(rect.right, 75);
  EXPECT_EQ(rect.bottom, 23);
  EXPECT_EQ(StyleOf(button) & BS_TYPEMASK, BS_PUSHBUTTON);

  int clicks = 0;
  CCountingCommand counter(clicks);
  button.GetClickedEvents().AddListener(&counter);
  SetFocus(button.GetHandle());
  PumpMessages();
  // The button type is a value within BS_TYPEMASK, not a flag, so it is compared after masking.
  EXPECT_EQ(StyleOf(button) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  // Return clicks the button because it is the default one; Space further down clicks it because
  // it has the focus. Each adds one to the count.
  PlatformKeyPress(VK_RETURN);
  PumpMessages();
  EXPECT_EQ(clicks, 1);

  POINT at = CentreOf(button);
  PlatformMouseClick(PlatformLeftButton, at.x, at.y);
  PumpMessages();
  EXPECT_EQ(clicks, 2);
  PlatformKeyPress(VK_SPACE);
  PumpMessages();
  EXPECT_EQ(clicks, 3);

  // The focus has not moved, yet the default look can still be taken away by program.
  button.SetDefault(false);
  EXPECT_EQ(StyleOf(button) & BS_TYPEMASK, BS_PUSHBUTTON);
  button.SetText("Cancel");
  char caption[16] = {};
  GetWindowTextA(button.GetHandle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Cancel");
  button.GetClickedEvents().RemoveListener(&counter);
}

}  // namespace
}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
