// The fixture of the editor page tests: one edition's filter in a host, the page through its
// sequence over a window of the host's own with the factory skin, and where that skin puts its
// controls, graphs and header buttons.
#pragma once

#include "PngFile.h"
#include "ValidationHarness.h"

#include "com/PropertyPages.h"
#include "com/TaskMemory.h"
#include "dxmedia/TestHost.h"
#include "platform/TempFolder.h"
#include "tests/Support/GUI/ManualClock.h"
#include "win32/Controls.h"
#include "win32/Windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace editor_page {

using namespace validation;

// The size of each edition's factory skin.
const std::map<std::string, SIZE> kSkinSizes = {{"Dual", SIZE{840, 400}}, {"Mono", SIZE{440, 400}}};
// The colour of the host's own window.
constexpr DWORD kHostColour = 0x000000;
// The size of each graph of the factory skins, and the colours of its grid's lines.
constexpr int kGraphWidth = 254;
constexpr int kGraphHeight = 151;
constexpr DWORD kLineColour = 0x28323C;
constexpr DWORD kOriginColour = 0x46525E;

// A pixel of the factory skin's background image, 0xRRGGBB; the data folder is named after the
// library, without its extension, and " data".
inline DWORD BackgroundPixel(std::string module, int x, int y)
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

inline void Pump()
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

  // The rows and columns of a graph's grid lines (in the main or the origin colour), by where
  // the graph lies (its left and top).
  template <class Graph>
  void GridLines(Graph const& g, std::vector<int>* rows, std::vector<int>* columns) const
  {
    auto isLine = [&](int x, int y) { return Shown(x, y) == kLineColour || Shown(x, y) == kOriginColour; };
    for (int y = g.top; y < g.top + kGraphHeight; ++y) {
      int on = 0;
      for (int x = g.left; x < g.left + kGraphWidth; ++x)
        on += isLine(x, y);
      if (on > kGraphWidth / 2)
        rows->push_back(y);
    }
    for (int x = g.left; x < g.left + kGraphWidth; ++x) {
      int on = 0;
      for (int y = g.top; y < g.top + kGraphHeight; ++y)
        on += isLine(x, y);
      if (on > kGraphHeight / 2)
        columns->push_back(x);
    }
  }
  // The first and last row (column) of each label of a graph's dB (Hz) ruler: runs of ink
  // beside the graph (under it), the gaps between the characters of one label (up to 2 pixels)
  // bridged.
  template <class Graph>
  std::vector<std::pair<int, int>> DbLabels(Graph const& g) const
  {
    std::vector<bool> on;
    for (int y = g.top - 8; y < g.top + kGraphHeight + 7; ++y) {
      bool any = false;
      for (int x = g.left - 56; x < g.left - 22; ++x)
        any = any || IsInk(x, y);
      on.push_back(any);
    }
    return Runs(on, g.top - 8);
  }
  template <class Graph>
  std::vector<std::pair<int, int>> HzLabels(Graph const& g) const
  {
    std::vector<bool> on;
    for (int x = g.left - 22; x < g.left + kGraphWidth + 22; ++x) {
      bool any = false;
      for (int y = g.top + kGraphHeight + 2; y < g.top + kGraphHeight + 16; ++y)
        any = any || IsInk(x, y);
      on.push_back(any);
    }
    return Runs(on, g.left - 22);
  }
  bool IsInk(int x, int y) const
  {
    const DWORD p = Shown(x, y);
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 3 * 0x40;
  }
  static std::vector<std::pair<int, int>> Runs(std::vector<bool> const& on, int from)
  {
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i < on.size(); ++i) {
      if (!on[i])
        continue;
      std::size_t j = i;
      for (std::size_t k = i + 1; k < on.size() && k <= j + 3; ++k)
        if (on[k])
          j = k;
      out.emplace_back(from + int(i), from + int(j));
      i = j;
    }
    return out;
  }

  Orchid::GUI::Testing::CManualClock clock;
  TComPtr<IPropertyPage> page;
  TComPtr<CTestPropertyPageSite> site;

  testing_support::TempFolder folder;
  std::unique_ptr<CHostedFilter> host;
  HWND frame = nullptr;
};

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
    {"Dual", {{219, 38}, {335, 38}, {86, 112, 340, 262}, {20, 110, 60, 266}, 5}},
    {"Mono", {{270, 83}, {386, 83}, {94, 118, 346, 266}, {28, 114, 68, 270}, 4}},
};

// Where each graph of an edition's factory skin lies, and the parameters of its equaliser.
struct CGraph
{
  int left, top;
  DWORD freq, bandwidth, low, mid, high;
};
const std::map<std::string, std::vector<CGraph>> kGraphs = {
    {"Dual", {{74, 110, 3, 4, 5, 6, 7}, {490, 110, 9, 10, 11, 12, 13}}},
    {"Mono", {{82, 115, 2, 3, 4, 5, 6}}},
};
// The undo button of the header.
const std::map<std::string, POINT> kUndoButtons = {{"Dual", {450, 38}}, {"Mono", {118, 32}}};

inline int Round(double x) { return static_cast<int>(std::floor(x + 0.5)); }

// The graph's own axes: 20 Hz to 22 kHz on a log scale across (or to the end that half the
// running sample rate sets, when lower), +/-range down.
inline int ColumnOf(CGraph const& g, double hz, double end = 22000.0)
{
  return g.left + Round((kGraphWidth - 1) * std::log(hz / 20.0) / std::log(end / 20.0));
}
inline int RowOf(CGraph const& g, double db, double range)
{
  return g.top + (kGraphHeight - 1) - Round((kGraphHeight - 1) * (db + range) / (2.0 * range));
}
inline double HzAt(CGraph const& g, int x, double end = 22000.0)
{
  return 20.0 * std::pow(end / 20.0, double(x - g.left) / (kGraphWidth - 1));
}
inline double DbAt(CGraph const& g, int y, double range)
{
  return -range + 2.0 * range * double(g.top + kGraphHeight - 1 - y) / (kGraphHeight - 1);
}

// The host's normalised values in the parameters' own units: frequencies on their log scale from
// 20 Hz to 22 kHz, gains from -40 to 40 dB, bandwidths from 0.01 to 5 octaves.
inline double Hz(float normalized) { return 20.0 * std::pow(1100.0, normalized); }
inline double Db(float normalized) { return (normalized - 0.5) * 80.0; }
inline double Octaves(float normalized) { return 0.01 + normalized * (5.0 - 0.01); }

// A state with the graphs' range replaced; the document is preceded by its length, four bytes,
// least significant first (and what the host's stream puts before that).
inline std::vector<BYTE> WithRange(std::vector<BYTE> const& state, int range)
{
  const std::string bytes(state.begin(), state.end());
  const std::size_t document = bytes.find("<?xml");
  if (document == std::string::npos || document < 4)
    return {};
  std::string text = bytes.substr(document);
  const std::string key = "name=\"graph_range\" value=\"";
  const std::size_t at = text.find(key);
  if (at == std::string::npos)
    return {};
  const std::size_t end = text.find('"', at + key.size());
  text.replace(at + key.size(), end - at - key.size(), std::to_string(range));
  std::vector<BYTE> out(state.begin(), state.begin() + static_cast<std::ptrdiff_t>(document));
  const std::uint32_t size = static_cast<std::uint32_t>(text.size());
  for (int i = 0; i < 4; ++i)
    out[document - 4 + static_cast<std::size_t>(i)] = static_cast<BYTE>(size >> (8 * i));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

// The header's buttons that step through the history and the presets.
struct CHeaderButtons
{
  POINT undo, redo, nextPreset, presetsMenu;
};
const std::map<std::string, CHeaderButtons> kHeaderButtons = {
    {"Dual", {{450, 38}, {482, 38}, {738, 36}, {772, 36}}},
    {"Mono", {{118, 32}, {152, 32}, {338, 31}, {372, 31}}},
};

// The graphs' range kept in a state, in dB.
inline double RangeIn(std::vector<BYTE> const& state)
{
  const std::string text(state.begin(), state.end());
  const std::string key = "name=\"graph_range\" value=\"";
  const std::size_t at = text.find(key);
  return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size());
}

// The text of the tip shown now over the editor, "" when none is.
inline std::string ShownTip(HWND frame)
{
  for (HWND w = GetWindow(frame, GW_HWNDFIRST); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    if (std::string(name) != "tooltips_class32" || !IsWindowVisible(w) ||
        !SendMessageA(w, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&info)))
      continue;
    // A popup without a frame of its own, which a desktop shows as it is.
    const LONG style = GetWindowLongA(w, GWL_STYLE);
    if (!(style & WS_POPUP) || (style & WS_CAPTION) == WS_CAPTION)
      return "a framed window";
    char text[160] = {};
    info.lpszText = text;
    SendMessageA(w, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
  }
  return std::string();
}

}  // namespace editor_page
