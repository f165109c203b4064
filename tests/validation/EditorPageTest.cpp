// Each edition's editor found and shown the way a host does it: the filter names its property
// page, the module makes it, and the page goes through its sequence over a window of the host's
// own, with the factory skin.
#include "EditorPageFixture.h"

#include "com/PropertyPages.h"
#include "com/TaskMemory.h"
#include "tests/Orchid/Audio/Plugin/GUI/MenuRecorder.h"
#include "tests/Support/GUI/InjectedInput.h"
#include "tests/Support/GUI/ManualClock.h"
#include "win32/Controls.h"
#include "win32/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace validation;
using namespace editor_page;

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

// The factory skin's controls: where the small button beside each one's name stands (it opens
// the control's own menu), the media parameter it edits, and whether it is a gain in dB.
struct CControl
{
  char const* name;
  POINT menu;
  DWORD param;
};
const std::map<std::string, std::vector<CControl>> kControls = {
    {"Dual",
     {{"Bypass", {95, 36}, 0},
      {"Mid/Side", {193, 36}, 1},
      {"Gain (1)", {399, 100}, 2},
      {"Freq (1)", {74, 313}, 3},
      {"Width (1)", {152, 313}, 4},
      {"Low (1)", {221, 297}, 5},
      {"Mid (1)", {294, 297}, 6},
      {"High (1)", {371, 297}, 7},
      {"Gain (2)", {815, 100}, 8},
      {"Freq (2)", {490, 313}, 9},
      {"Width (2)", {568, 313}, 10},
      {"Low (2)", {637, 297}, 11},
      {"Mid (2)", {710, 297}, 12},
      {"High (2)", {787, 297}, 13}}},
    {"Mono",
     {{"Bypass", {95, 30}, 0},
      {"Gain", {407, 105}, 1},
      {"Freq", {82, 318}, 2},
      {"Width", {160, 318}, 3},
      {"Low", {229, 302}, 4},
      {"Mid", {302, 302}, 5},
      {"High", {379, 302}, 6}}},
};

// The input parameters whose MIDI control the saved state says is on, by index: the entries
// "setting<i>" of "MIDIInputSettings" with midiEnabled="1".
std::vector<int> MIDIEnabledInputs(std::vector<BYTE> const& state)
{
  const std::string text(state.begin(), state.end());
  std::vector<int> enabled;
  const std::size_t list = text.find("<MIDIInputSettings");
  const std::size_t end = text.find("</MIDIInputSettings>");
  if (list == std::string::npos || end == std::string::npos)
    return enabled;
  for (int index = 0;; ++index) {
    const std::size_t entry = text.find("<setting" + std::to_string(index) + " ", list);
    if (entry == std::string::npos || entry > end)
      break;
    const std::string tag = text.substr(entry, text.find("/>", entry) - entry);
    if (tag.find(" midiEnabled=\"1\"") != std::string::npos)
      enabled.push_back(index);
  }
  return enabled;
}

// The small button beside each control's name opens that control's own menu, from anywhere on the
// button; "MIDI Learn" turns on the MIDI control of that control's parameter and of no other.
TEST_P(EditorPageTest, EveryControlOpensItsOwnMenuFromTheButtonBesideItsName)
{
  Open();
  editor_test::CMenuRecorder menus;
  Orchid::GUI::Testing::CInjectedInput input(frame);
  for (CControl const& control : kControls.at(GetParam().name)) {
    SCOPED_TRACE(control.name);
    clock.AdvanceMs(1000);
    menus.choices = {{"MIDI Learn"}};
    input.MoveTo(control.menu.x, control.menu.y);
    input.Click(control.menu.x, control.menu.y);
    Settle();
    ASSERT_FALSE(menus.shown.empty()) << "no menu";
    EXPECT_EQ(menus.shown.back().lines,
              (std::vector<std::string>{"MIDI Learn", "MIDI Unlearn", "Enable Automation [checked] [greyed]",
                                        "Settings..."}));
    EXPECT_EQ(MIDIEnabledInputs(host->SaveState()), std::vector<int>{static_cast<int>(control.param)});
    // All of the button takes the click, also above its chevron, the pointer coming from outside.
    clock.AdvanceMs(1000);
    menus.choices = {{"MIDI Unlearn"}};
    const std::size_t shown = menus.shown.size();
    input.MoveTo(control.menu.x + 2, control.menu.y - 20);
    input.MoveTo(control.menu.x + 2, control.menu.y - 5);
    input.Click(control.menu.x + 2, control.menu.y - 5);
    Settle();
    ASSERT_EQ(menus.shown.size(), shown + 1) << "no menu above the chevron";
    EXPECT_TRUE(MIDIEnabledInputs(host->SaveState()).empty());
  }
}

// A gain's media parameter runs from 0 to 1 over -40 .. +40 dB: 0 dB is exactly 0.5.
double Decibels(float normalized) { return -40.0 + 80.0 * normalized; }

// The pre-gain slider of each equaliser: a point of its thumb at 0 dB and its parameter.
const std::map<std::string, std::vector<CKnob>> kSliders = {
    {"Dual", {{387, 190, 2}, {803, 190, 8}}},
    {"Mono", {{396, 195, 1}}},
};

// The gains stop on 0 dB: from there one step up and one down come back to 0 exactly, with the
// keys and with the wheel, a tenth of a decibel with Shift, all with the pointer over the
// control and no click (it takes the focus when the pointer enters).
TEST_P(EditorPageTest, GainControlsStepThroughZeroDecibelsUnderThePointer)
{
  Open();
  SetActiveWindow(frame);
  Orchid::GUI::Testing::CInjectedInput input(frame);
  std::vector<std::pair<CKnob, float>> gains;  // the control and its step
  for (CKnob const& knob : kKnobs.at(GetParam().name))
    if (knob.y < 336)  // the band gains: Low, Mid and High stand higher than Freq and Width
      gains.emplace_back(knob, 0.5f);
  for (CKnob const& slider : kSliders.at(GetParam().name))
    gains.emplace_back(slider, 1.0f);
  ASSERT_EQ(gains.size(), GetParam().name == std::string("Dual") ? 8u : 4u);
  for (auto const& gain : gains) {
    CKnob const& at = gain.first;
    SCOPED_TRACE("the control at " + std::to_string(at.x) + "," + std::to_string(at.y));
    ASSERT_EQ(Params()[at.param], 0.5f) << "0 dB";
    input.MoveTo(at.x, at.y);
    input.PressKey(VK_UP);
    Settle();
    EXPECT_NEAR(Decibels(Params()[at.param]), gain.second, 1e-4);
    input.PressKey(VK_DOWN);
    Settle();
    EXPECT_EQ(Params()[at.param], 0.5f) << "0 dB exactly";
    input.Wheel(at.x, at.y, 1);
    Settle();
    EXPECT_NEAR(Decibels(Params()[at.param]), gain.second, 1e-4);
    input.Wheel(at.x, at.y, -1);
    Settle();
    EXPECT_EQ(Params()[at.param], 0.5f) << "0 dB exactly";
    input.PressKey(VK_UP, {VK_SHIFT});
    Settle();
    EXPECT_NEAR(Decibels(Params()[at.param]), 0.1, 1e-4);
    input.PressKey(VK_DOWN, {VK_SHIFT});
    Settle();
    EXPECT_EQ(Params()[at.param], 0.5f) << "0 dB exactly";
  }
}

// Frequency steps by about a twelfth of an octave (a tenth of that with Shift), Width by 0.01
// octave (0.001 with Shift), each step landing on a position of its own grid.
TEST_P(EditorPageTest, FrequencyAndWidthStepFinely)
{
  Open();
  SetActiveWindow(frame);
  Orchid::GUI::Testing::CInjectedInput input(frame);
  // The media parameters run from 0 to 1: Frequency on a log scale over 20 .. 22000 Hz, Width
  // linearly over 0.01 .. 5 octaves.
  auto hertz = [](float p) { return 20.0 * std::pow(1100.0, static_cast<double>(p)); };
  auto octaves = [](float p) { return 0.01 + 4.99 * static_cast<double>(p); };
  CKnob const frequency = kKnobs.at(GetParam().name)[0];
  CKnob const width = kKnobs.at(GetParam().name)[1];
  input.MoveTo(frequency.x, frequency.y);
  input.Wheel(frequency.x, frequency.y, 1);
  Settle();
  const double first = hertz(Params()[frequency.param]);
  EXPECT_GT(first, 650.0);
  EXPECT_LT(first, 650.0 * 1.06);
  input.Wheel(frequency.x, frequency.y, 1);
  Settle();
  EXPECT_NEAR(hertz(Params()[frequency.param]) / first, std::pow(2.0, 1.0 / 12.0), 1e-3) << "about a semitone";
  const double second = hertz(Params()[frequency.param]);
  input.PressKey(VK_UP, {VK_SHIFT});
  Settle();
  EXPECT_NEAR(hertz(Params()[frequency.param]) / second, std::pow(1100.0, 1.0 / 1210.0), 1e-4);

  input.MoveTo(width.x, width.y);
  input.PressKey(VK_UP);
  Settle();
  EXPECT_NEAR(octaves(Params()[width.param]), 1.01, 1e-5);
  input.PressKey(VK_UP, {VK_SHIFT});
  Settle();
  EXPECT_NEAR(octaves(Params()[width.param]), 1.011, 1e-5);
}

// The wheel turns the knob under the pointer, whichever had the focus before.
TEST_P(EditorPageTest, TheWheelTurnsTheKnobUnderThePointer)
{
  Open();
  SetActiveWindow(frame);
  Orchid::GUI::Testing::CInjectedInput input(frame);
  std::vector<CKnob> const& knobs = kKnobs.at(GetParam().name);
  for (CKnob const& knob : knobs) {
    const std::vector<float> before = Params();
    input.MoveTo(knob.x, knob.y);
    input.Wheel(knob.x, knob.y, 1);
    Settle();
    const std::vector<float> after = Params();
    for (DWORD i = 0; i < after.size(); ++i) {
      if (i == knob.param)
        EXPECT_GT(after[i], before[i]) << "the knob at " << knob.x << "," << knob.y;
      else
        EXPECT_EQ(after[i], before[i]) << "parameter " << i << " moved by the wheel over " << knob.x << "," << knob.y;
    }
  }
}

// About 200 pixels of drag cover a gain knob's 80 dB, a fifth of that with Shift, and a right
// click brings it back to 0 dB.
TEST_P(EditorPageTest, AGainKnobTakesTwoHundredPixelsForItsRange)
{
  Open();
  CKnob const mid = kKnobs.at(GetParam().name)[3];
  Orchid::GUI::Testing::CInjectedInput input(frame);
  const struct
  {
    char const* what;
    int pixels;  // up
    bool shift;
    double expected;  // dB
  } cases[] = {
      {"50 pixels up", 50, false, 20.0},
      {"50 pixels down", -50, false, -20.0},
      {"100 pixels up: the top", 100, false, 40.0},
      {"50 pixels up with Shift", 50, true, 4.0},
  };
  for (auto const& c : cases) {
    clock.AdvanceMs(1000);
    input.Click(mid.x, mid.y, PlatformRightButton);
    Settle();
    ASSERT_EQ(Params()[mid.param], 0.5f) << c.what << ": the right click resets to 0 dB";
    clock.AdvanceMs(1000);
    {
      std::unique_ptr<Orchid::GUI::Testing::CHeldKey> shift(c.shift ? new Orchid::GUI::Testing::CHeldKey(VK_SHIFT)
                                                                    : nullptr);
      input.Drag(Orchid::Core::C2DPoint(mid.x, mid.y), Orchid::Core::C2DPoint(mid.x, mid.y - c.pixels), 10);
    }
    Settle();
    EXPECT_NEAR(Decibels(Params()[mid.param]), c.expected, 1e-4) << c.what;
  }
}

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

// The pointer passing over every graph, handles included, without a button: nothing changes.
TEST_P(EditorPageTest, APointerPassingOverTheGraphsChangesNothing)
{
  Open();
  Orchid::GUI::Testing::CInjectedInput input(frame);
  const std::vector<float> before = Params();
  for (CGraph const& g : kGraphs.at(GetParam().name))
    for (int y = g.top - 8; y <= g.top + kGraphHeight + 8; y += 3)
      for (int x = g.left - 8; x <= g.left + kGraphWidth + 8; x += 7)
        input.MoveTo(x, y);
  Settle();
  EXPECT_EQ(Params(), before);
}

// Each band's handle stands on the band's point of the graph and a drag of it lands where the
// pointer is let go, on the graph's own axes at every range: the bell across and up, the shelves
// up and down only. Each drag is one step of the editor's undo, the bell's two values included.
TEST_P(EditorPageTest, AHandleDragLandsUnderThePointerAndIsOneUndoStep)
{
  for (int range : {24, 12, 40}) {
    SCOPED_TRACE("range " + std::to_string(range));
    const std::vector<BYTE> state = WithRange(host->SaveState(), range);
    ASSERT_FALSE(state.empty());
    ASSERT_EQ(host->LoadState(state), S_OK);
    Open();
    Orchid::GUI::Testing::CInjectedInput input(frame);
    std::vector<CGraph> const& graphs = kGraphs.at(GetParam().name);
    for (std::size_t gi = 0; gi < graphs.size(); ++gi) {
      CGraph const& g = graphs[gi];
      // The equaliser's Width knob first.
      CKnob const& width = kKnobs.at(GetParam().name)[gi * 5 + 1];
      input.Drag(Orchid::Core::C2DPoint(width.x, width.y), Orchid::Core::C2DPoint(width.x, width.y - 10), 5);
      Settle();
      const std::vector<float> fresh = Params();
      ASSERT_NE(fresh[g.bandwidth], 0.198397f);
      const double pixelDb = 2.0 * range / (kGraphHeight - 1);
      const int y0 = RowOf(g, 0.0, range);
      POINT const undo = kUndoButtons.at(GetParam().name);
      // A drag from one point to another; then one undo, which takes back the whole drag and
      // nothing before it.
      auto dragAndUndo = [&](int x, int y, int dx, int dy) {
        const std::vector<float> before = Params();
        input.Drag(Orchid::Core::C2DPoint(x, y), Orchid::Core::C2DPoint(x + dx, y + dy), 5);
        Settle();
        const std::vector<float> after = Params();
        input.Click(undo.x, undo.y);
        Settle();
        EXPECT_EQ(Params(), before) << "one undo takes the drag back";
        return after;
      };
      const double bw = Octaves(fresh[g.bandwidth]);
      // The low shelf at its corner, half the bandwidth below the frequency: down, and the
      // pointer's sideways move changes no frequency.
      std::vector<float> values = dragAndUndo(ColumnOf(g, 650.0 * std::pow(2.0, -bw / 2.0)), y0, -15, 25);
      EXPECT_NEAR(Db(values[g.low]), DbAt(g, y0 + 25, range), pixelDb);
      EXPECT_EQ(values[g.freq], fresh[g.freq]);
      // The bell, at 650 Hz and 0 dB, to the right and up: both its values in one step.
      const int x0 = ColumnOf(g, 650.0);
      values = dragAndUndo(x0, y0, 40, -30);
      EXPECT_NEAR(std::log(Hz(values[g.freq]) / HzAt(g, x0 + 40)), 0.0, std::log(1100.0) / (kGraphWidth - 1));
      EXPECT_NEAR(Db(values[g.mid]), DbAt(g, y0 - 30, range), pixelDb);
      // The high shelf, half the bandwidth above: up.
      values = dragAndUndo(ColumnOf(g, 650.0 * std::pow(2.0, bw / 2.0)), y0, 0, -12);
      EXPECT_NEAR(Db(values[g.high]), DbAt(g, y0 - 12, range), pixelDb);
      for (DWORD i = 0; i < values.size(); ++i) {
        if (i != g.high) {
          EXPECT_EQ(values[i], fresh[i]) << "parameter " << i;
        }
      }
    }
    Close();
  }
}

// A chain of edits made as a user makes them (knob drags, a handle drag, presets loaded from the
// header's button and from the presets menu), then undone one step per click down to the start
// and redone up to the end: every step lands on the state before it, and the clicks on Undo and
// Redo add no step of their own.
TEST_P(EditorPageTest, EachUndoTakesBackOneEditOfAChainAndEachRedoBringsItBack)
{
  Open();
  editor_test::CMenuRecorder menus;
  Orchid::GUI::Testing::CInjectedInput input(frame);
  CHeaderButtons const& buttons = kHeaderButtons.at(GetParam().name);
  std::vector<CKnob> const& knobs = kKnobs.at(GetParam().name);
  CGraph const& g = kGraphs.at(GetParam().name)[0];
  // Clicks that follow each other are never taken for a double click.
  auto click = [&](POINT p) {
    clock.AdvanceMs(1000);
    input.Click(p.x, p.y);
    Settle();
  };
  auto drag = [&](int x, int y, int dx, int dy) {
    clock.AdvanceMs(1000);
    input.Drag(Orchid::Core::C2DPoint(x, y), Orchid::Core::C2DPoint(x + dx, y + dy), 5);
    Settle();
  };
  // The state a step leaves: the parameters, and whether the preset shows itself changed.
  using CState = std::pair<std::vector<float>, bool>;
  auto state = [&] {
    const std::vector<BYTE> saved = host->SaveState();
    const std::string text(saved.begin(), saved.end());
    return CState(Params(), text.find("changedSincePresetLoaded=\"1\"") != std::string::npos);
  };
  struct SStep
  {
    std::string what;
    CState after;
  };
  std::vector<SStep> steps{{"the start", state()}};
  auto made = [&](std::string what) {
    ASSERT_NE(Params(), steps.back().after.first) << what << " changed nothing";
    steps.push_back({std::move(what), state()});
  };
  drag(knobs[2].x, knobs[2].y, 0, -30);
  made("a drag of the Low knob");
  drag(ColumnOf(g, 650.0), RowOf(g, 0.0, 24), 30, -20);
  made("a drag of the mid handle");
  click(buttons.nextPreset);
  made("the next preset");
  drag(knobs[3].x, knobs[3].y, 0, 25);
  made("a drag of the Mid knob");
  menus.choices = {{"Factory Presets", "Warm Lows"}};
  click(buttons.presetsMenu);
  ASSERT_FALSE(menus.shown.empty()) << "no presets menu";
  made("a preset from the menu");
  drag(knobs[4].x, knobs[4].y, 0, -15);
  made("a drag of the High knob");

  for (std::size_t i = steps.size() - 1; i > 0; --i) {
    click(buttons.undo);
    ASSERT_EQ(state(), steps[i - 1].after) << "an undo of " << steps[i].what;
  }
  click(buttons.undo);
  EXPECT_EQ(state(), steps[0].after) << "nothing before the start";
  for (std::size_t i = 1; i < steps.size(); ++i) {
    click(buttons.redo);
    ASSERT_EQ(state(), steps[i].after) << "a redo of " << steps[i].what;
  }
  click(buttons.redo);
  EXPECT_EQ(state(), steps.back().after) << "nothing after the end";
  // And down again: the redone steps are the history's own, not new ones.
  for (std::size_t i = steps.size() - 1; i > 0; --i) {
    click(buttons.undo);
    ASSERT_EQ(state(), steps[i - 1].after) << "an undo of the redone " << steps[i].what;
  }
}

// The presets menu opens below what opened it, the header's button or the preset's name, and
// checks the preset the header names.
TEST_P(EditorPageTest, ThePresetsMenuOpensBelowItsButtonOrThePresetsNameAndChecksTheCurrentPreset)
{
  Open();
  editor_test::CMenuRecorder menus;
  Orchid::GUI::Testing::CInjectedInput input(frame);
  CHeaderButtons const& buttons = kHeaderButtons.at(GetParam().name);
  // The name stands left of the next-preset button.
  const POINT name{buttons.nextPreset.x - 50, buttons.nextPreset.y};
  const struct
  {
    char const* what;
    POINT at;
    std::vector<std::string> choose;
  } cases[] = {
      {"the button", buttons.presetsMenu, {"Factory Presets", "Warm Lows"}},
      {"the preset's name", name, {}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    clock.AdvanceMs(1000);
    menus.choices = {c.choose};
    input.MoveTo(c.at.x, c.at.y);
    input.Click(c.at.x, c.at.y);
    Settle();
    ASSERT_FALSE(menus.shown.empty()) << "no presets menu";
    const Orchid::Core::C2DPoint clicked = input.ToScreen(c.at.x, c.at.y);
    EXPECT_LT(menus.shown.back().x, clicked.x) << "the menu's left edge at the left of what opened it";
    EXPECT_GT(menus.shown.back().y, clicked.y + 5) << "below it, not under the pointer";
    EXPECT_LT(menus.shown.back().y, clicked.y + 25);
    EXPECT_EQ(menus.shown.back().lines.at(0), "Factory Presets >");
  }
  auto const* factory = menus.Submenu(menus.shown.size() - 1, "Factory Presets");
  ASSERT_NE(factory, nullptr);
  EXPECT_NE(std::find(factory->begin(), factory->end(), "Warm Lows [checked]"), factory->end())
      << "the preset chosen from the button's menu";
  EXPECT_EQ(std::count_if(factory->begin(), factory->end(),
                          [](std::string const& line) { return line.find("[checked]") != std::string::npos; }),
            1);
}

// The rulers and the grid of every graph at several ranges: a line at each round frequency
// and at each multiple of a step that suits the range, every label whole, centred on its line.
TEST_P(EditorPageTest, TheGraphsLinesAndLabelsStandOnTheirValues)
{
  const double kHz[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
  for (int range : {6, 10, 12, 24, 35, 40}) {
    SCOPED_TRACE("range " + std::to_string(range));
    ASSERT_EQ(host->LoadState(WithRange(host->SaveState(), range)), S_OK);
    Open();
    const double step = range <= 10 ? 2.0 : range <= 25 ? 5.0 : 10.0;
    for (CGraph const& g : kGraphs.at(GetParam().name)) {
      std::vector<int> rows, columns;
      GridLines(g, &rows, &columns);
      std::vector<int> wantedRows, wantedColumns;
      for (double db = -std::floor(range / step) * step; db <= range; db += step)
        if (db != 0.0)  // the 0 dB line lies under the flat curve
          wantedRows.push_back(RowOf(g, db, range));
      for (double hz : kHz)
        wantedColumns.push_back(ColumnOf(g, hz));
      // Within a pixel where a value falls half-way between two rows.
      std::sort(wantedRows.begin(), wantedRows.end());
      ASSERT_EQ(rows.size(), wantedRows.size());
      for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_NEAR(rows[i], wantedRows[i], 1) << "line " << i;
      ASSERT_EQ(columns.size(), wantedColumns.size());
      for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_NEAR(columns[i], wantedColumns[i], 1) << "line " << i;

      // The labels: runs of ink in the rulers, beside the graph and under it.
      const int rulerTop = g.top - 8, rulerBottom = g.top + kGraphHeight + 7;
      const std::vector<std::pair<int, int>> dbLabels = DbLabels(g);
      const std::vector<std::pair<int, int>> hzLabels = HzLabels(g);
      std::vector<int> wantedLabelRows;
      for (double db = std::floor(range / step) * step; db >= -range; db -= step)
        wantedLabelRows.push_back(RowOf(g, db, range));
      ASSERT_EQ(dbLabels.size(), wantedLabelRows.size());
      for (std::size_t i = 0; i < dbLabels.size(); ++i) {
        EXPECT_NEAR((dbLabels[i].first + dbLabels[i].second) / 2.0, wantedLabelRows[i], 1.0) << "dB label " << i;
        EXPECT_GT(dbLabels[i].first, rulerTop) << "whole";
        EXPECT_LT(dbLabels[i].second, rulerBottom - 1) << "whole";
      }
      ASSERT_EQ(hzLabels.size(), wantedColumns.size());
      for (std::size_t i = 0; i < hzLabels.size(); ++i)
        EXPECT_NEAR((hzLabels[i].first + hzLabels[i].second) / 2.0, wantedColumns[i], 1.0) << "Hz label " << i;
    }
    Close();
  }
}

// The dB labels above 0 carry a '+', 0 none: "+5 dB" reaches further left than "-5 dB" (a '+' is
// wider than a '-'), and "0 dB" less far than either (the labels end at the ruler's right edge).
TEST_P(EditorPageTest, TheDbLabelsAbove0CarryAPlus)
{
  ASSERT_EQ(host->LoadState(WithRange(host->SaveState(), 24)), S_OK);
  Open();
  for (CGraph const& g : kGraphs.at(GetParam().name)) {
    const std::vector<std::pair<int, int>> labels = DbLabels(g);
    // +20, +15, +10, +5, 0, -5, -10, -15, -20
    ASSERT_EQ(labels.size(), 9u);
    auto left = [&](std::pair<int, int> const& rows) {
      for (int x = g.left - 56; x < g.left - 22; ++x)
        for (int y = rows.first; y <= rows.second; ++y)
          if (IsInk(x, y))
            return x;
      return g.left;
    };
    const int plus5 = left(labels[3]), zero = left(labels[4]), minus5 = left(labels[5]);
    EXPECT_LT(plus5, minus5 - 1) << "+5 dB against -5 dB";
    EXPECT_GT(zero, minus5) << "0 dB against -5 dB";
    EXPECT_LT(left(labels[0]), left(labels[8]) - 1) << "+20 dB against -20 dB";
  }
  Close();
}

// The graphs' frequency axis at the rate a host runs the plug-in at: from 20 Hz to half the rate,
// or to 22 kHz when that lies lower, following the host's set-ups while the editor is open. The
// lines and labels stand at the round values the axis reaches, the curve reaches its end at the
// gain it has there, and a handle's drag lands on the frequency under the pointer.
TEST_P(EditorPageTest, TheFrequencyAxisEndsAtHalfTheRunningSampleRate)
{
  const double kHz[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
  struct SRate
  {
    int rate;
    double end;  // Hz
  } const rates[] = {{8000, 4000.0}, {32000, 16000.0}, {44100, 22000.0}, {96000, 22000.0}};
  std::vector<CGraph> const& graphs = kGraphs.at(GetParam().name);
  CGraph const& g = graphs[0];
  Open();
  Orchid::GUI::Testing::CInjectedInput input(frame);
  for (SRate const& r : rates) {
    SCOPED_TRACE("at " + std::to_string(r.rate) + " Hz");
    // A high shelf of +6 dB, whose gain the curve reaches at the axis' end.
    ASSERT_EQ(host->Params()->SetParam(g.high, 0.575f), S_OK);
    ASSERT_EQ(host->Params()->SetParam(g.freq, static_cast<float>(std::log(650.0 / 20.0) / std::log(1100.0))), S_OK);
    host->Stop();
    HRESULT connected = host->Connect(ESampleFormat::Float, 2, r.rate, 256, 1 << 16);
    if (FAILED(connected))
      connected = host->Connect(ESampleFormat::Float, 1, r.rate, 256, 1 << 16);
    ASSERT_EQ(connected, S_OK);
    ASSERT_EQ(host->Start(), S_OK);
    Settle();
    for (CGraph const& graph : graphs) {
      std::vector<int> rows, columns;
      GridLines(graph, &rows, &columns);
      std::vector<int> wanted;
      for (double hz : kHz)
        if (hz <= r.end)
          wanted.push_back(ColumnOf(graph, hz, r.end));
      ASSERT_EQ(columns.size(), wanted.size());
      for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_NEAR(columns[i], wanted[i], 1) << "line " << i;
      const std::vector<std::pair<int, int>> labels = HzLabels(graph);
      ASSERT_EQ(labels.size(), wanted.size());
      for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_NEAR((labels[i].first + labels[i].second) / 2.0, wanted[i], 1.0) << "label " << i;
    }
    // The total curve in the graph's last column: the row of its most saturated pixel.
    const int last = g.left + kGraphWidth - 1;
    int curveRow = -1, best = -1;
    for (int y = g.top; y < g.top + kGraphHeight; ++y) {
      const DWORD p = Shown(last, y);
      const int green = static_cast<int>((p >> 8) & 0xFF) - static_cast<int>((p >> 16) & 0xFF);
      if (green > best) {
        best = green;
        curveRow = y;
      }
    }
    EXPECT_NEAR(curveRow, RowOf(g, 6.0, 24), 1) << "the curve ends at the shelf's +6 dB";

    // The mid handle, at 650 Hz and 0 dB, dragged across: the frequency under the pointer.
    const int x0 = ColumnOf(g, 650.0, r.end), y0 = RowOf(g, 0.0, 24);
    clock.AdvanceMs(1000);
    input.Drag(Orchid::Core::C2DPoint(x0, y0), Orchid::Core::C2DPoint(x0 + 30, y0), 5);
    Settle();
    EXPECT_NEAR(std::log(Hz(Params()[g.freq]) / HzAt(g, x0 + 30, r.end)), 0.0,
                std::log(r.end / 20.0) / (kGraphWidth - 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, EditorPageTest, ::testing::ValuesIn(Editions()),
                         [](const ::testing::TestParamInfo<CEdition>& info) { return std::string(info.param.name); });

}  // namespace
