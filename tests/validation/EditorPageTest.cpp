// Each edition's editor found and shown the way a host does it: the filter names its property
// page, the module makes it, and the page goes through its sequence over a window of the host's
// own, with the factory skin.
#include "PngFile.h"
#include "ValidationHarness.h"

#include "com/PropertyPages.h"
#include "com/TaskMemory.h"
#include "dxmedia/TestHost.h"
#include "platform/TempFolder.h"
#include "tests/Support/GUI/InjectedInput.h"
#include "tests/Support/GUI/ManualClock.h"
#include "win32/Windows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace validation;

// The size of each edition's factory skin.
const std::map<std::string, SIZE> kSkinSizes = {{"Dual", SIZE{840, 400}}, {"Mono", SIZE{440, 400}}};
// The colour of the host's own window.
constexpr DWORD kHostColour = 0x000000;

// A pixel of the factory skin's background image, 0xRRGGBB; the data folder is named after the
// library, without its extension, and " data".
DWORD BackgroundPixel(std::string module, int x, int y)
{
  module.erase(module.rfind('.'));
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::string error;
  if (!HalyardHost::ReadPngFile(module + " data/Skins/images/background.png", &width, &height, &pixels, &error) ||
      x >= width || y >= height)
    return 0xFFFFFFFF;
  return pixels[static_cast<std::size_t>(y) * width + x];
}

void Pump()
{
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

class EditorPageTest : public ::testing::TestWithParam<CEdition>
{
protected:
  EditorPageTest()
  {
    // The editor saves the global skin in the user's settings: a private folder.
    setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.Path() + "/documents").c_str(), 1);
  }
  void SetUp() override
  {
    host = std::make_unique<CHostedFilter>(GetParam());
    ASSERT_TRUE(host->Created()) << host->Error();
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = DefWindowProcA;
    frameClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    frameClass.lpszClassName = "EditorPageTestFrame";
    RegisterClassA(&frameClass);
    frame = CreateWindowExA(0, frameClass.lpszClassName, "host", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 500, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override
  {
    Close();
    if (frame)
      DestroyWindow(frame);
    Pump();
    host.reset();
  }

  DWORD Shown(int x, int y) const { return PlatformGetWindowPixel(frame, x, y) & 0xFFFFFFu; }

  // The page through its sequence, active and shown in the frame window.
  void Open()
  {
    TComPtr<ISpecifyPropertyPages> specify =
        QueryInterfaceOf<ISpecifyPropertyPages>(host->Filter(), IID_ISpecifyPropertyPages);
    ASSERT_TRUE(specify);
    CAUUID pages{};
    ASSERT_EQ(specify->GetPages(&pages), S_OK);
    ASSERT_GE(pages.cElems, 1u);
    const CLSID pageClass = pages.pElems[0];
    CoTaskMemFree(pages.pElems);
    ASSERT_EQ(host->Module().CreateInstance(pageClass, IID_IPropertyPage, page.ReceiveVoid()), S_OK);
    site = TComPtr<CTestPropertyPageSite>::Adopt(new CTestPropertyPageSite());
    page->SetPageSite(site.Get());
    IUnknown* objects[] = {host->Filter()};
    page->SetObjects(1, objects);
    PROPPAGEINFO info{};
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    CoTaskMemFree(info.pszTitle);
    const RECT rect{0, 0, info.size.cx, info.size.cy};
    ASSERT_EQ(page->Activate(frame, &rect, FALSE), S_OK);
    ASSERT_EQ(page->Show(SW_SHOW), S_OK);
    Settle();
  }
  void Close()
  {
    if (!page)
      return;
    page->Deactivate();
    page->SetObjects(0, nullptr);
    page->SetPageSite(nullptr);
    page.Reset();
    Pump();
  }
  // Idle ticks of the page and the editor's timers, until what they publish is painted.
  void Settle()
  {
    for (int tick = 0; tick < 8; ++tick) {
      clock.AdvanceMs(50);
      Pump();
      UpdateWindow(frame);
    }
  }
  std::vector<DWORD> Pixels(RECT const& r) const
  {
    std::vector<DWORD> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        pixels.push_back(Shown(x, y));
    return pixels;
  }
  std::vector<float> Params()
  {
    std::vector<float> values(host->ParamCount());
    for (DWORD i = 0; i < host->ParamCount(); ++i)
      host->Params()->GetParam(i, &values[i]);
    return values;
  }

  Orchid::GUI::Testing::CManualClock clock;
  TComPtr<IPropertyPage> page;
  TComPtr<CTestPropertyPageSite> site;

  testing_support::TempFolder folder;
  std::unique_ptr<CHostedFilter> host;
  HWND frame = nullptr;
};

TEST_P(EditorPageTest, AHostFindsTheEditorThroughThePropertyPageSequence)
{
  TComPtr<ISpecifyPropertyPages> specify =
      QueryInterfaceOf<ISpecifyPropertyPages>(host->Filter(), IID_ISpecifyPropertyPages);
  ASSERT_TRUE(specify);
  CAUUID pages{};
  ASSERT_EQ(specify->GetPages(&pages), S_OK);
  ASSERT_EQ(pages.cElems, 1u);
  const CLSID pageClass = pages.pElems[0];
  CoTaskMemFree(pages.pElems);
  TComPtr<IPropertyPage> page;
  ASSERT_EQ(host->Module().CreateInstance(pageClass, IID_IPropertyPage, page.ReceiveVoid()), S_OK);

  TComPtr<CTestPropertyPageSite> site = TComPtr<CTestPropertyPageSite>::Adopt(new CTestPropertyPageSite());
  ASSERT_EQ(page->SetPageSite(site.Get()), S_OK);
  IUnknown* objects[] = {host->Filter()};
  ASSERT_EQ(page->SetObjects(1, objects), S_OK);
  PROPPAGEINFO info{};
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  CoTaskMemFree(info.pszTitle);
  const SIZE expected = kSkinSizes.at(GetParam().name);
  EXPECT_EQ(info.size.cx, expected.cx) << "the factory skin's size";
  EXPECT_EQ(info.size.cy, expected.cy);

  const RECT rect{0, 0, info.size.cx, info.size.cy};
  ASSERT_EQ(page->Activate(frame, &rect, FALSE), S_OK);
  EXPECT_EQ(page->Activate(frame, &rect, FALSE), E_UNEXPECTED);
  EXPECT_EQ(page->Show(3), E_INVALIDARG);
  ASSERT_EQ(page->Show(SW_SHOW), S_OK);
  Pump();
  UpdateWindow(frame);
  const DWORD background = BackgroundPixel(GetParam().path, 2, 2);
  ASSERT_NE(background, kHostColour);
  EXPECT_EQ(Shown(2, 2), background) << "the skin is painted inside the host's window";
  EXPECT_EQ(Shown(info.size.cx + 20, 10), kHostColour) << "and nowhere outside the editor's rectangle";
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  EXPECT_EQ(page->Apply(), S_OK);

  ASSERT_EQ(page->Deactivate(), S_OK);
  Pump();
  UpdateWindow(frame);
  EXPECT_EQ(Shown(2, 2), kHostColour) << "the editor's window is gone with the page";
  EXPECT_EQ(page->SetObjects(0, nullptr), S_OK);
  EXPECT_EQ(page->SetPageSite(nullptr), S_OK);
}

// The centre of each band knob of an edition's factory skin and the media parameter it turns.
struct CKnob
{
  int x, y;
  DWORD param;
};
const std::map<std::string, std::vector<CKnob>> kKnobs = {
    {"Dual",
     {{66, 338, 3},
      {138, 338, 4},
      {212, 333, 5},
      {286, 333, 6},
      {360, 333, 7},
      {482, 338, 9},
      {554, 338, 10},
      {628, 333, 11},
      {702, 333, 12},
      {776, 333, 13}}},
    {"Mono", {{72, 337, 2}, {146, 337, 3}, {220, 330, 4}, {294, 330, 5}, {368, 330, 6}}},
};

// A drag up each knob raises its own parameter and no other: the dual edition shows two
// equalisers, the mono edition one.
TEST_P(EditorPageTest, EachKnobOfTheFactorySkinTurnsItsOwnParameter)
{
  Open();
  Orchid::GUI::Testing::CInjectedInput input(frame);
  for (CKnob const& knob : kKnobs.at(GetParam().name)) {
    const std::vector<float> before = Params();
    input.Drag(Orchid::Core::C2DPoint(knob.x, knob.y), Orchid::Core::C2DPoint(knob.x, knob.y - 20), 5);
    Settle();
    const std::vector<float> after = Params();
    for (DWORD i = 0; i < after.size(); ++i) {
      if (i == knob.param)
        EXPECT_GT(after[i], before[i]) << "the knob at " << knob.x << "," << knob.y;
      else
        EXPECT_EQ(after[i], before[i]) << "parameter " << i << " moved by the knob at " << knob.x << "," << knob.y;
    }
  }
}

// The knob of a state saved after a drag comes back to the same frame when the state is loaded
// again after another change.
TEST_P(EditorPageTest, AStateRoundTripBringsTheKnobBackToItsFrame)
{
  Open();
  CKnob const mid = kKnobs.at(GetParam().name)[3];
  const RECT knob{mid.x - 28, mid.y - 28, mid.x + 28, mid.y + 28};
  Orchid::GUI::Testing::CInjectedInput input(frame);
  input.Drag(Orchid::Core::C2DPoint(mid.x, mid.y), Orchid::Core::C2DPoint(mid.x, mid.y - 25), 5);
  Settle();
  const std::vector<DWORD> dragged = Pixels(knob);
  const std::vector<BYTE> saved = host->SaveState();
  ASSERT_FALSE(saved.empty());

  ASSERT_EQ(host->Params()->SetParam(mid.param, 0.1f), S_OK);
  Settle();
  ASSERT_NE(Pixels(knob), dragged) << "the knob shows the host's change";
  ASSERT_EQ(host->LoadState(saved), S_OK);
  Settle();
  EXPECT_EQ(Pixels(knob), dragged);
}

// Where the factory skin puts the graph's options and what they change: the band curves' switch,
// the range control, the first graph and its decibel labels.
struct CGraphOptions
{
  POINT bandsSwitch;
  POINT range;
  RECT graph;
  RECT labels;
  DWORD lowGain;  // the parameter of the first equaliser's low band
};
const std::map<std::string, CGraphOptions> kGraphOptions = {
    {"Dual", {{177, 38}, {293, 38}, {86, 112, 340, 262}, {20, 110, 60, 266}, 5}},
    {"Mono", {{270, 83}, {386, 83}, {94, 118, 346, 266}, {28, 114, 68, 270}, 4}},
};

// The switch hides and shows each band's own curve; dragging the range control zooms the graph
// and its labels, and the range is kept with the plug-in's state.
TEST_P(EditorPageTest, TheGraphOptionsHideTheBandCurvesAndSetTheRange)
{
  CGraphOptions const& options = kGraphOptions.at(GetParam().name);
  // A low band of its own, away from the total curve of the other bands.
  ASSERT_EQ(host->Params()->SetParam(options.lowGain, 12.0f), S_OK);
  Open();
  Orchid::GUI::Testing::CInjectedInput input(frame);
  const std::vector<DWORD> withBands = Pixels(options.graph);
  input.Click(options.bandsSwitch.x, options.bandsSwitch.y);
  Settle();
  const std::vector<DWORD> withoutBands = Pixels(options.graph);
  EXPECT_NE(withoutBands, withBands);
  input.Click(options.bandsSwitch.x, options.bandsSwitch.y);
  Settle();
  EXPECT_EQ(Pixels(options.graph), withBands);

  const std::vector<DWORD> labels = Pixels(options.labels);
  const std::vector<float> params = Params();
  input.Drag(Orchid::Core::C2DPoint(options.range.x, options.range.y),
             Orchid::Core::C2DPoint(options.range.x, options.range.y - 40), 5);
  Settle();
  const std::vector<DWORD> widerLabels = Pixels(options.labels);
  EXPECT_NE(widerLabels, labels);
  EXPECT_NE(Pixels(options.graph), withBands);
  EXPECT_EQ(Params(), params) << "the range is the editor's, not a parameter of the filter";
  const std::vector<BYTE> saved = host->SaveState();
  ASSERT_FALSE(saved.empty());
  clock.AdvanceMs(1000);  // not a double click
  input.Drag(Orchid::Core::C2DPoint(options.range.x, options.range.y),
             Orchid::Core::C2DPoint(options.range.x, options.range.y + 60), 5);
  Settle();
  ASSERT_NE(Pixels(options.labels), widerLabels);
  ASSERT_EQ(host->LoadState(saved), S_OK);
  Settle();
  EXPECT_EQ(Pixels(options.labels), widerLabels);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditorPageTest, ::testing::ValuesIn(Editions()),
                         [](const ::testing::TestParamInfo<CEdition>& info) { return std::string(info.param.name); });

}  // namespace
