// The About box: its title and skin variables, its size following the skin's, the close box, a
// skin that does not build, and the close action, which closes the box once however often it
// is clicked.
#include "Orchid/DataModel/Objects/ProductInfo.h"
#include "Orchid/GUI/ModalLoop.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "Orchid/SkinEngine/Window/GUISkinAboutDialog.h"
#include "platform/TempFolder.h"
#include "tests/Orchid/SkinEngine/UIElements/TestElements.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/InjectedInput.h"

#include <gtest/gtest.h>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;

class AboutDialogTest : public Orchid::GUI::Testing::CHostWindowTest
{
protected:
  std::string Skin(std::string const& body)
  {
    folder.MakeFile("about.skin", "<SKIN light_mode='false'>" + body + "</SKIN>");
    return folder.Path() + "/about.skin";
  }
  testing_support::TempFolder folder;
};

TEST_F(AboutDialogTest, TitleAndVariablesComeFromTheProductInformation)
{
  CGUISkinAboutDialog dialog(Skin("<MODEL><STRING id='v' default='$SOFTWARE_VERSION$'/>"
                                  "<EXPOSED_OBJECTS object_ids='v'/></MODEL>")
                                 .c_str());
  dialog.GetSkinWindow().SetReportEnabled(false);
  dialog.SetProductInfo(DataModel::Objects::CProductInfo("Halyard", "1.2", "(c)", "EQ"));
  ASSERT_TRUE(dialog.Create(host.GetHandle()));
  EXPECT_STREQ(dialog.GetTitle(), "About Halyard");
  StringObject* version = LookupSkinString("v", dialog.GetSkinWindow().GetSkinUI()->GetSkinModel()->GetObjects());
  ASSERT_NE(version, nullptr);
  EXPECT_STREQ(version->GetValue(), "1.2");
}

TEST_F(AboutDialogTest, AnEmptyProductInformationGivesABareTitleAndEmptyVariables)
{
  CGUISkinAboutDialog dialog(Skin("<MODEL><STRING id='n' default='[$SOFTWARE_NAME$$SOFTWARE_COMMENT$]'/>"
                                  "<EXPOSED_OBJECTS object_ids='n'/></MODEL>")
                                 .c_str());
  dialog.GetSkinWindow().SetReportEnabled(false);
  ASSERT_TRUE(dialog.Create(host.GetHandle()));
  EXPECT_STREQ(dialog.GetTitle(), "About ");
  StringObject* name = LookupSkinString("n", dialog.GetSkinWindow().GetSkinUI()->GetSkinModel()->GetObjects());
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->GetValue(), "[]");
}

// The box's client area is the skin's size, and follows the skin window when it changes.
TEST_F(AboutDialogTest, TheClientAreaFitsTheSkin)
{
  folder.MakeFile("sized.skin", "<SKIN light_mode='false' width='120' height='80'/>");
  CGUISkinAboutDialog dialog((folder.Path() + "/sized.skin").c_str());
  dialog.GetSkinWindow().SetReportEnabled(false);
  ASSERT_TRUE(dialog.Create(host.GetHandle()));
  RECT client{};
  GetClientRect(dialog.GetHandle(), &client);
  EXPECT_EQ(client.right - client.left, 120);
  EXPECT_EQ(client.bottom - client.top, 80);
  dialog.GetSkinWindow().SetSize(Core::C2DSize(150, 60));
  GetClientRect(dialog.GetHandle(), &client);
  EXPECT_EQ(client.right - client.left, 150);
  EXPECT_EQ(client.bottom - client.top, 60);
}

// The close box ends the box and its modal loop, with or without the skin's close action; a
// skin that does not build leaves no box.
TEST_F(AboutDialogTest, TheCloseBoxClosesAndASkinThatFailsLeavesNoBox)
{
  auto dialog = std::make_unique<CGUISkinAboutDialog>(Skin("").c_str());
  dialog->GetSkinWindow().SetReportEnabled(false);
  ASSERT_TRUE(dialog->Create(host.GetHandle()));
  dialog->SetVisible(true);
  PostMessageA(dialog->GetHandle(), WM_CLOSE, 0, 0);
  GUI::RunModalLoop(*dialog);
  EXPECT_FALSE(dialog->HasNativeWindow());
  dialog.reset();

  CGUISkinAboutDialog broken(Skin("<TABLE_ROW/>").c_str());
  broken.GetSkinWindow().SetReportEnabled(false);
  EXPECT_FALSE(broken.Create(host.GetHandle()));
  EXPECT_FALSE(broken.HasNativeWindow());
  Orchid::GUI::Testing::PumpMessages();
}

// Escape closes the box wherever the keyboard focus is in it: on the box, on its skin or on a
// widget of the skin.
TEST_F(AboutDialogTest, EscapeClosesTheBox)
{
  for (int focus = 0; focus < 3; ++focus) {
    SCOPED_TRACE(focus);
    auto dialog = std::make_unique<CGUISkinAboutDialog>(Skin("<TEST_ACTION action='CloseWindow'/>").c_str());
    dialog->GetSkinWindow().GetFactory().GetHandler().SetExtraElements(&TestElements());
    dialog->GetSkinWindow().SetReportEnabled(false);
    ASSERT_TRUE(dialog->Create(host.GetHandle()));
    dialog->SetVisible(true);
    Orchid::GUI::Testing::PumpMessages();
    ASSERT_EQ(dialog->GetSkinWindow().GetSkinData().GetWidgets().size(), 1u);
    HWND const targets[] = {dialog->GetHandle(), dialog->GetSkinWindow().GetHandle(),
                            dialog->GetSkinWindow().GetSkinData().GetWidgets()[0]->GetHandle()};
    ASSERT_NE(targets[focus], nullptr);
    SetFocus(targets[focus]);
    ASSERT_EQ(GetFocus(), targets[focus]);
    Orchid::GUI::Testing::CInjectedInput(targets[focus]).PressKey(VK_ESCAPE);
    Orchid::GUI::Testing::PumpMessages();
    EXPECT_FALSE(dialog->HasNativeWindow());
  }
}

TEST_F(AboutDialogTest, TwoClicksOnTheCloseButtonCloseTheBoxOnce)
{
  auto dialog = std::make_unique<CGUISkinAboutDialog>(Skin("<TEST_ACTION action='CloseWindow'/>").c_str());
  dialog->GetSkinWindow().GetFactory().GetHandler().SetExtraElements(&TestElements());
  dialog->GetSkinWindow().SetReportEnabled(false);
  ASSERT_TRUE(dialog->Create(host.GetHandle()));
  int destroyed = 0;
  Orchid::GUI::Testing::CCountingCommand counter(destroyed);
  dialog->GetDestroyedEvents().AddListener(&counter);
  dialog->SetVisible(true);
  Orchid::GUI::Testing::PumpMessages();

  // Both clicks are queued before the loop runs: the second close arrives after the first one
  // destroyed the box.
  ASSERT_EQ(dialog->GetSkinWindow().GetSkinData().GetWidgets().size(), 1u);
  HWND button = dialog->GetSkinWindow().GetSkinData().GetWidgets()[0]->GetHandle();
  POINT at{10, 10};
  ClientToScreen(button, &at);
  for (int click = 0; click < 2; ++click) {
    PlatformMouseButton(PlatformLeftButton, true, at.x, at.y);
    PlatformMouseButton(PlatformLeftButton, false, at.x, at.y);
  }
  GUI::RunModalLoop(*dialog);
  EXPECT_FALSE(dialog->HasNativeWindow());
  EXPECT_EQ(destroyed, 1);
  dialog->GetDestroyedEvents().RemoveListener(&counter);
  dialog.reset();
  Orchid::GUI::Testing::PumpMessages();  // nothing left to run on the dialog that is gone
}

}  // namespace
}  // namespace SkinUITesting
