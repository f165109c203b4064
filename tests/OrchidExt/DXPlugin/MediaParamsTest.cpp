/*
 * Exercises CMediaParams, which offers a plug-in's parameters to the host as values from 0 to 1
 * and passes them to adapters with ranges of their own. A value comes either from a direct set,
 * which holds it, or from an envelope segment that UpdateValuesAtSample evaluates. Segment times
 * are in units of 100 ns, and the sample rate turns them into the positions that
 * CollectChangePoints reports for a block. Parameter 1 is used in many tests because its adapter
 * runs from -10 to 10, which makes the scaling visible.
 */
#include "ParamsFixture.h"
#include "com/TaskMemory.h"
#include "dxmedia/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace DXPluginTest;

std::u16string Label(CMediaParams* params, DWORD index)
{
  MP_PARAMINFO info;
  EXPECT_EQ(params->GetParamInfo(index, &info), S_OK);
  return std::u16string(info.szLabel);
}

TEST(MediaParams, RecordsFollowTheAdapters)
{
  CParamsRig rig;
  DWORD count = 0;
  ASSERT_EQ(rig.params->GetParamCount(&count), S_OK);
  EXPECT_EQ(count, 4u);
  struct Case
  {
    DWORD index;
    char16_t const* label;
    MP_TYPE type;
    MP_CAPS caps;
    float neutral;
  };
  // The outputs follow the inputs in one index range and carry the prefix OUT:. Neutral values are
  // scaled too: 0.5 for Gain is the middle of -10 to 10, which is 0.
  const Case cases[] = {
      {0, u"Bypass", MPT_BOOL, MP_CAPS_CURVE_JUMP, 0.0f},
      {1, u"Gain", MPT_FLOAT, 15, 0.5f},
      {2, u"Switch", MPT_BOOL, MP_CAPS_CURVE_JUMP, 1.0f},
      {3, u"OUT:Level", MPT_FLOAT, 15, 0.0f},
  };
  for (Case const& c : cases) {
    MP_PARAMINFO info;
    ASSERT_EQ(rig.params->GetParamInfo(c.index, &info), S_OK);
    EXPECT_EQ(std::u16string(info.szLabel), c.label);
    EXPECT_EQ(info.mpType, c.type) << c.index;
    EXPECT_EQ(info.mopCaps, c.caps) << c.index;
    EXPECT_EQ(info.mpdMinValue, 0.0f);
    EXPECT_EQ(info.mpdMaxValue, 1.0f);
    EXPECT_FLOAT_EQ(info.mpdNeutralValue, c.neutral) << c.index;
    // -1 lies outside the range, so a call that leaves the variable alone cannot pass.
    MP_DATA value = -1;
    ASSERT_EQ(rig.params->GetParam(c.index, &value), S_OK);
    EXPECT_FLOAT_EQ(value, c.neutral) << c.index;
  }
  MP_PARAMINFO info;
  EXPECT_EQ(rig.params->GetParamInfo(4, &info), E_INVALIDARG);
  EXPECT_EQ(rig.params->GetParamInfo(0, nullptr), E_POINTER);
  MP_DATA value;
  EXPECT_EQ(rig.params->GetParam(4, &value), E_INVALIDARG);
  EXPECT_EQ(rig.params->GetParam(0, nullptr), E_POINTER);
}

TEST(MediaParams, LongLabelsAreCutTo31Characters)
{
  CDescriptions inputs;
  inputs.Add(CParamInfo(0, "Bypass", "", "", 0.0, 1.0, 0.0));
  // The index follows the order of adding, not the first argument: this entry has a 2 there but
  // becomes parameter 1, and the output added below becomes parameter 2.
  inputs.Add(CParamInfo(2, "A parameter name far longer than thirty-one characters", "", "", 0.0, 1.0, 0.0));
  CDescriptions outputs;
  outputs.Add(CParamInfo(2, "Gain", "", "", 0.0, 1.0, 0.0));
  CParamsOwner owner(inputs, outputs);
  CNullOuter outer;
  CMediaParams* params = nullptr;
  ASSERT_EQ(CMediaParams::Create(&owner, &outer, &params), S_OK);
  // The label field has 32 characters, so 31 remain beside the terminator.
  EXPECT_EQ(Label(params, 1), u"A parameter name far longer tha");
  EXPECT_EQ(Label(params, 2), u"OUT:Gain");
  params->ReleaseOwn();
}

TEST(MediaParams, ParamTextHoldsLabelAndUnit)
{
  CParamsRig rig;
  WCHAR* text = nullptr;
  ASSERT_EQ(rig.params->GetParamText(1, &text), S_OK);
  // The length is given because the text contains NULs: four letters, the end of the label, an
  // empty unit and a closing NUL make seven. A constructor without it would stop after the label.
  const std::u16string block(text, 7);
  EXPECT_EQ(block, std::u16string(u"Gain\0\0\0", 7));
  CoTaskMemFree(text);
  EXPECT_EQ(rig.params->GetParamText(9, &text), E_INVALIDARG);
  EXPECT_EQ(rig.params->GetParamText(0, nullptr), E_POINTER);
}

TEST(MediaParams, SetParamClampsHoldsAndReachesTheAdapter)
{
  CParamsRig rig;
  // UNITS is one second in steps of 100 ns, so the segment keeps the parameter at 0 for the first
  // second and both evaluations below fall inside it.
  MP_ENVELOPE_SEGMENT s = Segment(0, UNITS, 0.0f, 0.0f, MP_CURVE_LINEAR);
  ASSERT_EQ(rig.params->AddEnvelope(1, 1, &s), S_OK);
  ASSERT_EQ(rig.params->UpdateValuesAtSample(100), S_OK);
  // 1.7 is cut to 1.0, which the adapter turns into 10. The evaluation at sample 200 brings back
  // the segment's 0, which is -10 in the adapter.
  ASSERT_EQ(rig.params->SetParam(1, 1.7f), S_OK);
  MP_DATA value = 0;
  rig.params->GetParam(1, &value);
  EXPECT_EQ(value, 1.0f) << "held value wins while the segment is in force";
  EXPECT_DOUBLE_EQ(rig.owner.inputAdapters.Get(1).GetValue(), 10.0);
  ASSERT_EQ(rig.params->UpdateValuesAtSample(200), S_OK);
  rig.params->GetParam(1, &value);
  EXPECT_EQ(value, 0.0f) << "the next evaluation inside the segment takes over";
  EXPECT_DOUBLE_EQ(rig.owner.inputAdapters.Get(1).GetValue(), -10.0);
  EXPECT_EQ(rig.params->SetParam(4, 0.5f), E_INVALIDARG);
  // NaN is answered with S_OK, yet it must not show up as the value.
  ASSERT_EQ(rig.params->SetParam(1, std::nanf("")), S_OK);
  rig.params->GetParam(1, &value);
  EXPECT_EQ(value, 0.0f);
}

TEST(MediaParams, EnvelopeArgumentsAreChecked)
{
  CParamsRig rig;
  MP_ENVELOPE_SEGMENT s = Segment(0, UNITS, 0.0f, 1.0f, MP_CURVE_LINEAR);
  EXPECT_EQ(rig.params->AddEnvelope(7, 1, &s), E_INVALIDARG);
  // A null pointer is fine as long as the count is zero; with a count of one it is refused.
  EXPECT_EQ(rig.params->AddEnvelope(1, 0, nullptr), S_OK);
  EXPECT_EQ(rig.params->AddEnvelope(1, 1, nullptr), E_POINTER);
  EXPECT_EQ(rig.params->FlushEnvelope(1, 10, 5), E_INVALIDARG);
  EXPECT_EQ(rig.params->FlushEnvelope(7, 0, 5), E_INVALIDARG);
  EXPECT_EQ(rig.params->SetTimeFormat(GUID_TIME_REFERENCE, 0), S_OK);
  EXPECT_EQ(rig.params->SetTimeFormat(GUID_TIME_MUSIC, 0), E_INVALIDARG);
  GUID format;
  // Only index 0 exists, so 1 is already out of range. The call below shows that the pointer for
  // the second result may be null.
  EXPECT_EQ(rig.params->GetSupportedTimeFormat(1, &format), E_INVALIDARG);
  EXPECT_EQ(rig.params->GetCurrentTimeFormat(&format, nullptr), S_OK);
  EXPECT_EQ(format, GUID_TIME_REFERENCE);
}

TEST(MediaParams, FlushingAllEnvelopesHoldsEachAtItsValue)
{
  CParamsRig rig;
  MP_ENVELOPE_SEGMENT s = Segment(0, UNITS, 0.0f, 1.0f, MP_CURVE_LINEAR);
  ASSERT_EQ(rig.params->AddEnvelope(DWORD_ALLPARAMS, 1, &s), S_OK);
  // 22050 samples at 44100 Hz are half a second, the middle of the one-second ramp, so every
  // parameter stands at 0.5, the two switches included.
  ASSERT_EQ(rig.params->UpdateValuesAtSample(22050), S_OK);
  // The range reaches the largest possible time, so no segment survives. Each parameter then keeps
  // the value last evaluated instead of going back to its neutral one.
  ASSERT_EQ(rig.params->FlushEnvelope(DWORD_ALLPARAMS, 0, 0x7FFFFFFFFFFFFFFFLL), S_OK);
  for (DWORD i = 0; i < rig.params->GetCount(); ++i) {
    EXPECT_TRUE(rig.params->GetEnvelope(i).IsHeld()) << i;
    EXPECT_TRUE(rig.params->GetEnvelope(i).GetSegments().empty()) << i;
    MP_DATA value;
    rig.params->GetParam(i, &value);
    EXPECT_FLOAT_EQ(value, 0.5f) << i;
  }
}

TEST(MediaParams, ChangePointsAreSortedWithDuplicates)
{
  CParamsRig rig;
  rig.params->SetSampleRate(48000);
  // Segment ends at 10 and 20 samples after 1000, one boundary shared by two parameters.
  const REFERENCE_TIME p = 1000LL * UNITS / 48000;
  // The integer divisions fall slightly short, so positions must be rounded to the nearest sample:
  // p + 2083 is 210416, or 1009.997 samples, and has to give 1010.
  MP_ENVELOPE_SEGMENT a = Segment(p + 10 * UNITS / 48000, p + 20 * UNITS / 48000, 0, 1, MP_CURVE_LINEAR);
  MP_ENVELOPE_SEGMENT b = Segment(0, p + 10 * UNITS / 48000, 0, 1, MP_CURVE_LINEAR);
  rig.params->AddEnvelope(1, 1, &a);
  rig.params->AddEnvelope(2, 1, &b);
  std::vector<std::int64_t> points;
  points.reserve(16);
  ASSERT_EQ(rig.params->CollectChangePoints(1000, 1512, points), S_OK);
  // 1010 appears twice because one segment starts there and the other ends there. The start at 0
  // lies before the window.
  EXPECT_EQ(points, (std::vector<std::int64_t>{1010, 1010, 1020}));
  ASSERT_EQ(rig.params->CollectChangePoints(1011, 1020, points), S_OK);
  EXPECT_TRUE(points.empty()) << "the end of the window is not in it";
}

// The points never outgrow their storage: a full one drops duplicates first, then the latest.
TEST(MediaParams, ChangePointsStayWithinTheirCapacity)
{
  CParamsRig rig;
  rig.params->SetSampleRate(10000000);  // one sample per 100 ns
  // Segments [5, 9] on parameters 0 to 2 and [2, 7] on 3: points 5, 9 three times, 2 and 7.
  for (DWORD i = 0; i < 3; ++i) {
    MP_ENVELOPE_SEGMENT s = Segment(5, 9, 0, 1, MP_CURVE_LINEAR);
    rig.params->AddEnvelope(i, 1, &s);
  }
  MP_ENVELOPE_SEGMENT late = Segment(2, 7, 0, 1, MP_CURVE_LINEAR);
  rig.params->AddEnvelope(3, 1, &late);
  struct Case
  {
    std::size_t capacity;
    std::vector<std::int64_t> expected;
  };
  const Case cases[] = {
      {8, {2, 5, 5, 5, 7, 9, 9, 9}}, {5, {2, 5, 7, 9, 9}}, {3, {2, 5, 7}}, {1, {2}}, {0, {}},
  };
  for (Case const& c : cases) {
    std::vector<std::int64_t> points;
    points.reserve(c.capacity);
    // The standard lets reserve allocate more than was asked for. The expected results hold only
    // for the exact capacity, so this is checked first.
    ASSERT_EQ(points.capacity(), c.capacity);
    ASSERT_EQ(rig.params->CollectChangePoints(0, 100, points), S_OK);
    EXPECT_EQ(points.capacity(), c.capacity);
    EXPECT_EQ(points, c.expected) << "capacity " << c.capacity;
  }
}

// With many segments on several parameters, the points of every block are the starts and ends
// that fall inside it, as a scan over every segment finds them.
TEST(MediaParams, ChangePointsMatchAScanOverEverySegment)
{
  CParamsRig rig;
  rig.params->SetSampleRate(48000);
  // A fixed seed makes each run use the same segments. The generator takes its result from the
  // high bits, because the low bits of a linear congruential sequence repeat after short periods.
  std::uint64_t state = 99;
  auto next = [&](std::uint64_t n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return (state >> 33) % n;
  };
  std::vector<MP_ENVELOPE_SEGMENT> all;
  for (DWORD parameter = 0; parameter < 3; ++parameter) {
    std::vector<MP_ENVELOPE_SEGMENT> segments;
    for (int i = 0; i < 2000; ++i) {
      // Starts fall within the first second and lengths stay below 50 ms, so segments overlap
      // heavily and are added in no order of time.
      const REFERENCE_TIME start = static_cast<REFERENCE_TIME>(next(10000000));
      segments.push_back(Segment(start, start + static_cast<REFERENCE_TIME>(next(500000)), 0, 1, MP_CURVE_LINEAR));
    }
    ASSERT_EQ(rig.params->AddEnvelope(parameter, static_cast<DWORD>(segments.size()), segments.data()), S_OK);
    all.insert(all.end(), segments.begin(), segments.end());
  }
  // Rounds to the nearest sample independently of the code under test: 210416 gives 1009.997, plus
  // 0.5 is 1010.497, cut to 1010.
  auto sample = [](REFERENCE_TIME t) { return static_cast<std::int64_t>(std::trunc(t * 48000 * 1e-7 + 0.5)); };
  std::vector<std::int64_t> points;
  // 12000 starts and ends spread over about 98 blocks leave each block far below this capacity, so
  // no duplicate is dropped and the comparison can be exact.
  points.reserve(4096);
  for (std::int64_t start = 0; start < 50000; start += 512) {
    std::vector<std::int64_t> expected;
    for (MP_ENVELOPE_SEGMENT const& s : all)
      for (REFERENCE_TIME time : {s.rtStart, s.rtEnd})
        if (sample(time) >= start && sample(time) < start + 512)
          expected.push_back(sample(time));
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(rig.params->CollectChangePoints(start, start + 512, points), S_OK);
    ASSERT_EQ(points, expected) << "block at " << start;
  }
}

TEST(MediaParams, CapturesAndChangesReachTheHostCallback)
{
  CParamsRig rig;
  CTestUICallback* callback = new CTestUICallback();
  rig.params->SetUICallback(callback);
  // 1 is a valid index and 9 is not, so the call fails while part of its work is still done.
  DWORD indices[] = {1, 9};
  EXPECT_EQ(rig.params->ParamsBeginCapture(indices, 2), E_FAIL);
  EXPECT_TRUE(rig.params->GetEnvelope(1).IsCaptured()) << "valid indices are still set";
  EXPECT_TRUE(callback->Calls().empty()) << "nothing is forwarded after an error";
  ASSERT_EQ(rig.params->ParamsEndCapture(indices, 1), S_OK);
  MP_DATA values[] = {0.75f};
  ASSERT_EQ(rig.params->ParamsChanged(indices, 1, values), S_OK);
  EXPECT_EQ(rig.owner.refreshes, 1);
  auto calls = callback->Calls();
  // Only the two successful calls arrived; the failed begin is not among them.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, CTestUICallback::Call::EndCapture);
  EXPECT_EQ(calls[1].kind, CTestUICallback::Call::Changed);
  EXPECT_EQ(calls[1].values, std::vector<MP_DATA>{0.75f});
  // 0.75 of the range from -10 to 10 is -10 + 15 = 5.
  EXPECT_DOUBLE_EQ(rig.owner.inputAdapters.Get(1).GetValue(), 5.0);
  rig.params->SetUICallback(nullptr);
  callback->Release();
}

TEST(MediaParams, CoefficientsFollowTheEnvelopeState)
{
  CParamsRig rig;
  double first = -1, second = -1;
  ASSERT_EQ(rig.params->GetEnvelopeCoefficients(1, &first, &second), S_OK);
  EXPECT_EQ(first, 0.0) << "held";
  MP_ENVELOPE_SEGMENT sine = Segment(0, UNITS, 0.0f, 1.0f, MP_CURVE_SINE);
  rig.params->AddEnvelope(1, 1, &sine);
  rig.params->UpdateValuesAtSample(100);
  // A sine segment has no constant step per sample, so no coefficients can describe it and the
  // call fails.
  EXPECT_EQ(rig.params->GetEnvelopeCoefficients(1, &first, &second), E_FAIL);
  MP_ENVELOPE_SEGMENT linear = Segment(0, UNITS, 0.0f, 1.0f, MP_CURVE_LINEAR);
  rig.params->AddEnvelope(2, 1, &linear);
  rig.params->UpdateValuesAtSample(100);
  ASSERT_EQ(rig.params->GetEnvelopeCoefficients(2, &first, &second), S_OK);
  // The ramp rises by 1 over one second, which is 1/44100 per sample; a straight line leaves the
  // second coefficient at 0.
  EXPECT_DOUBLE_EQ(first, 1.0 / 44100.0);
  EXPECT_EQ(second, 0.0);
}

TEST(MediaParams, CopyCurrentToNeutral)
{
  CParamsRig rig;
  rig.params->SetParam(1, 0.8f);
  // Replaces the neutral value, 0.5 for this parameter in a new rig, with the current one.
  rig.params->CopyCurrentToNeutral();
  MP_PARAMINFO info;
  rig.params->GetParamInfo(1, &info);
  EXPECT_FLOAT_EQ(info.mpdNeutralValue, 0.8f);
}

}  // namespace
