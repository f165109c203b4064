/*
 * Checks how a parameter adapter keeps a plain value, converts it to the host's 0..1 scale and
 * passes changes between the framework and the host. Values set with SetValue go out to the host's
 * media parameters and its UI callback, while values set through SetNormalizedValue, SetParam or
 * an envelope come in and update the adapter. The conversion tests build adapters from
 * descriptions alone. The tests that need a host use a rig joining adapters to media parameters,
 * where input 1 is media parameter 1 and output 0 is media parameter 3.
 */
#include "ParamsFixture.h"
#include "dxmedia/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace DXPluginTest;

// A mapping whose plain-value limits replace the description's own range for as long as the
// adapter points to it; equal limits make a range of zero width.
struct CRange : IDXParamMapping
{
  CRange(double lo, double hi) : lo(lo), hi(hi) {}
  std::int32_t GetCurve() const override { return -1; }
  double GetMin() const override { return lo; }
  double GetMax() const override { return hi; }
  double lo, hi;
};

TEST(DXParamAdapter, PlainAndNormalisedValues)
{
  CDescriptions d;
  d.Add(CParamInfo(2, "Level", "", "", 0.0, 10.0, 0.0));
  CDXParamsAdapter adapters(d);
  CDXParamAdapter& a = adapters.Get(0);
  struct Case
  {
    double plain, normalized;
  };
  // With a range of 0..10, 2.5 becomes 0.25, while 12.0 and -1.0 are limited to the ends. The
  // opposite conversion does not limit, so 1.5 gives 15.0 below.
  const Case cases[] = {{2.5, 0.25}, {12.0, 1.0}, {-1.0, 0.0}, {10.0, 1.0}};
  for (Case const& c : cases)
    EXPECT_DOUBLE_EQ(a.ParamValueToNormalized(c.plain), c.normalized) << c.plain;
  EXPECT_DOUBLE_EQ(a.ParamNormalizedToValue(0.25), 2.5);
  EXPECT_DOUBLE_EQ(a.ParamNormalizedToValue(1.5), 15.0) << "no limiting";

  // On the description's scale 2..4 is 0.2..0.4, so 3.0 lies at (0.3 - 0.2) / 0.2 = 0.5.
  CRange sub(2.0, 4.0);
  a.SetMapping(&sub);
  EXPECT_DOUBLE_EQ(a.ParamValueToNormalized(3.0), 0.5);
  EXPECT_DOUBLE_EQ(a.ParamNormalizedToValue(0.5), 3.0);
  CRange point(5.0, 5.0);
  a.SetMapping(&point);
  // Positions are the description's own (0..10 maps to 0..1): 0.55 - 0.5, not divided.
  EXPECT_NEAR(a.ParamValueToNormalized(5.5), 0.05, 1e-12) << "no division when min equals max";
  // 0.4 - 0.5 is negative, so the lower limit still applies when the division is skipped.
  EXPECT_EQ(a.ParamValueToNormalized(4.0), 0.0);
}

// Follows one adapter through host-side sets, framework-side sets, capture gestures and a value
// written by the filter, counting what the listeners and the host hear each time.
TEST(DXParamAdapter, NotificationsAndHostReports)
{
  CParamsRig rig;
  CTestUICallback* host = new CTestUICallback();
  rig.params->SetUICallback(host);
  CDXParamAdapter& gain = rig.owner.inputAdapters.Get(1);
  CCountingListener changed, begun, ended;
  gain.GetValueChangedEvents()->AddListener(&changed);
  gain.GetBeginCaptureEvents()->AddListener(&begun);
  gain.GetEndCaptureEvents()->AddListener(&ended);

  gain.SetNormalizedValue(0.5);
  EXPECT_EQ(changed.count, 0) << "the value it already represents";
  gain.SetNormalizedValue(0.75);
  EXPECT_EQ(changed.count, 1);
  EXPECT_DOUBLE_EQ(gain.GetValue(), 5.0);
  EXPECT_TRUE(host->Calls().empty()) << "host-side changes are not reported back";

  gain.SetValue(5.0);
  EXPECT_EQ(changed.count, 1) << "same value: no notification";
  ASSERT_EQ(host->Calls().size(), 1u) << "but the host hears of it";
  EXPECT_EQ(host->Calls()[0].kind, CTestUICallback::Call::Changed);
  EXPECT_EQ(host->Calls()[0].indices, std::vector<DWORD>{1});
  EXPECT_FLOAT_EQ(host->Calls()[0].values[0], 0.75f);

  host->Clear();
  // Begin and end are idempotent: the second call of each pair raises no event. The capture also
  // reaches the envelope of the same parameter.
  gain.BeginCapture();
  gain.BeginCapture();
  EXPECT_TRUE(gain.IsCaptured());
  EXPECT_EQ(begun.count, 1);
  auto calls = host->Calls();
  ASSERT_EQ(calls.size(), 2u) << "one begin, then the current value";
  EXPECT_EQ(calls[0].kind, CTestUICallback::Call::BeginCapture);
  EXPECT_EQ(calls[1].kind, CTestUICallback::Call::Changed);
  EXPECT_TRUE(rig.params->GetEnvelope(1).IsCaptured());
  gain.EndCapture();
  gain.EndCapture();
  EXPECT_EQ(ended.count, 1);
  EXPECT_FALSE(rig.params->GetEnvelope(1).IsCaptured());

  host->Clear();
  CDXParamAdapter& level = rig.owner.outputAdapters.Get(0);
  // A value coming from the filter makes no UI callback, yet the host reads the new value when it
  // asks for parameter 3.
  level.SetValueFromFilter(-30.0);
  EXPECT_TRUE(host->Calls().empty());
  MP_DATA value;
  rig.params->GetParam(3, &value);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(level.GetIndex(), 3);
  // The listeners are declared after the rig and so are destroyed before it; they are removed
  // while both still exist.
  gain.GetValueChangedEvents()->RemoveListener(&changed);
  gain.GetBeginCaptureEvents()->RemoveListener(&begun);
  gain.GetEndCaptureEvents()->RemoveListener(&ended);
  rig.params->SetUICallback(nullptr);
  host->Release();
}

// The host holds a value as a single-precision normalised number; the echo of a plain value
// set from the framework side comes back through it and must not replace the value with its
// rounded image, whatever the host held before.
TEST(DXParamAdapter, APlainValueIsKeptExactlyWhateverTheHostHeldBefore)
{
  // Doubles that lose digits in single precision: as a float, 9.999999999 is 10.
  const double values[] = {1.0 / 3.0, 2.0000001, 0.1, -7.777777777777, 9.999999999};
  // Each history leaves a different number in the host before the value is set. When the host has
  // set the image, the adapter holds the rounded value, and SetValue must still bring back the
  // exact one although the host's float stays the same.
  const struct
  {
    char const* what;
    std::function<void(CParamsRig&, CDXParamAdapter&, double)> before;
  } histories[] = {
      {"the default", [](CParamsRig&, CDXParamAdapter&, double) {}},
      {"the same value set before", [](CParamsRig&, CDXParamAdapter& gain, double v) { gain.SetValue(v); }},
      {"its image set by the host",
       [](CParamsRig& rig, CDXParamAdapter& gain, double v) {
         rig.params->SetParam(1, static_cast<MP_DATA>(gain.ParamValueToNormalized(v)));
       }},
      {"another value", [](CParamsRig&, CDXParamAdapter& gain, double) { gain.SetValue(-3.0); }},
  };
  for (auto const& history : histories) {
    for (double v : values) {
      SCOPED_TRACE(std::string(history.what) + ", " + std::to_string(v));
      // A fresh rig for each pair keeps one history from leaking into the next.
      CParamsRig rig;
      CDXParamAdapter& gain = rig.owner.inputAdapters.Get(1);
      history.before(rig, gain, v);
      gain.SetValue(v);
      // EXPECT_EQ is deliberate: EXPECT_DOUBLE_EQ would accept a neighbouring double.
      EXPECT_EQ(gain.GetValue(), v);
      // A gesture around it (as a preset or a state is read) keeps it too.
      gain.BeginCapture();
      gain.SetValue(v);
      gain.EndCapture();
      EXPECT_EQ(gain.GetValue(), v);
      MP_DATA held = 0;
      rig.params->GetParam(1, &held);
      EXPECT_EQ(held, static_cast<MP_DATA>(gain.ParamValueToNormalized(v))) << "the host holds its image";
    }
  }
}

TEST(DXParamAdapter, AHostValueOtherThanTheImageOfThePlainValueReplacesIt)
{
  CParamsRig rig;
  CDXParamAdapter& gain = rig.owner.inputAdapters.Get(1);
  gain.SetValue(1.0 / 3.0);
  const MP_DATA image = static_cast<MP_DATA>(gain.ParamValueToNormalized(1.0 / 3.0));
  // The next float towards 1 is the smallest step up the host can make, so even that must count as
  // a new value and not as an echo.
  const MP_DATA next = std::nextafter(image, 1.0f);
  rig.params->SetParam(1, next);
  EXPECT_EQ(gain.GetValue(), gain.ParamNormalizedToValue(next));
  EXPECT_NE(gain.GetValue(), 1.0 / 3.0);
}

// Adapters built from descriptions alone have no host to report to; setting and capturing must
// still work, starting from the default of 4.0.
TEST(DXParamAdapter, WithoutMediaParamsOnlyTheValueChanges)
{
  CDescriptions d;
  d.Add(CParamInfo(2, "Level", "", "", 0.0, 10.0, 4.0));
  CDXParamsAdapter adapters(d);
  EXPECT_DOUBLE_EQ(adapters.Get(0).GetValue(), 4.0);
  adapters.Get(0).SetValue(6.0);
  adapters.Get(0).BeginCapture();
  adapters.Get(0).EndCapture();
  EXPECT_DOUBLE_EQ(adapters.GetAt(0)->GetValue(), 6.0);
  EXPECT_STREQ(adapters.GetAt(0)->GetInfo()->GetName(), "Level");
}

// Every road that changes a value moves the list's change count, so that the audio thread can
// skip reading values that did not change.
TEST(DXParamAdapter, EveryChangeOfAValueMovesTheChangeCount)
{
  CParamsRig rig;
  CDXParamAdapters& inputs = rig.owner.inputAdapters;
  CDXParamAdapter& gain = inputs.Get(1);
  struct Case
  {
    char const* what;
    // The cases run in order on one rig, so each must set a value that differs from the one left
    // by the case before.
    std::function<void()> change;
  } const cases[] = {
      {"the editor", [&] { gain.SetValue(2.0); }},
      {"the host", [&] { gain.SetNormalizedValue(0.25); }},
      {"the host's media parameter", [&] { rig.params->SetParam(1, 0.75f); }},
      {"an envelope",
       [&] {
         // Both ends are 0.1 and the segment lasts one second (UNITS), so sample 10 falls inside
         // it and reads 0.1.
         MP_ENVELOPE_SEGMENT s = Segment(0, UNITS, 0.1f, 0.1f, MP_CURVE_JUMP);
         rig.params->AddEnvelope(1, 1, &s);
         rig.params->UpdateValuesAtSample(10);
       }},
  };
  for (Case const& c : cases) {
    // The counts are compared only for being different, so a change may move the count by more
    // than one.
    const std::uint32_t before = inputs.GetChangeCount();
    const double value = gain.GetValue();
    c.change();
    EXPECT_NE(gain.GetValue(), value) << c.what;
    EXPECT_NE(inputs.GetChangeCount(), before) << c.what;
  }
  CDXParamAdapter& level = rig.owner.outputAdapters.Get(0);
  const std::uint32_t outputsBefore = rig.owner.outputAdapters.GetChangeCount();
  const std::uint32_t inputsBefore = inputs.GetChangeCount();
  level.SetValueFromFilter(-30.0);
  EXPECT_NE(rig.owner.outputAdapters.GetChangeCount(), outputsBefore) << "the DSP's outputs";
  EXPECT_EQ(inputs.GetChangeCount(), inputsBefore) << "each list counts its own";
}

}  // namespace
