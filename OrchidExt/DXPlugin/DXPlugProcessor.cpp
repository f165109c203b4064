/*
 * Runs the plug-in's DSP over host buffers and keeps its parameters in step with the host.
 * PrepareStreaming sets up the DSP and the buffers; then each Process call gathers parameter
 * changes and envelope ramps, gives the DSP float views of the memory, runs it through the bypass
 * manager and converts the result back. PublishOutputParams follows a block and uses the sync that
 * block left behind, and FreeResources ends the run. The started flag decides who feeds edits to
 * the DSP: RefreshIfIdle before the first block, Process from then on. Media parameter 0 is the
 * bypass switch, so DSP parameter i belongs to adapter and envelope i + 1.
 */
#include "OrchidExt/DXPlugin/DXPlugProcessor.h"

#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "OrchidExt/DXPlugin/SampleConversion.h"
#include "dshow/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OrchidExt {
namespace DXPlugin {

namespace DSP = Orchid::Audio::DSP;
using Orchid::System::CAutoLock;

namespace {

// Relative to a full scale of 1.0 this is -200 dB.
constexpr double kSilence = 1e-10;

// Stops at the first audible sample, so only silent blocks are read to the end. An empty block
// counts as silent.
bool IsSilent(float const* samples, std::int32_t count)
{
  for (std::int32_t i = 0; i < count; ++i)
    if (std::fabs(static_cast<double>(samples[i])) > kSilence)
      return false;
  return true;
}

// The empty description list of a core without DSP.
class CNoDescriptions : public Orchid::Containers::IConstVector<IConstParamInfo>
{
public:
  std::int32_t GetCount() const override { return 0; }
  IConstParamInfo const* GetAt(std::int32_t) const override { return nullptr; }
};
// Handed out by reference, so it has to outlive the processors that use it.
CNoDescriptions const kNoDescriptions;

Orchid::Containers::IConstVector<IConstParamInfo> const& OutputDescriptions(IDXPluginCore& core)
{
  return core.GetDSP() ? core.GetDSP()->GetOutputParamsInfo() : kNoDescriptions;
}

}  // namespace

// The core must not be null: it is dereferenced already in the initialisers. A core without a DSP
// gets no output adapters.
CDXPlugProcessor::CDXPlugProcessor(IDXPluginCore* core)
    : m_core(core), m_inputAdapters(core->GetInputParamsInfo()),
      m_outputAdapters(OutputDescriptions(*core), core->GetInputParamsInfo().GetCount())
{
  for (std::int32_t i = 0; i < m_inputAdapters.GetCount(); ++i)
    m_inputAdapters.Get(i).SetMapping(m_core->GetInputMapping(i));
  for (std::int32_t i = 0; i < m_outputAdapters.GetCount(); ++i)
    m_outputAdapters.Get(i).SetMapping(m_core->GetOutputMapping(i));
  MarkConstructed();
}

// The adapters let go of the media parameters before these are released, so that none is left with
// a dangling pointer.
CDXPlugProcessor::~CDXPlugProcessor()
{
  m_inputAdapters.SetMediaParams(nullptr);
  m_outputAdapters.SetMediaParams(nullptr);
  if (m_mediaParams)
    m_mediaParams->ReleaseOwn();
}

HRESULT CDXPlugProcessor::CreateMediaParams(IUnknown* outer)
{
  CMediaParams* params = nullptr;
  const HRESULT hr = CMediaParams::Create(this, outer, &params);
  if (FAILED(hr))
    return hr;
  // The old object goes only once the new one exists, so a failed creation leaves the processor as
  // it was.
  if (m_mediaParams)
    m_mediaParams->ReleaseOwn();
  m_mediaParams = params;
  // The change counter of the new object may happen to equal the remembered one, so the cached
  // answer of AnyEnvelopeFollowed has to be dropped.
  m_followedKnown = false;
  m_inputAdapters.SetMediaParams(params);
  m_outputAdapters.SetMediaParams(params);
  return S_OK;
}

bool CDXPlugProcessor::IsStarted()
{
  CAutoLock lock(&m_started);
  return m_started.m_value;
}

void CDXPlugProcessor::ClearStarted()
{
  CAutoLock lock(&m_started);
  m_started.m_value = false;
}

void CDXPlugProcessor::UpdateInPlace()
{
  WAVEFORMATEX const& a = m_inputFormat;
  WAVEFORMATEX const& b = m_outputFormat;
  // Stays false until m_constructed is set, even for equal formats. The comparison covers the
  // seven fields of WAVEFORMATEX, not the extra bytes that cbSize may announce behind them.
  m_inPlace = m_constructed && a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels &&
              a.nSamplesPerSec == b.nSamplesPerSec && a.nAvgBytesPerSec == b.nAvgBytesPerSec &&
              a.nBlockAlign == b.nBlockAlign && a.wBitsPerSample == b.wBitsPerSample && a.cbSize == b.cbSize;
}

std::int32_t CDXPlugProcessor::DSPInputChannels() const
{
  DSP::IFilter* dsp = m_core->GetDSP();
  return dsp ? DSP::GetInputChannelCount(dsp->GetProcessInfo()) : 0;
}

std::int32_t CDXPlugProcessor::DSPOutputChannels() const
{
  DSP::IFilter* dsp = m_core->GetDSP();
  return dsp ? DSP::GetOutputChannelCount(dsp->GetProcessInfo()) : 0;
}

// The refresh comes first, so that the neutral values are copied from the refreshed state.
HRESULT CDXPlugProcessor::InitializeState()
{
  m_core->RefreshState();
  if (m_mediaParams)
    m_mediaParams->CopyCurrentToNeutral();
  return S_OK;
}

// One rule serves both sides because CheckTransform demands equal channel counts anyway.
HRESULT CDXPlugProcessor::CheckInputFormat(WAVEFORMATEX const* format) { return CheckOutputFormat(format); }

HRESULT CDXPlugProcessor::CheckOutputFormat(WAVEFORMATEX const* format)
{
  if (!format)
    return E_POINTER;
  // A DSP without outputs is measured by its inputs: 2 in and 0 out require 2 channels. If both
  // counts are 0, or there is no DSP, every channel count passes.
  std::int32_t n = DSPOutputChannels();
  if (n == 0)
    n = DSPInputChannels();
  if (n == 0)
    return S_OK;
  return format->nChannels == n ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CDXPlugProcessor::CheckTransform(WAVEFORMATEX const* input, WAVEFORMATEX const* output)
{
  if (!input || !output)
    return E_POINTER;
  return input->nChannels == output->nChannels ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CDXPlugProcessor::CompleteOutputFormat(WAVEFORMATEX* format)
{
  if (!format)
    return E_POINTER;
  std::int32_t n = DSPOutputChannels();
  if (n == 0)
    n = DSPInputChannels();
  if (n != 0)
    format->nChannels = static_cast<WORD>(n);
  return S_OK;
}

// Only grows, so a pointer from an earlier call stays valid until a larger request for the same
// buffer. Growing allocates memory; PrepareStreaming sizes the buffers beforehand to spare the
// streaming thread that. An empty buffer may yield null.
float* CDXPlugProcessor::GrowBuffer(std::vector<float>& buffer, std::int32_t samples)
{
  if (samples > 0 && buffer.size() < static_cast<std::size_t>(samples))
    buffer.resize(static_cast<std::size_t>(samples));
  return buffer.data();
}

// Collects what the DSP must know about parameter movement in this piece: edits since the last
// block, and over them the ramps of the envelopes in force. Returns null when nothing moves, and
// otherwise the core's own variations object, which FinishBlock has to close with EndBlock.
DSP::IConstFilterPropertiesVariations const* CDXPlugProcessor::PrepareParamVariations(std::int32_t frames)
{
  DSP::CFilterPropertiesVariations& variations = m_core->GetVariations();
  DSP::IConstFilterPropertiesVariations const* result = nullptr;
  // The parameter values are read only when an adapter changed since the last reading that found
  // the end values equal to them (and no ramp moved the end values since).
  const std::uint32_t changes = m_inputAdapters.GetChangeCount();
  // Example: a reading at count 7 finds no difference, so the parameters are skipped until the
  // count leaves 7. The count is fetched before the values are collected, so an edit arriving
  // meanwhile shows up as a new count and is read in the next block.
  const bool readParams = !m_paramsSettled || changes != m_settledChanges;
  const bool changed =
      (readParams ? m_core->CollectInputChanges() : m_core->CollectInputChangesExceptParams()) != nullptr;
  if (readParams) {
    m_paramsSettled = !changed;
    m_settledChanges = changes;
  }
  if (changed) {
    variations.ComputeVariations(frames);
    result = &variations;
  }
  if (!m_mediaParams)
    return result;
  DSP::COrderCollection& orders = variations.GetOrders(DSP::kParamsKind);
  // The first adapter is the bypass switch, which is not a DSP parameter.
  const std::int32_t count = m_inputAdapters.GetCount() - 1;
  if (frames <= 0 || !AnyEnvelopeFollowed(count)) {
    // Nothing ramps: the orders of the input changes, trimmed as below.
    if (orders.GetCount() > 0)
      DSP::TrimVariationOrders(orders);
    return result;
  }
  // The ramps below move the end values, so the next block has to compare the parameters again
  // whatever the change count says.
  m_paramsSettled = false;
  // Remembers how many orders the input changes had filled, before the count is forced to the two
  // that a quadratic ramp needs.
  const std::int32_t before = orders.GetCount();
  variations.SetOrderCount(DSP::kParamsKind, 2);
  for (std::int32_t k = 0; k < 2; ++k)
    orders.GetItem(k).SetSize(count, false);
  for (std::int32_t i = 0; i < count; ++i) {
    CParamEnvelope& envelope = m_mediaParams->GetEnvelope(static_cast<DWORD>(i + 1));
    if (envelope.IsHeld() || envelope.IsCaptured() || frames <= 0) {
      // A held or captured parameter follows no envelope, so the orders computed from its own
      // edits must survive. Only the added ones are cleared: with one order before, order 0 keeps
      // its value and order 1 becomes 0.
      for (std::int32_t k = before; k < 2; ++k)
        orders.GetItem(k).SetAt(i, 0.0);
      continue;
    }
    const ParamRamp ramp = EnvelopeRamp(i, envelope, frames);
    orders.GetItem(0).SetAt(i, ramp.FirstOrder());
    orders.GetItem(1).SetAt(i, ramp.SecondOrder());
    // Both flags raised: the DSP takes the start value at the start of the piece and the end
    // value is committed after it.
    variations.GetStart().GetParamsValues().SetAt(i, ramp.start);
    variations.GetStart().SetDirty(DSP::kParamsKind, i);
    variations.GetEnd().GetParamsValues().SetAt(i, ramp.end);
    variations.GetEnd().SetDirty(DSP::kParamsKind, i);
    result = &variations;
  }
  DSP::TrimVariationOrders(orders);
  return result;
}

inline bool CDXPlugProcessor::AnyEnvelopeFollowed(std::int32_t count)
{
  // The flags are read again only after an envelope changed.
  const std::uint32_t changes = m_mediaParams->GetEnvelopeChanges();
  // Without this shortcut every piece would scan all the envelopes. The count is part of the key
  // because the answer covers only the first `count` parameters.
  if (m_followedKnown && changes == m_followedSeenAt && count == m_followedCount)
    return m_anyFollowed;
  m_anyFollowed = false;
  for (std::int32_t i = 0; i < count && !m_anyFollowed; ++i) {
    CParamEnvelope const& envelope = m_mediaParams->GetEnvelope(static_cast<DWORD>(i + 1));
    m_anyFollowed = !envelope.IsHeld() && !envelope.IsCaptured();
  }
  m_followedKnown = true;
  m_followedSeenAt = changes;
  m_followedCount = count;
  return m_anyFollowed;
}

// Turns a stretch of envelope, which is a curve in normalised units, into a ramp in plain units.
// The curve is taken at the start, middle and end of the piece, for 64 frames at 0, 32 and 64,
// each value is mapped to plain units, and a quadratic is laid through the three. The mapping may
// be nonlinear, so the envelope's coefficients cannot simply be scaled.
ParamRamp CDXPlugProcessor::EnvelopeRamp(std::int32_t param, CParamEnvelope const& envelope, std::int32_t frames)
{
  double first = 0.0;
  double second = 0.0;
  if (FAILED(m_mediaParams->GetEnvelopeCoefficients(static_cast<DWORD>(param + 1), &first, &second)))
    first = second = 0.0;
  // A piece may run past the end of a segment shorter than it by up to a sample, which for
  // segments of a sample or less multiplies the segment's change: the ramp is kept inside the
  // parameter's range.
  auto inRange = [](double v) { return std::min(1.0, std::max(0.0, v)); };
  const double samples = frames;
  const double startValue = envelope.GetEnvelopeValue();
  const double endValue = inRange(EnvelopeValueAfter(startValue, first, second, samples));
  const double middleValue = inRange(EnvelopeValueAfter(startValue, first, second, samples / 2.0));
  CDXParamAdapter const& adapter = m_inputAdapters.Get(param + 1);
  auto plain = [&](double normalized) { return adapter.ParamNormalizedToValue(static_cast<float>(normalized)); };
  const double start = plain(startValue);
  const double end = plain(endValue);
  ParamRamp ramp = RampThroughThreePoints(start, plain(middleValue), end, samples);
  // A quadratic in plain units through a curve in normalised ones can turn outside the range or
  // past the segment's end value before the piece ends: a straight line then.
  if (ramp.curvature != 0.0) {
    RampBounds bounds;
    // A mapping may fall, with plain(0.0) above plain(1.0), so the limits are sorted.
    bounds.lowest = std::min(plain(0.0), plain(1.0));
    bounds.highest = std::max(plain(0.0), plain(1.0));
    bounds.segmentEnd = adapter.ParamNormalizedToValue(envelope.GetRampLimit());
    if (TurnsOutside(ramp, samples, bounds))
      ramp = StraightRamp(start, end, samples);
  }
  return ramp;
}

// Processes one piece and writes the number of frames done into the blocks. The caller holds the
// filter lock. The input may be null, for a generator or a tail; S_FALSE means that no output was
// produced or that it came without input.
HRESULT CDXPlugProcessor::Process(std::int64_t position, SampleBlock* input, SampleBlock* output)
{
  DSP::IFilter* dsp = m_core->GetDSP();
  if (!output || !dsp)
    return S_FALSE;
  // Only Process and ClearStarted write the flag, both under the filter lock that the caller
  // holds: once set it stays set here, and the lock that keeps RefreshIfIdle off the DSP is
  // taken only to set it.
  if (!m_started.m_value) {
    CAutoLock lock(&m_started);
    m_started.m_value = true;
  }
  if (m_outputFormat.nBlockAlign == 0 || (input && m_inputFormat.nBlockAlign == 0))
    return S_FALSE;
  // Compares the memory described, not the block objects: two separate blocks may name the same
  // place in one sample.
  const bool inPlace = input && input->sample == output->sample && input->offset == output->offset;
  std::int32_t inBytes = 0;
  std::int32_t outBytes = 0;
  BYTE* inMemory = input ? GetWritePointer(input, &inBytes) : nullptr;
  // In place the caller may pass one block as both: its pointer is the input's.
  BYTE* outMemory = inMemory;
  if (output == input)
    outBytes = inBytes;
  else
    outMemory = GetWritePointer(output, &outBytes);
  if (!outMemory)
    return S_FALSE;
  // An input whose memory cannot be obtained is treated as no input from here on.
  if (!inMemory)
    input = nullptr;
  const std::int32_t frames = FramesToProcess(input, *output, inBytes, outBytes);

  // The order matters: the variations describe the frames about to run, the streams must be bound
  // and the bypass state set before the DSP runs, and FinishBlock closes the variations after it.
  DSP::IConstFilterPropertiesVariations const* variations = PrepareParamVariations(frames);
  const CFloatViews views = MakeFloatViews(input ? inMemory : nullptr, outMemory, inPlace, frames);
  BindStreamViews(views, position);
  DSP::CFilterBypassManager& bypassManager = m_core->GetBypassManager();
  ApplyBypassSwitch(bypassManager);
  const HRESULT result = RunDSP(*dsp, bypassManager, views, frames, variations);
  FinishBlock(*dsp, views, outMemory, frames, variations != nullptr);

  // The count may be smaller than requested, so the caller can see how far the piece really got.
  output->frames = frames;
  if (input)
    input->frames = frames;
  return result;
}

// The steps of Process, each called from it alone.
inline std::int32_t CDXPlugProcessor::FramesToProcess(SampleBlock const* input, SampleBlock const& output,
                                                      std::int32_t inBytes, std::int32_t outBytes) const
{
  // Never more frames than either buffer holds from its offset.
  std::int32_t frames = std::min(output.frames, OutputFramesIn(outBytes));
  // If the output has room for 512 frames but the input holds only 441, then 441 are processed.
  if (input)
    frames = std::min(frames, InputFramesIn(inBytes));
  return std::max(frames, 0);
}

inline CDXPlugProcessor::CFloatViews CDXPlugProcessor::MakeFloatViews(BYTE* inMemory, BYTE* outMemory, bool inPlace,
                                                                      std::int32_t frames)
{
  // The DSP always writes float; integer output is converted after it.
  CFloatViews views;
  views.hasInput = inMemory != nullptr;
  // Samples are counted over all channels: 441 stereo frames are 882 samples.
  views.inSamples = m_inputFormat.nChannels * frames;
  views.outSamples = m_outputFormat.nChannels * frames;
  // The sample width alone decides: 32 bits are used directly as float, other widths go through
  // the conversion.
  const bool floatIn = m_inputFormat.wBitsPerSample == 32;
  if (views.hasInput)
    views.input = floatIn ? reinterpret_cast<float*>(inMemory) : GrowBuffer(m_buffer1, views.inSamples);
  if (views.hasInput && !floatIn)
    ConvertToFloat(m_inputFormat.wBitsPerSample, inMemory, views.inSamples, views.input);
  // Float output is written straight into the host's memory. Integer output in place reuses the
  // converted input, so the DSP works in place on floats too; otherwise a second buffer keeps
  // input and output apart.
  if (m_outputFormat.wBitsPerSample == 32)
    views.output = reinterpret_cast<float*>(outMemory);
  else if (inPlace)
    views.output = views.input;
  else
    views.output = GrowBuffer(m_buffer2, views.outSamples);
  // Reached when the blocks share memory but there is no input view to reuse.
  if (!views.output)
    views.output = GrowBuffer(m_buffer1, views.outSamples);
  return views;
}

inline void CDXPlugProcessor::BindStreamViews(CFloatViews const& views, std::int64_t position)
{
  const std::int32_t inChannels = m_inputFormat.nChannels;
  const std::int32_t outChannels = m_outputFormat.nChannels;
  // The samples are interleaved, so channel c starts at sample c and steps by the channel count:
  // the right channel of a stereo buffer is samples 1, 3, 5. At most two channels are bound, as
  // there are two stream objects per side.
  for (std::int32_t c = 0; views.hasInput && c < std::min(inChannels, 2); ++c) {
    m_inputStreams[c].Set(views.input, c, views.inSamples, inChannels);
    m_inputStreams[c].SetPosition(position);
  }
  for (std::int32_t c = 0; c < std::min(outChannels, 2); ++c) {
    m_outputStreams[c].Set(views.output, c, views.outSamples, outChannels);
    m_outputStreams[c].SetPosition(position);
  }
}

inline void CDXPlugProcessor::ApplyBypassSwitch(DSP::CFilterBypassManager& bypassManager)
{
  // Without media parameters the value is 0, which means not bypassed.
  const float value = m_mediaParams ? m_mediaParams->GetEnvelope(0).GetEffectiveValue() : 0.0f;
  // Switched only when it changes: enabled means not bypassed.
  const bool bypass = value >= 0.5f;
  // Equal flags mean that the manager is in the opposite state. At 0.7 bypass is true; a manager
  // still enabled compares equal and is switched, and in the next block it is disabled and left
  // alone, so a running fade is not started again.
  if (bypassManager.IsEnabled() == bypass)
    bypassManager.SetBypass(bypass);
  // At the start of a stream the manager stands at the value, with no fade from what went before.
  if (m_streamStarts)
    bypassManager.Reset();
  m_streamStarts = false;
}

inline HRESULT CDXPlugProcessor::RunDSP(DSP::IFilter& dsp, DSP::CFilterBypassManager& bypassManager,
                                        CFloatViews const& views, std::int32_t frames,
                                        DSP::IConstFilterPropertiesVariations const* variations)
{
  // The lists over the stream views change only with the formats.
  const std::int32_t inCount = std::min<std::int32_t>(m_inputFormat.nChannels, 2);
  const std::int32_t outCount = std::min<std::int32_t>(m_outputFormat.nChannels, 2);
  // Rebuilt only when the channel count changes, so an ordinary block reuses the lists. They refer
  // to the stream objects, which BindStreamViews points at new memory for each block.
  if (!m_inputViews || m_inputViewsCount != inCount) {
    m_inputViews.emplace(m_inputStreams, inCount);
    m_inputViewsCount = inCount;
  }
  if (!m_outputViews || m_outputViewsCount != outCount) {
    m_outputViews.emplace(m_outputStreams, outCount);
    m_outputViewsCount = outCount;
  }
  DSP::CProcessingBlock block;
  block.inputs = views.hasInput ? &*m_inputViews : nullptr;
  block.outputs = &*m_outputViews;
  block.sampleCount = frames;
  block.variations = variations;

  const bool silent = views.hasInput && IsSilent(views.input, views.inSamples);
  // Audible input always reaches the DSP, and a DSP without inputs runs in every block because it
  // makes its own sound. What remains is silent or missing input to a DSP that expects some.
  if ((views.hasInput && !silent) || DSPInputChannels() == 0) {
    bypassManager.Process(dsp, block);
    return views.hasInput ? S_OK : S_FALSE;
  }
  // Silence is passed on as no input. If ProcessSilent returns true the block is done, even
  // without host input, as for a tail still sounding; otherwise only the pass-through below is
  // left.
  block.inputs = nullptr;
  if (bypassManager.ProcessSilent(dsp, block))
    return S_OK;
  if (!views.hasInput)
    return S_FALSE;
  // Silent input passes through, through the float views so the output keeps its format.
  if (views.output != views.input)
    std::memcpy(views.output, views.input,
                sizeof(float) * static_cast<std::size_t>(std::min(views.inSamples, views.outSamples)));
  return S_OK;
}

inline void CDXPlugProcessor::FinishBlock(DSP::IFilter& dsp, CFloatViews const& views, BYTE* outMemory,
                                          std::int32_t frames, bool hadVariations)
{
  // A DSP without outputs passes its input through unchanged.
  if (views.hasInput && views.output != views.input && DSPOutputChannels() == 0)
    std::memcpy(views.output, views.input,
                sizeof(float) * static_cast<std::size_t>(std::min(views.inSamples, views.outSamples)));
  // Has to follow the copy above, or passed-through samples would not reach an integer output.
  if (m_outputFormat.wBitsPerSample != 32)
    ConvertFromFloat(m_outputFormat.wBitsPerSample, views.output, views.outSamples, outMemory);
  // Output values are published at intervals measured in samples. A DSP with its own sync is not
  // counted for here; for the others the core's sync counts the frames. The choice is kept so that
  // PublishOutputParams asks the same object.
  m_blockSync = dsp.GetOutputDataSync();
  if (!m_blockSync) {
    DSP::COutputDataSync& own = m_core->GetOutputSync();
    own.AddSamples(frames);
    m_blockSync = &own;
  }
  // EndBlock is due only when variations were handed to the DSP; it closes what
  // PrepareParamVariations opened.
  if (hadVariations)
    m_core->GetVariations().EndBlock();
}

void CDXPlugProcessor::PublishOutputParams()
{
  DSP::IFilter* dsp = m_core->GetDSP();
  if (!dsp)
    return;
  // The sync the last block counted its samples in, else the one the DSP names now.
  DSP::IOutputDataSync* sync = m_blockSync;
  // Used once and then cleared, so a call without a new block asks the DSP again.
  m_blockSync = nullptr;
  if (!sync)
    sync = dsp->GetOutputDataSync();
  if (!sync)
    sync = &m_core->GetOutputSync();
  if (sync->IsDue()) {
    sync->Restart();
    dsp->UpdateOutputParams();
    auto const& values = dsp->GetOutputParamsValues();
    // The DSP's value list and the adapters may differ in length, and neither is read past its
    // end.
    const std::int32_t n = std::min(values.GetCount(), m_outputAdapters.GetCount());
    for (std::int32_t i = 0; i < n; ++i) {
      const double v = values.GetAt(i);
      // Outputs with automation enabled are the ones PrepareStreaming put into capture; they take
      // SetValue, the others SetValueFromFilter.
      if (m_core->IsOutputAutomationEnabled(i))
        m_outputAdapters.Get(i).SetValue(v);
      else
        m_outputAdapters.Get(i).SetValueFromFilter(v);
      SendOutputParamAsMIDI(i, v);
    }
    // If the objects cannot be published now, the pending flag makes later calls try again even
    // when the sync is not due.
    if (!m_core->PublishOutputObjects(false))
      m_core->SetOutputsPending(true);
  } else if (m_core->IsOutputsPending()) {
    m_core->SetOutputsPending(!m_core->PublishOutputObjects(false));
  }
}

// The lock is held for the whole refresh. Process takes it before its first block, so the DSP
// cannot start in the middle. Once started, this does nothing, and edits reach the DSP through
// PrepareParamVariations.
void CDXPlugProcessor::RefreshIfIdle()
{
  CAutoLock lock(&m_started);
  DSP::IFilter* dsp = m_core->GetDSP();
  if (m_started.m_value || !dsp)
    return;
  m_core->ApplyInputChanges();
  dsp->UpdateOutputParams();
  auto const& values = dsp->GetOutputParamsValues();
  const std::int32_t n = std::min(values.GetCount(), m_outputAdapters.GetCount());
  for (std::int32_t i = 0; i < n; ++i)
    m_outputAdapters.Get(i).SetValueFromFilter(values.GetAt(i));
  if (!m_core->PublishOutputObjects(false))
    m_core->SetOutputsPending(true);
}

HRESULT CDXPlugProcessor::PrepareStreaming()
{
  m_streamStarts = true;
  // Forces the first block to read all parameters, whatever was settled in an earlier run.
  m_paramsSettled = false;
  m_blockSync = nullptr;
  DSP::CProcessingSetup setup;
  setup.applyDefaultValues = false;
  // The value -1 is passed when no maximum block size is known.
  setup.maxBlockSize = m_maxBlockFrames > 0 ? m_maxBlockFrames : -1;
  // Matches the two orders that PrepareParamVariations fills; raising one means raising the other.
  setup.maxVariationOrder = 2;
  m_core->SetupProcessing(static_cast<double>(m_inputFormat.nSamplesPerSec), setup);
  if (m_maxBlockFrames > 0) {
    // Both buffers are sized for the wider side, since the first can also serve as output: 1024
    // frames with at most 2 channels need 2048 floats each.
    const std::int32_t channels = std::max<std::int32_t>(m_inputFormat.nChannels, m_outputFormat.nChannels);
    GrowBuffer(m_buffer1, m_maxBlockFrames * channels);
    GrowBuffer(m_buffer2, m_maxBlockFrames * channels);
  }
  for (std::int32_t i = 0; i < m_outputAdapters.GetCount(); ++i)
    if (m_core->IsOutputAutomationEnabled(i))
      m_outputAdapters.Get(i).BeginCapture();
  // Comes after SetupProcessing, so that edits made while idle land in the DSP as now configured.
  RefreshIfIdle();
  return S_OK;
}

HRESULT CDXPlugProcessor::FreeResources()
{
  // Capture ends on all adapters, including those that never began it in PrepareStreaming.
  for (std::int32_t i = 0; i < m_inputAdapters.GetCount(); ++i)
    m_inputAdapters.Get(i).EndCapture();
  for (std::int32_t i = 0; i < m_outputAdapters.GetCount(); ++i)
    m_outputAdapters.Get(i).EndCapture();
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<float>().swap(m_buffer1);
  std::vector<float>().swap(m_buffer2);
  return S_OK;
}

}  // namespace DXPlugin
}  // namespace OrchidExt
