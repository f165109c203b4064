// The editor as a host finds and shows it: the filter's property page over a filter whose plug-in
// core holds the editor (on the test skin window), driven through the page sequence.
#include "TestSkinWindow.h"

#include "Orchid/Audio/Plugin/GUI/AudioPluginSkinGUI.h"
#include "OrchidExt/DXPlugin/DXPlugPropPage.h"
#include "com/TaskMemory.h"
#include "dxmedia/TestHost.h"
#include "tests/OrchidExt/DXPlugin/FilterFixture.h"
#include "tests/Support/GUI/HostWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace DXPluginTest;
using editor_test::CTestSkinWindow;
using Orchid::Audio::Plugin::CAudioPluginSkinGUI;

// Given to the fixture as the page id of the filter; the page itself is made directly by
// CreateDXPlugPropPage, not looked up by this id.
ORCHID_GUID(CLSID_EditorTestPage, 0x0B5E8C21, 0x77D4, 0x4A3F, 0x9E, 0x60, 0x18, 0xC2, 0x4F, 0xA9, 0x3D, 0x75);

class EditorPropPageTest : public ::testing::Test
{
protected:
  EditorPropPageTest()
  {
    // The test keeps only a plain pointer for its checks and never deletes the editor itself.
    editor = new CAudioPluginSkinGUI(&CTestSkinWindow::Make);
    fixture = std::make_unique<CFilterFixture>(nullptr, editor, &CLSID_EditorTestPage);
    std::filesystem::create_directories(fixture->folder.Path() + "/data/Skins");
    // Written before any test links the page, because GetPageInfo already loads the skin to
    // measure it. The size 160 x 90 and the colour 336699 are the values the tests expect back.
    fixture->folder.MakeFile("data/Skins/default.xml", "size 160 90\ncolor 336699\n");
    HRESULT hr = S_OK;
    // The interface pointer obtained here carries the reference that the destructor gives back
    // with Release.
    CreateDXPlugPropPage(nullptr, &hr)->NonDelegatingQueryInterface(IID_IPropertyPage, reinterpret_cast<void**>(&page));
  }
  ~EditorPropPageTest() override
  {
    // The page goes first, since a test may end with the site and the filter still set on it, as
    // the second one does.
    page->Release();
    site->Release();
    fixture.reset();
  }

  // What a host does first: the site, the filter, the page's size.
  PROPPAGEINFO Link()
  {
    EXPECT_EQ(page->SetPageSite(site), S_OK);
    // The cast picks which of the filter's bases supplies the IUnknown pointer.
    IUnknown* objects[] = {static_cast<IBaseFilter*>(fixture->filter)};
    EXPECT_EQ(page->SetObjects(1, objects), S_OK);
    PROPPAGEINFO info{};
    EXPECT_EQ(page->GetPageInfo(&info), S_OK);
    // The title comes from the task allocator and is the caller's to free. The returned copy still
    // holds the freed pointer, so callers may use the size but not the title.
    CoTaskMemFree(info.pszTitle);
    return info;
  }

  CAudioPluginSkinGUI* editor = nullptr;
  std::unique_ptr<CFilterFixture> fixture;
  IPropertyPage* page = nullptr;
  CTestPropertyPageSite* site = new CTestPropertyPageSite();
  Orchid::GUI::Testing::CHostWindow host{400, 300};
};

TEST_F(EditorPropPageTest, TheHostSequenceShowsTheEditorInTheHostsWindow)
{
  const PROPPAGEINFO info = Link();
  EXPECT_EQ(info.size.cx, 160) << "measured from the loaded skin";
  EXPECT_EQ(info.size.cy, 90);
  RECT rect{0, 0, info.size.cx, info.size.cy};
  ASSERT_EQ(page->Activate(host.GetHandle(), &rect, FALSE), S_OK);
  // A second Activate is refused while the page is active and leaves the first in force, as the
  // Show below still succeeds.
  EXPECT_EQ(page->Activate(host.GetHandle(), &rect, FALSE), E_UNEXPECTED);
  EXPECT_EQ(page->Show(3), E_INVALIDARG);
  ASSERT_EQ(page->Show(SW_SHOW), S_OK);
  Orchid::GUI::Testing::PumpMessages();
  ASSERT_NE(editor->GetWindowHandle(), nullptr);
  EXPECT_EQ(GetParent(editor->GetWindowHandle()), host.GetHandle()) << "moved from the page's hidden window";
  // The point is the middle of the 160 x 90 skin; the mask drops the top byte so that just the
  // colour from the skin file is compared.
  EXPECT_EQ(PlatformGetWindowPixel(host.GetHandle(), 80, 45) & 0xFFFFFFu, 0x336699u);
  EXPECT_EQ(CTestSkinWindow::Last()->builds, 1) << "the skin measured by GetPageInfo is kept";

  // Dirty through the site when the skin's state changes, clean again with Apply.
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  CTestSkinWindow::Last()->stateChanged.Notify();
  EXPECT_EQ(page->IsPageDirty(), S_OK);
  EXPECT_EQ(page->Apply(), S_OK) << "the Apply right after Show only ends the Show";
  EXPECT_EQ(page->Apply(), S_OK);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  // A resized skin is told to the host.
  CTestSkinWindow::Last()->SetSize(Orchid::Core::C2DSize(200, 100));
  Orchid::GUI::Testing::PumpMessages();
  // Loading and placing the skin reported its size before; then the three above.
  std::vector<DWORD> changes = site->StatusChanges();
  // Fewer than three entries would make end() - 3 below invalid.
  ASSERT_GE(changes.size(), 3u);
  // Written as i + 3 < size so that the unsigned arithmetic cannot wrap. With five entries, 0 and
  // 1 are checked here and 2 to 4 below.
  for (std::size_t i = 0; i + 3 < changes.size(); ++i)
    EXPECT_EQ(changes[i], CDXPlugPropPage::kResizedStatus) << i;
  const std::vector<DWORD> last(changes.end() - 3, changes.end());
  // In order: the state notification, the second Apply, then the new size of 200 x 100.
  const std::vector<DWORD> expected = {PROPPAGESTATUS_DIRTY, PROPPAGESTATUS_CLEAN, CDXPlugPropPage::kResizedStatus};
  EXPECT_EQ(last, expected);

  ASSERT_EQ(page->Deactivate(), S_OK);
  EXPECT_EQ(editor->GetWindowHandle(), nullptr) << "closed with the page";
  EXPECT_EQ(page->SetObjects(0, nullptr), S_OK);
  EXPECT_EQ(page->SetPageSite(nullptr), S_OK);
}

TEST_F(EditorPropPageTest, ActivatingAgainLoadsTheSkinAgain)
{
  const PROPPAGEINFO info = Link();
  RECT rect{0, 0, info.size.cx, info.size.cy};
  // Round 1 uses the skin that Link() had measured, so the count stays 1; Deactivate closes it,
  // and rounds 2 and 3 each build again, which gives 3.
  for (int round = 1; round <= 3; ++round) {
    ASSERT_EQ(page->Activate(host.GetHandle(), &rect, FALSE), S_OK);
    Orchid::GUI::Testing::PumpMessages();
    ASSERT_EQ(page->Deactivate(), S_OK);
  }
  EXPECT_EQ(CTestSkinWindow::Last()->builds, 3) << "once measured, then once per activation after a close";
}

}  // namespace
