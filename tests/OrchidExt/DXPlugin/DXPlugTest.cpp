/*
 * Drives the filter through a fixture that places it between a test source and a test sink, and
 * judges it by its answers to the host and by the samples that arrive. A streaming test connects
 * the formats, starts the filter, delivers blocks and then reads what the sink recorded.
 * Parameters are set as normalized values, converted from plain ones through IDXParamValues. Media
 * parameter numbers are one higher than the equaliser's own input indices in the places where both
 * are used.
 */
#include "FilterFixture.h"
#include "ParamsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace DXPluginTest;

TEST(DXPlug, AcceptsOnlyTheFormatsItCanProcess)
{
  CFilterFixture f;
  struct Case
  {
    char const* what;
    WAVEFORMATEX format;
    HRESULT expected;
  };
  WAVEFORMATEX badAlign = Wave(WAVE_FORMAT_PCM, 2, 44100, 16);
  // 16-bit stereo needs 2 x 2 = 4 bytes per frame, so 3 contradicts the other fields, which are
  // left valid.
  badAlign.nBlockAlign = 3;
  WAVEFORMATEX zeroRate = Wave(WAVE_FORMAT_PCM, 2, 0, 16);
  const Case cases[] = {
      {"PCM 16 stereo", Wave(WAVE_FORMAT_PCM, 2, 44100, 16), S_OK},
      {"PCM 8 stereo", Wave(WAVE_FORMAT_PCM, 2, 48000, 8), S_OK},
      {"float stereo", Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 96000, 32), S_OK},
      {"extensible 16", Wave(WAVE_FORMAT_EXTENSIBLE, 2, 44100, 16), S_OK},
      {"mono for a two-channel DSP", Wave(WAVE_FORMAT_PCM, 1, 44100, 16), VFW_E_TYPE_NOT_ACCEPTED},
      {"extensible 24", Wave(WAVE_FORMAT_EXTENSIBLE, 2, 44100, 24), VFW_E_TYPE_NOT_ACCEPTED},
      {"PCM 24", Wave(WAVE_FORMAT_PCM, 2, 44100, 24), VFW_E_TYPE_NOT_ACCEPTED},
      {"PCM 32", Wave(WAVE_FORMAT_PCM, 2, 44100, 32), VFW_E_TYPE_NOT_ACCEPTED},
      {"float 64", Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 64), VFW_E_TYPE_NOT_ACCEPTED},
      {"three channels", Wave(WAVE_FORMAT_PCM, 3, 44100, 16), VFW_E_TYPE_NOT_ACCEPTED},
      {"bad block align", badAlign, VFW_E_TYPE_NOT_ACCEPTED},
      {"zero rate", zeroRate, VFW_E_TYPE_NOT_ACCEPTED},
  };
  for (Case const& c : cases) {
    CMediaType type = AudioType(c.format);
    EXPECT_EQ(f.filter->CheckAudioMediaType(&type, CDXPlug::ESide::Input), c.expected) << c.what;
  }
  CMediaType shortBlock = AudioType(Wave(WAVE_FORMAT_PCM, 2, 44100, 16));
  // Cuts the format block to 16 bytes, less than the 18 of a WAVEFORMATEX, so the filter must
  // check the length before it reads the fields.
  shortBlock.ReallocFormatBuffer(16);
  EXPECT_EQ(f.filter->CheckAudioMediaType(&shortBlock, CDXPlug::ESide::Input), VFW_E_TYPE_NOT_ACCEPTED);
  CMediaType video = AudioType(Wave(WAVE_FORMAT_PCM, 2, 44100, 16));
  // The major type alone changes; the format block would still be acceptable for audio.
  video.SetType(&MEDIATYPE_Video);
  EXPECT_EQ(f.filter->CheckAudioMediaType(&video, CDXPlug::ESide::Input), VFW_E_TYPE_NOT_ACCEPTED);
  EXPECT_EQ(f.filter->CheckAudioMediaType(nullptr, CDXPlug::ESide::Input), E_POINTER);

  // Each of the two types is acceptable by itself. The pair fails on 44100 against 48000 Hz, as
  // the filter does not resample; a change of sample format at one rate is allowed.
  CMediaType a = AudioType(Wave(WAVE_FORMAT_PCM, 2, 44100, 16));
  CMediaType b = AudioType(Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32));
  EXPECT_EQ(f.filter->CheckMediaTypePair(&a, &b), VFW_E_TYPE_NOT_ACCEPTED) << "rates differ";
}

TEST(DXPlug, AnswersItsInterfaces)
{
  CFilterFixture f;
  void* p = nullptr;
  EXPECT_EQ(f.filter->NonDelegatingQueryInterface(IID_IDispatch, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  for (IID const* iid : {&IID_IMediaParams, &IID_IMediaParamInfo, &IID_IMediaParamsSetUICallback,
                         &IID_IMediaParamsUICallback, &IID_IBaseFilter, &IID_IDXParamValues}) {
    ASSERT_EQ(f.filter->NonDelegatingQueryInterface(*iid, &p), S_OK);
    // Gives back the reference from the successful query; otherwise the filter would outlive the
    // fixture.
    static_cast<IUnknown*>(p)->Release();
  }
  CLSID id;
  EXPECT_EQ(f.filter->GetClassID(&id), S_OK);
  EXPECT_EQ(id, CLSID_TestDXPlug);
  // The two pins have the indices 0 and 1, so 2 is the first index past the end.
  EXPECT_EQ(f.filter->GetPinCount(), 2);
  EXPECT_EQ(f.filter->GetPin(2), nullptr);
}

// The kind of each parameter and the texts its description gives for values, for hosts that
// show and take values as text.
TEST(DXPlug, TellsHostsTheKindAndTheValueTextsOfItsParameters)
{
  CFilterFixture f;
  IDXParamTexts* texts = nullptr;
  ASSERT_EQ(f.filter->NonDelegatingQueryInterface(IID_IDXParamTexts, reinterpret_cast<void**>(&texts)), S_OK);
  // The last row asks parameter 1 for a value beyond its two names: the call still succeeds and
  // the text says so, in contrast to a bad parameter index.
  struct Case
  {
    DWORD index;
    int kind;
    double value;
    char const* text;
  } const cases[] = {
      {0, 0, 0.0, "Off"},      {0, 0, 1.0, "On"},  {1, 0, 0.0, "Stereo"},
      {1, 0, 1.0, "Mid-Side"}, {2, 2, -6.0, "-6"}, {1, 0, 2.0, "Out Of Bounds"},
  };
  for (Case const& c : cases) {
    // Starts at a value that is no expected kind, so a call that returns S_OK without writing
    // would be noticed.
    int kind = -1;
    EXPECT_EQ(texts->GetParamKind(c.index, &kind), S_OK) << c.index;
    EXPECT_EQ(kind, c.kind) << c.index;
    char text[64] = "unwritten";
    EXPECT_EQ(texts->GetValueText(c.index, c.value, text, sizeof text), S_OK) << c.index;
    EXPECT_STREQ(text, c.text) << c.index << " at " << c.value;
  }
  // Cut to the capacity, always terminated.
  char small[4] = "xyz";
  // Four bytes hold three characters and the terminator, so "Mid-Side" becomes "Mid".
  EXPECT_EQ(texts->GetValueText(1, 1.0, small, sizeof small), S_OK);
  EXPECT_STREQ(small, "Mid");
  DWORD count = 0;
  ASSERT_EQ(f.filter->GetMediaParams()->GetParamCount(&count), S_OK);
  int kind = -1;
  char text[8];
  // count is the first invalid index, which tests the boundary itself.
  EXPECT_EQ(texts->GetParamKind(count, &kind), E_INVALIDARG);
  EXPECT_EQ(texts->GetValueText(count, 0.0, text, sizeof text), E_INVALIDARG);
  EXPECT_EQ(texts->GetParamKind(0, nullptr), E_POINTER);
  EXPECT_EQ(texts->GetValueText(0, 0.0, nullptr, 8), E_POINTER);
  // A capacity of 0 leaves no room even for the terminator and is refused like a null buffer.
  EXPECT_EQ(texts->GetValueText(0, 0.0, text, 0), E_POINTER);
  texts->Release();
}

TEST(DXPlug, MediaParamsKeptByTheHostKeepTheFilterAlive)
{
  CFilterFixture f;
  IMediaParams* params = nullptr;
  ASSERT_EQ(f.filter->NonDelegatingQueryInterface(IID_IMediaParams, reinterpret_cast<void**>(&params)), S_OK);
  f.ReleaseFilter();  // the host's reference on the parameters remains
  // A normalized value lies between 0 and 1, so -1 shows whether GetParam wrote its result.
  MP_DATA value = -1;
  EXPECT_EQ(params->GetParam(0, &value), S_OK);
  EXPECT_EQ(value, 0.0f);
  params->Release();
}

// Runs `frames` frames of constant 0.25 through the filter in float, in blocks of `block`.
std::vector<float> RunConstant(CFilterFixture& f, int frames, int block, float level = 0.25f)
{
  // Two interleaved channels: frame k lies at 2k and 2k + 1.
  std::vector<float> data(static_cast<std::size_t>(frames) * 2, level);
  for (int start = 0; start < frames; start += block) {
    // The last block may be shorter: 100 frames in blocks of 64 go out as 64 and 36.
    const int n = std::min(block, frames - start);
    // Frame position in units of 100 ns, rounded down: frame 64 at 44100 Hz gives 14512.
    REFERENCE_TIME t = static_cast<REFERENCE_TIME>(start) * UNITS / 44100;
    // A stereo float frame takes 8 bytes. Just the first block is marked as a discontinuity; the
    // following ones continue the stream.
    EXPECT_EQ(f.source->Deliver(data.data() + 2 * start, n * 8, &t, nullptr, start == 0), S_OK);
  }
  return f.ReceivedFloats();
}

// Sends a sine through the filter and through a bare equaliser with the same setting, in the same
// blocks of 512 frames, and compares the two outputs sample by sample.
TEST(DXPlug, FloatStreamsInPlaceAndMatchTheEqualiserRunDirectly)
{
  CFilterFixture f;
  const WAVEFORMATEX w = Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32);
  ASSERT_EQ(f.Connect(w, nullptr, 512 * 8), S_OK);
  IDXParamValues* values = f.filter;
  float low = 0;
  ASSERT_EQ(values->PlainToNormalized(5, 9.0, &low), S_OK);  // "Low (1)" +9 dB
  ASSERT_EQ(f.filter->GetMediaParams()->SetParam(5, low), S_OK);
  ASSERT_EQ(f.Start(), S_OK);
  EXPECT_TRUE(f.filter->IsInPlace());
  std::vector<float> input(2 * 2048);
  // The sine runs over the interleaved samples, so left and right differ slightly and swapped
  // channels would exceed the tolerance.
  for (std::size_t i = 0; i < input.size(); ++i)
    input[i] = static_cast<float>(0.3 * std::sin(0.01 * static_cast<double>(i)));
  for (int start = 0; start < 2048; start += 512) {
    REFERENCE_TIME t = static_cast<REFERENCE_TIME>(start) * UNITS / 44100;
    ASSERT_EQ(f.source->Deliver(input.data() + 2 * start, 512 * 8, &t, nullptr, start == 0), S_OK);
  }
  std::vector<float> out = f.ReceivedFloats();
  ASSERT_EQ(out.size(), input.size());

  // The same samples through the equaliser alone, with the same parameter values.
  PluginsFilters::CDualHalyardEQ eq;
  Orchid::Audio::DSP::CProcessingSetup setup;
  eq.SetupProcessing(44100.0, setup);
  Orchid::Audio::DSP::CFilterProperties properties;
  properties.SetupFromFilter(eq);
  double plainLow = 0;
  // The plain value is taken back from the normalized float instead of using 9.0 directly, so that
  // the reference has the same rounding as the filter.
  values->NormalizedToPlain(5, low, &plainLow);
  // Input 4 of the equaliser is media parameter 5.
  properties.GetParamsValues().SetAt(4, plainLow);
  eq.SetFilterProperties(properties);
  std::vector<float> reference = input;
  Orchid::Audio::DSP::CAudioStream in[2], outs[2];
  for (int start = 0; start < 2048; start += 512) {
    float* block = reference.data() + 2 * start;
    for (int c = 0; c < 2; ++c) {
      // Channel c begins at float c and moves in steps of 2 through the 1024 floats of the block.
      // Input and output share the buffer, as in the in-place filter.
      in[c].Set(block, c, 1024, 2);
      outs[c].Set(block, c, 1024, 2);
    }
    Orchid::Audio::DSP::CAudioStreams inputs(in, 2), outputs(outs, 2);
    Orchid::Audio::DSP::CProcessingBlock b;
    b.inputs = &inputs;
    b.outputs = &outputs;
    b.sampleCount = 512;
    eq.Process(b);
  }
  double difference = 0;
  for (std::size_t i = 0; i < out.size(); ++i)
    difference = std::max(difference, std::fabs(double(out[i]) - reference[i]));
  EXPECT_LT(difference, 1e-6);
  // Guards the comparison above: two outputs that both left the input unchanged would agree as
  // well.
  double changed = 0;
  for (std::size_t i = 0; i < out.size(); ++i)
    changed = std::max(changed, std::fabs(double(out[i]) - input[i]));
  EXPECT_GT(changed, 1e-3) << "the boosted low band changes the signal";
}

TEST(DXPlug, MixedFormatsConvertThroughFloatWithinTheOutputBuffer)
{
  struct Case
  {
    char const* what;
    WAVEFORMATEX in, out;
  };
  const Case cases[] = {
      {"16-bit in, float out", Wave(WAVE_FORMAT_PCM, 2, 44100, 16), Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32)},
      {"float in, 16-bit out", Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), Wave(WAVE_FORMAT_PCM, 2, 44100, 16)},
      {"float in, 8-bit out", Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), Wave(WAVE_FORMAT_PCM, 2, 44100, 8)},
  };
  for (Case const& c : cases) {
    CFilterFixture f;
    // The buffer size is given in input bytes for 256 frames: 1024 for 16-bit and 2048 for float
    // input.
    ASSERT_EQ(f.Connect(c.in, &c.out, 256 * c.in.nBlockAlign), S_OK) << c.what;
    ASSERT_EQ(f.Start(), S_OK) << c.what;
    EXPECT_FALSE(f.filter->IsInPlace()) << c.what;
    // A quarter of full scale in the input's own format, silence in the second half.
    std::vector<BYTE> bytes(256 * c.in.nBlockAlign, 0);
    // The loop fills 256 samples, which are the first 128 of the 256 stereo frames. 8192 of 32768
    // is the same quarter level as 0.25f.
    for (int i = 0; i < 256; ++i) {
      if (c.in.wBitsPerSample == 16) {
        const std::int16_t s = 8192;
        std::memcpy(&bytes[2 * i], &s, 2);
      } else {
        const float s = 0.25f;
        std::memcpy(&bytes[4 * i], &s, 4);
      }
    }
    REFERENCE_TIME t = 0;
    ASSERT_EQ(f.source->Deliver(bytes.data(), static_cast<LONG>(bytes.size()), &t, nullptr, true), S_OK);
    auto received = f.sink->Received();
    ASSERT_EQ(received.size(), 1u) << c.what;
    // The frame count has to be kept while the byte count follows the output format: 2048, 1024
    // and 512 bytes for the three cases.
    ASSERT_EQ(received[0].data.size(), 256u * c.out.nBlockAlign) << c.what;
    // Reads one sample of the output as a level near -1 to 1, whatever its format. 8-bit PCM is
    // unsigned around 128, so 160 reads as 32 / 127, about 0.25.
    auto value = [&](int index) -> double {
      BYTE const* p = &received[0].data[static_cast<std::size_t>(index) * (c.out.wBitsPerSample / 8)];
      if (c.out.wBitsPerSample == 32) {
        float v;
        std::memcpy(&v, p, 4);
        return v;
      }
      if (c.out.wBitsPerSample == 16) {
        std::int16_t v;
        std::memcpy(&v, p, 2);
        return v / 32767.0;
      }
      return (p[0] - 128) / 127.0;
    };
    // Sample 20 lies in the loud half and 511 is the last one of the silent half. With 8-bit
    // output a zero byte there would read as about -1, so silence must really be written as 128.
    EXPECT_NEAR(value(20), 0.25, 0.01) << c.what;
    EXPECT_NEAR(value(511), 0.0, 0.01) << c.what << ": the silent half stays silent in the output's format";
  }
}

TEST(DXPlug, EndOfStreamIsPassedOnceWithAFreshBufferPerTailBlock)
{
  CFilterFixture f;
  ASSERT_EQ(f.Connect(Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), nullptr, 64 * 8), S_OK);
  ASSERT_EQ(f.Start(), S_OK);
  RunConstant(f, 256, 64);
  // Drops the 256 frames just sent, so that what is received from here on is the tail.
  f.sink->ClearRecord();
  // Held samples cannot return to the allocator. Without this, two tail blocks could rightly use
  // the same buffer one after the other and the comparison of pointers would prove nothing.
  f.sink->HoldSamples(true);
  ASSERT_EQ(f.source->DeliverEndOfStream(), S_OK);
  EXPECT_EQ(f.sink->EndOfStreamCount(), 1);
  auto tail = f.sink->Received();
  for (std::size_t i = 1; i < tail.size(); ++i)
    EXPECT_NE(tail[i].sample, tail[i - 1].sample) << "tail block " << i;
  f.sink->ReleaseHeldSamples();
}

TEST(DXPlug, ReceiveSplitsAtAutomationChangePoints)
{
  CFilterFixture f;
  ASSERT_EQ(f.Connect(Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), nullptr, 64 * 8), S_OK);
  IDXParamValues* values = f.filter;
  float boosted = 0;
  ASSERT_EQ(values->PlainToNormalized(2, 6.0, &boosted), S_OK);  // "Gain (1)" +6 dB from sample 10
  // The division gives 2267, which lies just before sample 10 (9.997); adding 1 moves the time to
  // 2268, just past it (10.002).
  const REFERENCE_TIME at10 = 10 * UNITS / 44100 + 1;
  MP_ENVELOPE_SEGMENT s = Segment(at10, UNITS, boosted, boosted, MP_CURVE_JUMP);
  ASSERT_EQ(f.filter->GetMediaParams()->AddEnvelope(2, 1, &s), S_OK);
  // A segment of no length on another parameter puts a second change point at the same time; the
  // split must cope with both.
  MP_ENVELOPE_SEGMENT duplicate = Segment(at10, at10, boosted, boosted, MP_CURVE_JUMP);
  ASSERT_EQ(f.filter->GetMediaParams()->AddEnvelope(3, 1, &duplicate), S_OK);
  ASSERT_EQ(f.Start(), S_OK);
  std::vector<float> out = RunConstant(f, 64, 64);
  ASSERT_EQ(out.size(), 128u);
  // Index 2 * 9 is the left channel of frame 9. From frame 10 on, +6 dB raises 0.25 to about
  // 0.499.
  EXPECT_NEAR(out[2 * 9], 0.25f, 1e-3) << "before the change point";
  EXPECT_NEAR(out[2 * 10], 0.25f * std::pow(10.0f, 6.0f / 20.0f), 1e-3) << "from the change point on";
}

// A segment shorter than a sample has per-sample differences larger than its whole change; the
// piece after its change point runs on to the end of the block, and the ramp must still stay
// inside the parameter's range ("Gain (1)" at most +40 dB: a level of 0.25 at most 25).
TEST(DXPlug, RampsOfSegmentsShorterThanASampleStayInsideTheRange)
{
  for (MP_CURVE_TYPE curve : {MP_CURVE_LINEAR, MP_CURVE_SQUARE, MP_CURVE_INVSQUARE}) {
    CFilterFixture f;
    ASSERT_EQ(f.Connect(Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), nullptr, 64 * 8), S_OK);
    const REFERENCE_TIME at10 = 10 * UNITS / 44100 + 1;
    MP_ENVELOPE_SEGMENT s = Segment(at10, at10 + 60, 0.0f, 1.0f, curve);  // 0.26 samples, -40 to +40 dB
    ASSERT_EQ(f.filter->GetMediaParams()->AddEnvelope(2, 1, &s), S_OK);
    ASSERT_EQ(f.Start(), S_OK);
    std::vector<float> out = RunConstant(f, 64, 64);
    ASSERT_EQ(out.size(), 128u);
    float loudest = 0.0f;
    // A NaN or infinite sample sets loudest to infinity, and later finite samples cannot lower it
    // again, so the limit below fails. A plain maximum could lose a NaN.
    for (float v : out)
      loudest = std::isfinite(v) ? std::max(loudest, std::fabs(v)) : HUGE_VALF;
    // +40 dB is a factor of 100, so the limit is 25 with 0.1 percent for rounding.
    EXPECT_LE(loudest, 0.25f * 100.0f * 1.001f) << "curve " << curve;
    EXPECT_NEAR(out[2 * 63], 25.0f, 0.1f) << "curve " << curve << " ends at the segment's end value";
  }
}

// Rebuilds a parameter ramp from the start value and the two difference terms the filter prepares
// for the DSP, then compares it with the curve in the middle and at the end.
TEST(DXPlug, ParameterRampsFollowTheQuadraticThroughTheMiddleValue)
{
  CFilterFixture f;
  CMediaParams* params = f.filter->GetMediaParams();
  // The filter is neither connected nor started here, so the sample rate that turns times into
  // samples has to be set by hand.
  params->SetSampleRate(44100);
  const int n = 400;
  MP_ENVELOPE_SEGMENT s = Segment(0, static_cast<REFERENCE_TIME>(n) * UNITS / 44100, 0.2f, 0.8f, MP_CURVE_SQUARE);
  ASSERT_EQ(params->AddEnvelope(2, 1, &s), S_OK);
  // Brings the parameters to the start of the segment before the variations for the next n samples
  // are prepared.
  ASSERT_EQ(params->UpdateValuesAtSample(0), S_OK);
  auto const* variations = f.filter->PrepareParamVariations(n);
  ASSERT_NE(variations, nullptr);
  auto const& orders = variations->GetVariations(Orchid::Audio::DSP::kParamsKind);
  ASSERT_EQ(orders.GetCount(), 2);
  const int i = 1;  // DSP input 1 is media parameter 2, "Gain (1)"
  double value = variations->GetStartProperties().GetParamsValues().GetAt(i);
  double term1 = orders.GetAt(0)->GetAt(i);
  const double term2 = orders.GetAt(1)->GetAt(i);
  double middle = 0;
  // Adds the second difference to the first before the first goes into the value. With a start of
  // 0, a first term of -1 and a second of 2, the values are 1, 4, 9: a quadratic from additions
  // alone.
  for (int k = 1; k <= n; ++k) {
    term1 += term2;
    value += term1;
    if (k == n / 2)
      middle = value;
  }
  IDXParamValues* values = f.filter;
  double expectedMiddle = 0, expectedEnd = 0;
  // Halfway along a square curve 0.5 x 0.5 = 0.25 of the change is done, so the normalized value
  // is 0.2 + 0.6 x 0.25 = 0.35.
  values->NormalizedToPlain(2, 0.2f + 0.6f * 0.25f, &expectedMiddle);
  values->NormalizedToPlain(2, 0.8f, &expectedEnd);
  EXPECT_NEAR(middle, expectedMiddle, 1e-3);
  // The segment is 399.99 samples long (its end time is truncated to 100 ns).
  EXPECT_NEAR(value, expectedEnd, 1e-2);
  EXPECT_NEAR(variations->GetEndProperties().GetParamsValues().GetAt(i), expectedEnd, 1e-2);
}

}  // namespace

namespace {

using namespace DXPluginTest;

TEST(DXPlugStreaming, SilentInputIsConvertedNotCopiedAcrossFormats)
{
  CFilterFixture f;
  const WAVEFORMATEX in = Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32);
  const WAVEFORMATEX out = Wave(WAVE_FORMAT_PCM, 2, 44100, 16);
  ASSERT_EQ(f.Connect(in, &out, 128 * 8), S_OK);
  ASSERT_EQ(f.Start(), S_OK);
  // Below the silence threshold, but not zero bytes: a raw copy would show.
  std::vector<float> quiet(2 * 128, 1e-11f);
  REFERENCE_TIME t = 0;
  ASSERT_EQ(f.source->Deliver(quiet.data(), 128 * 8, &t, nullptr, true), S_OK);
  auto received = f.sink->Received();
  ASSERT_EQ(received.size(), 1u);
  // 128 frames of 16-bit stereo are 512 bytes; the float input had 1024.
  ASSERT_EQ(received[0].data.size(), 128u * 4);
  for (BYTE b : received[0].data)
    ASSERT_EQ(b, 0);
}

TEST(DXPlugStreaming, InPlaceDeliversTheInputSample)
{
  CFilterFixture f;
  ASSERT_EQ(f.Connect(Wave(WAVE_FORMAT_PCM, 2, 44100, 16), nullptr, 64 * 4), S_OK);
  ASSERT_EQ(f.Start(), S_OK);
  ASSERT_TRUE(f.filter->IsInPlace());
  // Keeps the first sample in use while the second is delivered, so the two blocks cannot share
  // one buffer.
  f.sink->HoldSamples(true);
  // 128 values are 64 stereo frames, or 256 bytes.
  std::vector<std::int16_t> data(128, 1000);
  REFERENCE_TIME t = 0;
  ASSERT_EQ(f.source->Deliver(data.data(), 256, &t, nullptr, true), S_OK);
  // Carries no time stamp and no discontinuity, so it continues the stream.
  ASSERT_EQ(f.source->Deliver(data.data(), 256), S_OK);
  auto received = f.sink->Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].data.size(), 256u);
  std::int16_t first;
  std::memcpy(&first, received[1].data.data(), 2);
  // One step of tolerance allows for rounding on the way from 16 bits to float and back.
  EXPECT_NEAR(first, 1000, 1);
  f.sink->ReleaseHeldSamples();
}

TEST(DXPlugStreaming, DiscontinuitiesSetTheStreamPosition)
{
  CFilterFixture f;
  ASSERT_EQ(f.Connect(Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32), nullptr, 64 * 8), S_OK);
  ASSERT_EQ(f.Start(), S_OK);
  std::vector<float> data(128, 0.1f);
  REFERENCE_TIME oneSecond = UNITS;
  ASSERT_EQ(f.source->Deliver(data.data(), 512, &oneSecond, nullptr, true), S_OK);
  // The stamp of one second sets the position to 48000, and the block then moves it on by its 64
  // frames.
  EXPECT_EQ(f.filter->GetStreamPosition(), 48000 + 64);
  REFERENCE_TIME later = 5 * UNITS;
  ASSERT_EQ(f.source->Deliver(data.data(), 512, &later, nullptr, false), S_OK);
  // Had the stamp of five seconds been taken, the position would be 240064.
  EXPECT_EQ(f.filter->GetStreamPosition(), 48000 + 128) << "a time stamp without discontinuity is ignored";
  // An empty sample is passed on and not swallowed, so the sink still records a buffer.
  ASSERT_EQ(f.source->Deliver(data.data(), 0), S_OK);
  EXPECT_EQ(f.sink->Received().back().data.size(), 0u) << "an empty sample gives an empty buffer";
}

TEST(DXPlugStreaming, OutputProposesTheInputTypeAndNeedsAConnectedInput)
{
  CFilterFixture f;
  CMediaType proposal;
  // Index 0 has nothing to propose as long as the input is unconnected; after Connect the same
  // index gives the input's type.
  EXPECT_EQ(f.filter->OutputPin().GetMediaType(0, &proposal), VFW_S_NO_MORE_ITEMS);
  CMediaType t = AudioType(Wave(WAVE_FORMAT_PCM, 2, 44100, 16));
  EXPECT_EQ(f.filter->OutputPin().CheckMediaType(&t), VFW_E_NOT_CONNECTED);
  const WAVEFORMATEX w = Wave(WAVE_FORMAT_PCM, 2, 44100, 16);
  ASSERT_EQ(f.Connect(w, nullptr, 256), S_OK);
  EXPECT_EQ(f.filter->OutputPin().GetMediaType(-1, &proposal), E_INVALIDARG);
  EXPECT_EQ(f.filter->OutputPin().GetMediaType(1, &proposal), VFW_S_NO_MORE_ITEMS);
  ASSERT_EQ(f.filter->OutputPin().GetMediaType(0, &proposal), S_OK);
  EXPECT_TRUE(proposal == AudioType(w));
  // The connected input does not loosen the check: mono is still refused by the two-channel
  // filter.
  CMediaType mono = AudioType(Wave(WAVE_FORMAT_PCM, 1, 44100, 16));
  EXPECT_EQ(f.filter->OutputPin().CheckMediaType(&mono), VFW_E_TYPE_NOT_ACCEPTED);
}

}  // namespace
