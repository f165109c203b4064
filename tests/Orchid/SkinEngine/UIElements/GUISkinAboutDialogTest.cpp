// The About box: its title and skin variables, and the close action, which closes the box once
// however often it is clicked.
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
