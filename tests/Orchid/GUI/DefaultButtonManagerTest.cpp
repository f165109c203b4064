/*
 * Checks how the default flag moves between buttons and how the manager follows their focus. Both
 * fake buttons append to one log, so a single string shows who was told what, and in which order.
 * The manager lives in an inner block, which lets the test look at the buttons' listener counts
 * after it is destroyed.
 */
#include "Orchid/GUI/DefaultButtonManager.h"

#include "Orchid/GUI/IButton.h"
#include "tests/Orchid/GUI/FakeObject.h"

#include <gtest/gtest.h>

#include <string>

namespace Orchid {
namespace GUI {
namespace {

// Writes "name+" and "name-" into a shared log for SetDefault(true) and SetDefault(false).
class CLoggingButton : public Testing::CFakeObject, public IButton
{
public:
  CLoggingButton(char const* name, std::string& log) : m_name(name), m_log(log) {}
  void SetDefault(bool isDefault) override { m_log += m_name + (isDefault ? "+ " : "- "); }
  void Click() override {}

private:
  std::string m_name;
  // Held by reference, so the log must outlive the button.
  std::string& m_log;
};

TEST(DefaultButtonManager, MovesTheDefaultFlagAndFollowsFocus)
{
  std::string log;
  CLoggingButton ok("ok", log), cancel("cancel", log);
  {
    CDefaultButtonManager manager;
    EXPECT_EQ(nullptr, manager.GetDefaultButton());

    manager.SetDefaultButton(&ok);
    manager.SetDefaultButton(&cancel);
    // The old default is cleared before the new one is set, so two buttons never carry the flag
    // together.
    EXPECT_EQ("ok+ ok- cancel+ ", log);
    EXPECT_EQ(&cancel, manager.GetDefaultButton());

    log.clear();
    manager.SetDefaultButton(&cancel);
    EXPECT_EQ("cancel- cancel+ ", log) << "the current default is reset and set again";

    log.clear();
    ok.SetFocus(true);
    EXPECT_EQ("cancel- ok+ ", log) << "a registered button becomes the default when its focus changes";
    EXPECT_EQ(&ok, manager.GetDefaultButton());
    EXPECT_EQ(1, ok.CountFocusListeners()) << "registering twice listens once";

    log.clear();
    manager.SetDefaultButton(nullptr);
    // Passing null forgets the default without telling the old button: no "ok- " is logged.
    EXPECT_EQ("", log);
    EXPECT_EQ(nullptr, manager.GetDefaultButton());
  }
  EXPECT_EQ(0, ok.CountFocusListeners());
  EXPECT_EQ(0, cancel.CountFocusListeners());
  log.clear();
  ok.SetFocus(false);
  EXPECT_EQ("", log) << "nothing listens after the manager is gone";
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
