// The property page as a host drives it, over a filter whose editor records what the page asks
// of it; and the filter's side of the link (GetPages, IDXCustomData).
#include "FilterFixture.h"

#include "Orchid/Audio/Plugin/PluginGUIConnections.h"
#include "OrchidExt/DXPlugin/DXPlugPropPage.h"
#include "com/TaskMemory.h"
#include "dxmedia/TestHost.h"
#include "win32/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using namespace DXPluginTest;
using Orchid::Audio::Plugin::IPluginGUI;
using Orchid::Audio::Plugin::IPluginGUIConnections;

// The fixture hands this id to the filter as its page class, and GetPages must report it. The page
// object is built directly by CreateDXPlugPropPage, so no class lookup by this id takes place.
ORCHID_GUID(CLSID_TestPropPage, 0x52A7C0E1, 0x6B3D, 0x4E92, 0x8F, 0x15, 0xC4, 0x0A, 0x7E, 0x39, 0xD2, 0x68);

// An editor that logs each call of the page: "open", "close", "rect 1,2,3,4", "visible 1",
// "idle"; its name and size are set by the test.
class CRecordingEditor : public IPluginGUI
{
public:
  void Connect(IPluginGUIConnections const*) override {}
  bool OpenWindow(HWND parent) override
  {
    // A null parent is refused before anything is recorded, so a failed open leaves both log and
    // lastParent as they were.
    if (!parent)
      return false;
    // CloseWindow does not clear lastParent, so a reopening on the same parent logs "open again"
    // even after a "close". A plain "open" therefore shows that the parent changed.
    log.push_back(parent == lastParent ? "open again" : "open");
    lastParent = parent;
    return true;
  }
  void CloseWindow() override { log.push_back("close"); }
  void SetVisible(bool visible) override { log.push_back(visible ? "visible 1" : "visible 0"); }
  void SetRect(RECT const* r) override
  {
    log.push_back("rect " + std::to_string(r->left) + "," + std::to_string(r->top) + "," + std::to_string(r->right) +
                  "," + std::to_string(r->bottom));
  }
  void InvalidateWindow() override {}
  SIZE* GetSize(SIZE* s) override
  {
    *s = size;
    return s;
  }
  char const* GetName() const override { return name.c_str(); }
  HWND GetWindowHandle() const override { return nullptr; }
  Orchid::Core::IEventProvider* GetResizeEvents() override { return &resizeEvents; }
  Orchid::Core::IEventProvider* GetModifiedEvents() override { return &modifiedEvents; }
  double GetZoom() const override { return 1.0; }
  void BeginLoadState() override {}
  void EndLoadState() override {}
  // Ticks are counted here and stay out of the log, so a timer tick cannot disturb a comparison of
  // Joined().
  void OnIdle() override { ++idleTicks; }
  bool SerializeTo(Orchid::Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerializeFrom(Orchid::Serialization::IReadDataStream const&) override { return true; }
  bool SerializePresetTo(Orchid::Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerializePresetFrom(Orchid::Serialization::IReadDataStream const&) override { return true; }

  // Puts "; " before each entry but the first: "open" and "close" give "open; close", and an empty
  // log gives an empty string.
  std::string Joined() const
  {
    std::string all;
    for (std::string const& entry : log)
      all += (all.empty() ? "" : "; ") + entry;
    return all;
  }

  std::vector<std::string> log;
  HWND lastParent = nullptr;
  std::string name = "Test Editor";
  SIZE size{320, 200};
  int idleTicks = 0;
  Orchid::Core::CEventProvider resizeEvents;
  Orchid::Core::CEventProvider modifiedEvents;
};

// The manual time in nanoseconds. It is not reset between tests, so code that uses it may rely on
// differences but not on the absolute value.
std::atomic<LONGLONG> g_now{1000000000000LL};
LONGLONG ReadClock() { return g_now.load(); }

// Installs ReadClock for the lifetime of the object. Withdrawing it in the destructor also covers
// a test that an ASSERT leaves early.
class ManualClock
{
public:
  ManualClock() { PlatformSetClockSource(&ReadClock); }
  ~ManualClock() { PlatformSetClockSource(nullptr); }
  // The cast comes before the multiplication because an int product would overflow above 2147 ms.
  void AdvanceMs(int ms) { g_now.fetch_add(static_cast<LONGLONG>(ms) * 1000000LL); }
};

// Dispatches what is queued for this thread's windows and returns once the queue is empty. It does
// not wait, so time has to be advanced before the call for a timer to be due.
void Pump()
{
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Builds a filter with a recording editor, a separate page, a site and a host window. The page
// knows nothing of the filter or the site until a test calls Link or makes the same calls itself.
class PropPageTest : public ::testing::Test
{
protected:
  PropPageTest()
  {
    editor = new CRecordingEditor();
    // The fixture receives the editor, and this class does not delete it; the raw pointer is kept
    // to read the log and to fire events.
    fixture = std::make_unique<CFilterFixture>(nullptr, editor, &CLSID_TestPropPage);
    HRESULT hr = S_OK;
    CUnknown* made = CreateDXPlugPropPage(nullptr, &hr);
    // This query takes the reference that the destructor releases; the pointer in made is not used
    // afterwards.
    made->NonDelegatingQueryInterface(IID_IPropertyPage, reinterpret_cast<void**>(&page));
    WNDCLASSA host{};
    host.lpfnWndProc = DefWindowProcA;
    host.lpszClassName = "PropPageTestHost";
    // Runs for every test in the process. From the second time on the registration fails because
    // the class exists, which does no harm, so the result is ignored.
    RegisterClassA(&host);
    parent = CreateWindowExA(0, "PropPageTestHost", "host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                             nullptr, nullptr);
  }
  ~PropPageTest() override
  {
    // The page goes first because it can still be linked to the site and to the filter's editor,
    // which the next lines release.
    if (page)
      page->Release();
    site->Release();
    fixture.reset();
    if (parent)
      DestroyWindow(parent);
  }

  // The filter implements several COM interfaces, so the conversion to IUnknown has to go through
  // one named base.
  IUnknown* FilterUnknown() { return static_cast<IBaseFilter*>(fixture->filter); }

  // What a host does before it activates the page.
  void Link()
  {
    // An ASSERT in this helper returns from the helper alone; the calling test carries on after a
    // failure here.
    ASSERT_EQ(page->SetPageSite(site), S_OK);
    IUnknown* objects[] = {FilterUnknown()};
    ASSERT_EQ(page->SetObjects(1, objects), S_OK);
  }

  CRecordingEditor* editor = nullptr;
  std::unique_ptr<CFilterFixture> fixture;
  IPropertyPage* page = nullptr;
  CTestPropertyPageSite* site = new CTestPropertyPageSite();
  HWND parent = nullptr;
};

TEST_F(PropPageTest, FilterNamesItsPageAndHandsOutItsEditor)
{
  ISpecifyPropertyPages* specify = nullptr;
  ASSERT_EQ(FilterUnknown()->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(&specify)), S_OK);
  EXPECT_EQ(specify->GetPages(nullptr), E_POINTER);
  CAUUID pages{};
  ASSERT_EQ(specify->GetPages(&pages), S_OK);
  ASSERT_EQ(pages.cElems, 1u);
  EXPECT_EQ(pages.pElems[0], CLSID_TestPropPage);
  // The array was allocated for the caller, who has to free it with CoTaskMemFree.
  CoTaskMemFree(pages.pElems);
  specify->Release();

  IDXCustomData* custom = nullptr;
  ASSERT_EQ(FilterUnknown()->QueryInterface(IID_IDXCustomData, reinterpret_cast<void**>(&custom)), S_OK);
  EXPECT_EQ(custom->GetPluginGUI(), editor);
  EXPECT_NE(custom->GetPluginCore(), nullptr);
  custom->Release();
}

// A page id alone is not enough: without an editor the filter denies ISpecifyPropertyPages.
// IDXCustomData is still answered, so its callers must be ready for a null editor.
TEST(PropPageFilter, AFilterWithoutAPageOrAnEditorOffersNone)
{
  CFilterFixture withoutEditor(nullptr, nullptr, &CLSID_TestPropPage);
  void* p = nullptr;
  EXPECT_EQ(withoutEditor.filter->NonDelegatingQueryInterface(IID_ISpecifyPropertyPages, &p), E_NOINTERFACE)
      << "nothing to show in it";
  CFilterFixture f;
  EXPECT_EQ(f.filter->NonDelegatingQueryInterface(IID_ISpecifyPropertyPages, &p), E_NOINTERFACE);
  IDXCustomData* custom = nullptr;
  ASSERT_EQ(f.filter->NonDelegatingQueryInterface(IID_IDXCustomData, reinterpret_cast<void**>(&custom)), S_OK);
  EXPECT_EQ(custom->GetPluginGUI(), nullptr) << "the plug-in runs without an editor";
  custom->Release();
}

TEST_F(PropPageTest, AnswersOnlyItsOwnInterfaces)
{
  void* p = nullptr;
  EXPECT_EQ(page->QueryInterface(IID_IUnknown, &p), S_OK);
  static_cast<IUnknown*>(p)->Release();
  EXPECT_EQ(page->QueryInterface(IID_IMediaParams, &p), E_NOINTERFACE);
  // p still held the pointer from the first query, so this shows that a refused query overwrites
  // it with null.
  EXPECT_EQ(p, nullptr);
}

TEST_F(PropPageTest, HostSequenceDrivesTheEditor)
{
  // Null is refused here because there is nothing to let go of; the same call at the end of the
  // test succeeds because a site is held by then.
  EXPECT_EQ(page->SetPageSite(nullptr), E_UNEXPECTED) << "no site held yet";
  Link();
  EXPECT_EQ(page->SetPageSite(site), E_UNEXPECTED) << "a site is already held";

  PROPPAGEINFO info{};
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  EXPECT_EQ(std::u16string(info.pszTitle), u"Test Editor");
  EXPECT_EQ(info.size.cx, 320);
  EXPECT_EQ(info.size.cy, 200);
  EXPECT_EQ(info.pszDocString, nullptr);
  CoTaskMemFree(info.pszTitle);
  EXPECT_EQ(editor->Joined(), "open") << "measured in the page's own hidden window";
  EXPECT_NE(editor->lastParent, parent);

  editor->log.clear();
  RECT rect{4, 6, 324, 206};
  ASSERT_EQ(page->Activate(parent, &rect, FALSE), S_OK);
  // The order matters: the rectangle is set before the editor is made visible, so it does not
  // appear at a wrong place first.
  EXPECT_EQ(editor->Joined(), "open; rect 4,6,324,206; visible 1");
  EXPECT_EQ(editor->lastParent, parent);
  EXPECT_EQ(page->Activate(parent, &rect, FALSE), E_UNEXPECTED) << "already active";

  editor->log.clear();
  // The last row is a command outside the accepted ones: it returns E_INVALIDARG and the editor is
  // not called, hence the empty log.
  struct ShowCase
  {
    UINT command;
    HRESULT expected;
    char const* logged;
  } const shows[] = {
      {SW_HIDE, S_OK, "visible 0"},
      {SW_SHOWNORMAL, S_OK, "visible 1"},
      {SW_SHOW, S_OK, "visible 1"},
      {3, E_INVALIDARG, ""},
  };
  for (ShowCase const& c : shows) {
    editor->log.clear();
    EXPECT_EQ(page->Show(c.command), c.expected) << c.command;
    EXPECT_EQ(editor->Joined(), c.logged) << c.command;
  }

  RECT moved{10, 10, 200, 100};
  editor->log.clear();
  EXPECT_EQ(page->Move(&moved), S_OK);
  EXPECT_EQ(page->Move(nullptr), E_POINTER);
  EXPECT_EQ(editor->Joined(), "rect 10,10,200,100");

  editor->log.clear();
  ASSERT_EQ(page->Deactivate(), S_OK);
  EXPECT_EQ(editor->Joined(), "close");
  ASSERT_EQ(page->Activate(parent, &rect, FALSE), S_OK) << "the timer window went with Deactivate";
  ASSERT_EQ(page->Deactivate(), S_OK);

  EXPECT_EQ(page->SetObjects(0, nullptr), S_OK);
  EXPECT_EQ(page->Activate(parent, &rect, FALSE), E_FAIL) << "no editor after the objects were dropped";
  EXPECT_EQ(page->SetPageSite(nullptr), S_OK);
}

TEST_F(PropPageTest, DirtyAndCleanReachTheSite)
{
  Link();
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  // Both events are fired before activation, so the page must already be listening once SetObjects
  // has run.
  editor->modifiedEvents.Notify();
  EXPECT_EQ(page->IsPageDirty(), S_OK);
  editor->resizeEvents.Notify();

  // Show marks the page as applying: the host's Apply right after it only clears that mark.
  RECT rect{0, 0, 320, 200};
  ASSERT_EQ(page->Activate(parent, &rect, FALSE), S_OK);
  ASSERT_EQ(page->Show(SW_SHOW), S_OK);
  // This first Apply uses up the mark set by Show and leaves the page dirty; the second one clears
  // the dirty state and reports it to the site.
  EXPECT_EQ(page->Apply(), S_OK);
  EXPECT_EQ(page->IsPageDirty(), S_OK);
  EXPECT_EQ(page->Apply(), S_OK);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  page->Deactivate();

  // Three entries in this order: the modification, the resize and the second Apply. Activate, Show
  // and the first Apply add none.
  const std::vector<DWORD> expected = {PROPPAGESTATUS_DIRTY, CDXPlugPropPage::kResizedStatus, PROPPAGESTATUS_CLEAN};
  EXPECT_EQ(site->StatusChanges(), expected);

  // After the objects are dropped, the editor's notifications no longer reach the page.
  page->SetObjects(0, nullptr);
  editor->modifiedEvents.Notify();
  EXPECT_EQ(site->StatusChanges().size(), expected.size());
}

TEST_F(PropPageTest, WithoutAnEditorEveryOperationFails)
{
  ASSERT_EQ(page->SetPageSite(site), S_OK);
  IUnknown* stranger = site;  // no IMediaParams
  // SetObjects accepts the foreign object with S_OK; the missing editor shows up later, as E_FAIL
  // from the operations that need it.
  EXPECT_EQ(page->SetObjects(1, &stranger), S_OK);
  RECT rect{0, 0, 10, 10};
  PROPPAGEINFO info{};
  EXPECT_EQ(page->Activate(parent, &rect, FALSE), E_FAIL);
  EXPECT_EQ(page->Deactivate(), E_FAIL);
  EXPECT_EQ(page->GetPageInfo(&info), E_FAIL);
  EXPECT_EQ(page->Show(SW_SHOW), E_FAIL);
  EXPECT_EQ(page->Move(&rect), E_FAIL);
  EXPECT_EQ(page->IsPageDirty(), E_FAIL);
  EXPECT_EQ(page->Help(nullptr), E_FAIL);
  EXPECT_EQ(page->TranslateAccelerator(nullptr), E_NOTIMPL);
  EXPECT_TRUE(editor->log.empty());
}

TEST_F(PropPageTest, NullRectangleIsRefused)
{
  Link();
  EXPECT_EQ(page->Activate(parent, nullptr, FALSE), E_POINTER);
  EXPECT_EQ(page->GetPageInfo(nullptr), E_POINTER);
  // The null check comes before the editor is opened, so a refused call leaves no half-open window
  // behind.
  EXPECT_TRUE(editor->log.empty());
}

TEST_F(PropPageTest, TitleIsCutTo127Characters)
{
  editor->name = std::string(300, 'x');
  Link();
  PROPPAGEINFO info{};
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  EXPECT_EQ(std::u16string(info.pszTitle), std::u16string(127, u'x'));
  CoTaskMemFree(info.pszTitle);
}

TEST_F(PropPageTest, TimerWindowTicksTheEditorEvery50MsWhileActive)
{
  // Must be in place before Activate, so that the timer's start is taken from the same clock that
  // AdvanceMs moves.
  ManualClock clock;
  Link();
  RECT rect{0, 0, 320, 200};
  ASSERT_EQ(page->Activate(parent, &rect, FALSE), S_OK);
  // The queue is emptied after each 50 ms step because pending timer messages merge: one jump of
  // 200 ms would not have to give four ticks.
  for (int i = 0; i < 4; ++i) {
    clock.AdvanceMs(50);
    Pump();
  }
  EXPECT_EQ(editor->idleTicks, 4);
  // 220 ms have passed and the fifth tick is due at 250 ms. The later step to 420 ms would reach
  // it if the timer had outlived Deactivate.
  clock.AdvanceMs(20);
  Pump();
  EXPECT_EQ(editor->idleTicks, 4) << "not due yet";
  ASSERT_EQ(page->Deactivate(), S_OK);
  clock.AdvanceMs(200);
  Pump();
  EXPECT_EQ(editor->idleTicks, 4) << "no ticks after Deactivate";
}

}  // namespace
