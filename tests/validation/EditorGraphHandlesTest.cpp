// The graph's handles of each edition's factory skin as a user meets them: a handle drawn at an
// edge of the graph moves from the value it stands for, a narrow band leaves all three within
// reach, the handles stay above the frequency labels, a short click leaves no highlight behind,
// and a drag shows the dragged band's values beside its handle.
#include "EditorPageFixture.h"

#include "tests/Support/GUI/InjectedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace validation;
using namespace editor_page;
using Orchid::Core::C2DPoint;

// The handles' colours (their discs) and the ring a hovered one wears.
constexpr DWORD kHandleColours[] = {0x5FA8D8, 0xE0BE5A, 0xD862A4};
constexpr int kHandleRadius = 7;
// The readout's ground.
constexpr DWORD kReadoutColour = 0x1B232B;

// Host values in the parameters' units (the inverses of Hz, Db and Octaves).
float NormalizedHz(double hz) { return static_cast<float>(std::log(hz / 20.0) / std::log(1100.0)); }
float NormalizedDb(double db) { return static_cast<float>(db / 80.0 + 0.5); }
float NormalizedOctaves(double octaves) { return static_cast<float>((octaves - 0.01) / (5.0 - 0.01)); }

class EditorGraphHandlesTest : public EditorPageTest
{
protected:
  void Set(DWORD param, float normalized) { ASSERT_EQ(host->Params()->SetParam(param, normalized), S_OK); }
  void SetRange(int range) { ASSERT_EQ(host->LoadState(WithRange(host->SaveState(), range)), S_OK); }
  // The stream at another rate, in the edition's channels.
  void Reconnect(DWORD rate)
  {
    host->Stop();
    HRESULT connected = host->Connect(ESampleFormat::Float, 2, rate, 256, 1 << 16);
    if (FAILED(connected))
      connected = host->Connect(ESampleFormat::Float, 1, rate, 256, 1 << 16);
    ASSERT_EQ(connected, S_OK);
    ASSERT_EQ(host->Start(), S_OK);
  }
  bool IsHandle(DWORD p) const
  {
    for (DWORD c : kHandleColours)
      if (p == c)
        return true;
    return false;
  }
  // The centre of the disc of the handle in the colour, inside the rectangle; false when none.
  bool FindHandle(DWORD colour, RECT const& r, POINT* centre) const
  {
    long sx = 0, sy = 0, n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (Shown(x, y) == colour) {
          sx += x;
          sy += y;
          ++n;
        }
    if (n == 0)
      return false;
    *centre = POINT{static_cast<LONG>(sx / n), static_cast<LONG>(sy / n)};
    return true;
  }
  RECT AroundGraph(CGraph const& g) const
  {
    return RECT{g.left - 10, g.top - 10, g.left + kGraphWidth + 10, g.top + kGraphHeight + 10};
  }
  // Light grey pixels within a ring's reach of a point: the hover look.
  int RingPixels(POINT c) const
  {
    int n = 0;
    for (int y = c.y - kHandleRadius - 2; y <= c.y + kHandleRadius + 2; ++y)
      for (int x = c.x - kHandleRadius - 2; x <= c.x + kHandleRadius + 2; ++x) {
        const DWORD p = Shown(x, y);
        const int r = (p >> 16) & 0xFF, gr = (p >> 8) & 0xFF, b = p & 0xFF;
        n += std::min({r, gr, b}) > 0xB0 && std::max({r, gr, b}) - std::min({r, gr, b}) < 20 ? 1 : 0;
      }
    return n;
  }
};

// A bell far below the graph at range 12 and a bell beyond the frequency axis' end (a 22.05 kHz
// stream, 15 kHz): each is drawn at the edge, and a press with a wobble changes nothing, a nudge
// along the edge leaves the value beyond it as it is, and a nudge inward moves the value from
// where it is by the pointer's movement.
TEST_P(EditorGraphHandlesTest, AHandleAtAnEdgeMovesFromTheValueItStandsFor)
{
  CGraph const& g = kGraphs.at(GetParam().name)[0];
  SetRange(12);
  Set(g.freq, NormalizedHz(163.0));
  Set(g.mid, NormalizedDb(-29.3));
  Open();
  Orchid::GUI::Testing::CInjectedInput input(frame);
  POINT bell{};
  ASSERT_TRUE(FindHandle(kHandleColours[1], AroundGraph(g), &bell));
  EXPECT_LE(bell.y + kHandleRadius, g.top + kGraphHeight - 1) << "drawn inside the graph";
  const std::vector<float> start = Params();
  // A press, a pixel's wobble and back, a release.
  input.Press(bell.x, bell.y);
  input.MoveTo(bell.x + 1, bell.y);
  input.MoveTo(bell.x, bell.y);
  input.Release(bell.x, bell.y);
  Settle();
  EXPECT_EQ(Params(), start) << "a press and release with a wobble";
  // 10 pixels along the bottom edge: the frequency by 10 pixels of the axis, the gain as it is.
  clock.AdvanceMs(1000);
  input.Drag(C2DPoint(bell.x, bell.y), C2DPoint(bell.x + 10, bell.y), 5);
  Settle();
  EXPECT_EQ(Params()[g.mid], start[g.mid]) << "-29.3 dB stays";
  EXPECT_NEAR(std::log(Hz(Params()[g.freq]) / (163.0 * std::pow(1100.0, 10.0 / (kGraphWidth - 1)))), 0.0, 0.01);
  // 15 pixels up: 15 pixels' worth of the 24 dB shown, from -29.3 dB.
  clock.AdvanceMs(1000);
  input.Drag(C2DPoint(bell.x + 10, bell.y), C2DPoint(bell.x + 10, bell.y - 15), 5);
  Settle();
  EXPECT_NEAR(Db(Params()[g.mid]), -29.3 + 15.0 * 24.0 / (kGraphHeight - 1), 0.1);
  Close();

  // The frequency axis ends at 11.025 kHz; the bell at 15 kHz waits at its end.
  Set(g.freq, NormalizedHz(15000.0));
  Set(g.mid, NormalizedDb(0.0));
  Reconnect(22050);
  Open();
  ASSERT_TRUE(FindHandle(kHandleColours[1], AroundGraph(g), &bell));
  EXPECT_LE(bell.x + kHandleRadius, g.left + kGraphWidth - 1) << "drawn inside the graph";
  clock.AdvanceMs(1000);
  input.Drag(C2DPoint(bell.x, bell.y), C2DPoint(bell.x - 8, bell.y), 4);
  Settle();
  const double end = 22050 * 0.49999;
  EXPECT_NEAR(std::log(Hz(Params()[g.freq]) / (15000.0 * std::pow(end / 20.0, -8.0 / (kGraphWidth - 1)))), 0.0, 0.01)
      << "from 15 kHz, not from the axis' end";
}

// At a width of 0.1 octave the three handles stand apart, each taking its own band's gain: with
// the bell where it starts, at either end of the axis, and beyond its end (a 22.05 kHz stream,
// whose axis ends at 11.025 kHz), where no room is left on one side of the bell.
TEST_P(EditorGraphHandlesTest, ANarrowBandLeavesEachHandleWithinReach)
{
  struct CPlace
  {
    const char* where;
    double hz;  // 0: where it starts
    DWORD rate;
  };
  const CPlace places[] = {
      {"the start", 0.0, 0}, {"20 Hz", 20.0, 0}, {"22 kHz", 22000.0, 0}, {"beyond the axis", 15000.0, 22050}};
  for (CGraph const& g : kGraphs.at(GetParam().name))
    Set(g.bandwidth, NormalizedOctaves(0.1));
  for (CPlace const& place : places) {
    SCOPED_TRACE(place.where);
    if (place.rate != 0)
      Reconnect(place.rate);
    if (place.hz > 0)
      for (CGraph const& g : kGraphs.at(GetParam().name))
        Set(g.freq, NormalizedHz(place.hz));
    Open();
    Orchid::GUI::Testing::CInjectedInput input(frame);
    for (CGraph const& g : kGraphs.at(GetParam().name)) {
      const DWORD bands[] = {g.low, g.mid, g.high};
      // Their discs stand 12 pixels apart, give or take the pixel of a disc the next one covers.
      POINT centres[3]{};
      for (int band = 0; band < 3; ++band)
        ASSERT_TRUE(FindHandle(kHandleColours[band], AroundGraph(g), &centres[band])) << "band " << band;
      for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
          EXPECT_GE(std::abs(centres[a].x - centres[b].x), 11) << "bands " << a << " and " << b;
      for (int band = 0; band < 3; ++band) {
        POINT at{};
        ASSERT_TRUE(FindHandle(kHandleColours[band], AroundGraph(g), &at)) << "band " << band;
        const std::vector<float> before = Params();
        clock.AdvanceMs(1000);
        input.Drag(C2DPoint(at.x, at.y), C2DPoint(at.x, at.y - 20), 5);
        Settle();
        const std::vector<float> after = Params();
        EXPECT_GT(after[bands[band]], before[bands[band]]) << "band " << band << " at " << at.x << "," << at.y;
        for (DWORD other : bands) {
          if (other != bands[band]) {
            EXPECT_EQ(after[other], before[other]) << "band " << band << " moved " << other;
          }
        }
        // Back where it was.
        Set(bands[band], before[bands[band]]);
        Settle();
      }
    }
    Close();
  }
}

// The pointer on a handle gives it the keys, as it gives a knob: the arrows move its band's gain
// a tenth of a decibel and the bell's frequency a step, and the wheel, which a handle does not
// take, turns no knob that had the keyboard before.
TEST_P(EditorGraphHandlesTest, AHandleUnderThePointerTakesTheKeysAndTheWheelTurnsNoOtherControl)
{
  CGraph const& g = kGraphs.at(GetParam().name)[0];
  Open();
  SetActiveWindow(frame);
  Orchid::GUI::Testing::CInjectedInput input(frame);
  CKnob const& low = kKnobs.at(GetParam().name)[2];
  ASSERT_EQ(low.param, g.low);
  input.Click(low.x, low.y);
  Settle();
  POINT bell{};
  ASSERT_TRUE(FindHandle(kHandleColours[1], AroundGraph(g), &bell));
  const std::vector<float> start = Params();
  input.MoveTo(bell.x, bell.y);
  input.Wheel(bell.x, bell.y, 2);
  Settle();
  EXPECT_EQ(Params(), start) << "the wheel on a handle";
  input.PressKey(VK_UP);
  Settle();
  EXPECT_NEAR(Db(Params()[g.mid]), 0.1, 1e-4);
  input.PressKey(VK_RIGHT);
  Settle();
  EXPECT_GT(Params()[g.freq], start[g.freq]);
  EXPECT_EQ(Params()[g.low], start[g.low]) << "the knob clicked before keeps its value";
}

// Gains far below the graph: the handles stand at its bottom, whole and inside it, above the
// frequency labels, each with its arrow.
TEST_P(EditorGraphHandlesTest, HandlesAtTheBottomStayAboveTheFrequencyLabels)
{
  for (CGraph const& g : kGraphs.at(GetParam().name))
    for (DWORD band : {g.low, g.mid, g.high})
      Set(band, NormalizedDb(-40.0));
  Open();
  for (CGraph const& g : kGraphs.at(GetParam().name)) {
    for (DWORD colour : kHandleColours) {
      POINT at{};
      ASSERT_TRUE(FindHandle(colour, AroundGraph(g), &at));
      EXPECT_LE(at.y + kHandleRadius, g.top + kGraphHeight - 1);
    }
    int covered = 0;
    for (int y = g.top + kGraphHeight; y < g.top + kGraphHeight + 16; ++y)
      for (int x = g.left - 22; x < g.left + kGraphWidth + 22; ++x)
        covered += IsHandle(Shown(x, y)) ? 1 : 0;
    EXPECT_EQ(covered, 0) << "handle pixels in the labels' rows";
  }
}

// A short drag of a shelf's handle (3 pixels, the handle holding still across) that ends over the
// bell's, a rest there, then the pointer away: no handle keeps the hovered look.
TEST_P(EditorGraphHandlesTest, AShortClickLeavesNoHighlightBehind)
{
  CGraph const& g = kGraphs.at(GetParam().name)[0];
  Set(g.bandwidth, NormalizedOctaves(0.1));
  Open();
  SetActiveWindow(frame);
  Orchid::GUI::Testing::CInjectedInput input(frame);
  POINT low{}, bell{};
  ASSERT_TRUE(FindHandle(kHandleColours[0], AroundGraph(g), &low));
  ASSERT_TRUE(FindHandle(kHandleColours[1], AroundGraph(g), &bell));
  ASSERT_LT(low.x, bell.x);
  // On the low handle's right side, then 3 pixels on toward the bell.
  const int x = low.x + 4;
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    input.MoveTo(x - 6, low.y);
    input.MoveTo(x, low.y);
    clock.AdvanceMs(1000);
    input.Press(x, low.y);
    input.MoveTo(x + 3, low.y);
    input.Release(x + 3, low.y);
    clock.AdvanceMs(600);  // a rest: the pointer hovers
    Pump();
    input.MoveTo(g.left + kGraphWidth / 2, g.top + kGraphHeight + 40);
    Settle();
    POINT now{};
    for (DWORD colour : kHandleColours) {
      ASSERT_TRUE(FindHandle(colour, AroundGraph(g), &now));
      EXPECT_EQ(RingPixels(now), 0) << "the handle of colour " << std::hex << colour;
    }
  }
}

// While a handle is dragged its band's frequency and gain are written beside it, inside the
// graph; the release takes them away.
TEST_P(EditorGraphHandlesTest, ADragShowsTheBandsValuesBesideTheHandle)
{
  CGraph const& g = kGraphs.at(GetParam().name)[0];
  Open();
  Orchid::GUI::Testing::CInjectedInput input(frame);
  POINT bell{};
  ASSERT_TRUE(FindHandle(kHandleColours[1], AroundGraph(g), &bell));
  const RECT graph{g.left, g.top, g.left + kGraphWidth, g.top + kGraphHeight};
  auto readout = [&](RECT* box) {
    int n = 0;
    *box = RECT{10000, 10000, -1, -1};
    for (int y = graph.top - 10; y < graph.bottom + 10; ++y)
      for (int x = graph.left - 10; x < graph.right + 10; ++x)
        if (Shown(x, y) == kReadoutColour) {
          ++n;
          box->left = std::min<LONG>(box->left, x);
          box->top = std::min<LONG>(box->top, y);
          box->right = std::max<LONG>(box->right, x + 1);
          box->bottom = std::max<LONG>(box->bottom, y + 1);
        }
    return n;
  };
  RECT box{};
  ASSERT_EQ(readout(&box), 0) << "nothing before the drag";
  clock.AdvanceMs(1000);
  input.Press(bell.x, bell.y);
  input.MoveTo(bell.x + 10, bell.y - 10);
  input.MoveTo(bell.x + 20, bell.y - 20);
  Settle();
  ASSERT_GT(readout(&box), 200) << "the readout's ground";
  POINT moved{};
  ASSERT_TRUE(FindHandle(kHandleColours[1], AroundGraph(g), &moved));
  EXPECT_GE(box.left, graph.left);
  EXPECT_LE(box.right, graph.right);
  EXPECT_GE(box.top, graph.top);
  EXPECT_LE(box.bottom, graph.bottom);
  EXPECT_GE(box.left, moved.x + kHandleRadius) << "beside the handle, to its right";
  EXPECT_LE(std::abs((box.top + box.bottom) / 2 - static_cast<int>(moved.y)), 2) << "level with it";
  // Text in it: light pixels on the ground.
  int ink = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      ink += ((Shown(x, y) >> 8) & 0xFF) > 0x90 ? 1 : 0;
  EXPECT_GT(ink, 30);
  input.Release(bell.x + 20, bell.y - 20);
  Settle();
  EXPECT_EQ(readout(&box), 0) << "gone with the release";
}

// A drag whose pointer leaves the handle (a shelf's, which holds still across) and rests: no tip
// comes up over the graph until the button does.
TEST_P(EditorGraphHandlesTest, NoTipComesUpDuringADrag)
{
  CGraph const& g = kGraphs.at(GetParam().name)[0];
  Open();
  SetActiveWindow(frame);
  Orchid::GUI::Testing::CInjectedInput input(frame);
  POINT low{};
  ASSERT_TRUE(FindHandle(kHandleColours[0], AroundGraph(g), &low));
  input.MoveTo(low.x - 3, low.y);
  input.MoveTo(low.x, low.y);
  clock.AdvanceMs(1000);
  input.Press(low.x, low.y);
  input.MoveTo(low.x + 10, low.y - 2);
  input.MoveTo(low.x + 20, low.y - 4);
  clock.AdvanceMs(1500);
  Pump();
  EXPECT_EQ(ShownTip(frame), "") << "a tip over a drag";
  input.Release(low.x + 20, low.y - 4);
  Settle();
}

INSTANTIATE_TEST_SUITE_P(Editions, EditorGraphHandlesTest, ::testing::ValuesIn(Editions()),
                         [](const ::testing::TestParamInfo<CEdition>& info) { return std::string(info.param.name); });

}  // namespace
