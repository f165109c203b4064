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

constexpr double kSilence = 1e-10;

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
CNoDescriptions const kNoDescriptions;

Orchid::Containers::IConstVector<IConstParamInfo> const& OutputDescriptions(IDXPluginCore& core)
{
  return core.GetDSP() ? core.GetDSP()->GetOutputParamsInfo() : kNoDescriptions;
}

}  // namespace

CDXPlugProcessor::CDXPlugProcessor(IDXPluginCore* core)
    : m_core(core), m_inputAdapters(core->GetInputParamsInfo()),
      m_outputAdapters(OutputDescriptions(*core), core->GetInputParamsInfo().GetCount())
{
  for (std::int32_t i = 0; i < m_inputAdapters.GetCount(); ++i)
    m_inputAdapters.Get(i).SetMapping(m_core->GetInputMapping(i));
  for (std::int32_t i = 0; i < m_outputAdapters.GetCount(); ++i)
    m_outputAdapters.Get(i).SetMapping(m_core->GetOutputMapping(i));
  m_constructed = true;
}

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
  if (m_mediaParams)
    m_mediaParams->ReleaseOwn();
  m_mediaParams = params;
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

bool CDXPlugProcessor::IsInPlace() const
{
  WAVEFORMATEX const& a = m_inputFormat;
  WAVEFORMATEX const& b = m_outputFormat;
  return m_constructed && a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels &&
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

HRESULT CDXPlugProcessor::InitializeState()
{
  m_core->RefreshState();
  if (m_mediaParams)
    m_mediaParams->CopyCurrentToNeutral();
  return S_OK;
}

HRESULT CDXPlugProcessor::CheckInputFormat(WAVEFORMATEX const* format) { return CheckOutputFormat(format); }

HRESULT CDXPlugProcessor::CheckOutputFormat(WAVEFORMATEX const* format)
{
  if (!format)
    return E_POINTER;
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

float* CDXPlugProcessor::GrowBuffer(std::vector<float>& buffer, std::int32_t samples)
{
  if (samples > 0 && buffer.size() < static_cast<std::size_t>(samples))
    buffer.resize(static_cast<std::size_t>(samples));
  return buffer.data();
}

DSP::IConstFilterPropertiesVariations const* CDXPlugProcessor::PrepareParamVariations(std::int32_t frames)
{
  DSP::CFilterPropertiesVariations& variations = m_core->GetVariations();
  DSP::IConstFilterPropertiesVariations const* result = nullptr;
  if (m_core->CollectInputChanges()) {
    variations.ComputeVariations(frames);
    result = &variations;
  }
  if (!m_mediaParams)
    return result;
  DSP::COrderCollection& orders = variations.GetOrders(DSP::kParamsKind);
  const std::int32_t before = orders.GetCount();
  const std::int32_t count = m_inputAdapters.GetCount() - 1;
  variations.SetOrderCount(DSP::kParamsKind, 2);
  for (std::int32_t k = 0; k < 2; ++k)
    orders.GetItem(k).SetSize(count, false);
  const double n = frames;
  for (std::int32_t i = 0; i < count; ++i) {
    CParamEnvelope& envelope = m_mediaParams->GetEnvelope(static_cast<DWORD>(i + 1));
    if (envelope.IsHeld() || envelope.IsCaptured() || frames <= 0) {
      for (std::int32_t k = before; k < 2; ++k)
        orders.GetItem(k).SetAt(i, 0.0);
      continue;
    }
    double b = 0.0;
    double a = 0.0;
    if (FAILED(m_mediaParams->GetEnvelopeCoefficients(static_cast<DWORD>(i + 1), &b, &a)))
      b = a = 0.0;
    // b and a are forward differences (value += b, b += a per sample), so after k samples the
    // value is u + b·k + a·k·(k − 1)/2.
    // A piece may run past the end of a segment shorter than it by up to a sample, which for
    // segments of a sample or less multiplies the segment's change: the ramp is kept inside the
    // parameter's range.
    auto inRange = [](double v) { return std::min(1.0, std::max(0.0, v)); };
    const double u = envelope.GetEnvelopeValue();
    const double half = n / 2.0;
    const double e = inRange(u + b * n + a * n * (n - 1.0) / 2.0);
    const double m = inRange(u + b * half + a * half * (half - 1.0) / 2.0);
    CDXParamAdapter const& adapter = m_inputAdapters.Get(i + 1);
    const double s = adapter.ParamNormalizedToValue(static_cast<float>(u));
    const double end = adapter.ParamNormalizedToValue(static_cast<float>(e));
    const double mid = adapter.ParamNormalizedToValue(static_cast<float>(m));
    const double segmentEnd = adapter.ParamNormalizedToValue(envelope.GetRampLimit());
    // The quadratic s + p·t + q·t² through (0, S), (N/2, M), (N, E), written as the running
    // differences the filters advance (order 1 += order 2, then value += order 1 per sample);
    // a straight line from S to E where the quadratic would leave the range between them or run
    // past the end value of the segment being ramped (a quadratic in plain units through a curve
    // in normalised ones can bend past it before the piece ends).
    double p = -(3.0 * s + end - 4.0 * mid) / n;
    double q = 2.0 * (s + end - 2.0 * mid) / (n * n);
    if (q != 0.0) {
      const double t = -p / (2.0 * q);
      const double lo = std::min(adapter.ParamNormalizedToValue(0.0f), adapter.ParamNormalizedToValue(1.0f));
      const double hi = std::max(adapter.ParamNormalizedToValue(0.0f), adapter.ParamNormalizedToValue(1.0f));
      const double vertex = s + p * t + q * t * t;
      const double overshoot = (segmentEnd >= s ? vertex - segmentEnd : segmentEnd - vertex);
      const bool pastEnd = overshoot > 1e-9 * std::fabs(segmentEnd - s);
      if (t > 0.0 && t < n && (vertex < lo || vertex > hi || pastEnd)) {
        p = (end - s) / n;
        q = 0.0;
      }
    }
    orders.GetItem(0).SetAt(i, p - q);
    orders.GetItem(1).SetAt(i, 2.0 * q);
    // Both flags raised: the DSP takes S at the start of the piece and E is committed after it.
    variations.GetStart().GetParamsValues().SetAt(i, s);
    variations.GetStart().SetDirty(DSP::kParamsKind, i);
    variations.GetEnd().GetParamsValues().SetAt(i, end);
    variations.GetEnd().SetDirty(DSP::kParamsKind, i);
    result = &variations;
  }
  DSP::TrimVariationOrders(orders);
  return result;
}

HRESULT CDXPlugProcessor::Process(std::int64_t position, SampleBlock* input, SampleBlock* output)
{
  DSP::IFilter* dsp = m_core->GetDSP();
  if (!output || !dsp)
    return S_FALSE;
  {
    CAutoLock lock(&m_started);
    m_started.m_value = true;
  }
  WAVEFORMATEX const& inFormat = m_inputFormat;
  WAVEFORMATEX const& outFormat = m_outputFormat;
  if (outFormat.nBlockAlign == 0 || (input && inFormat.nBlockAlign == 0))
    return S_FALSE;
  const bool inPlace = input && input->sample == output->sample && input->offset == output->offset;
  BYTE* inMemory = input ? GetWritePointer(input) : nullptr;
  BYTE* outMemory = GetWritePointer(output);
  if (!outMemory)
    return S_FALSE;
  // Never more frames than either buffer holds from its offset.
  std::int32_t frames = std::min(output->frames, GetWritableBytes(*output) / outFormat.nBlockAlign);
  if (input && inMemory)
    frames = std::min(frames, GetWritableBytes(*input) / inFormat.nBlockAlign);
  else
    input = nullptr;
  if (frames < 0)
    frames = 0;
  const std::int32_t inChannels = inFormat.nChannels;
  const std::int32_t outChannels = outFormat.nChannels;
  const std::int32_t inSamples = inChannels * frames;
  const std::int32_t outSamples = outChannels * frames;

  DSP::IConstFilterPropertiesVariations const* variations = PrepareParamVariations(frames);

  // Float views: the DSP always writes float; integer or mismatched output is converted after.
  const bool floatIn = inFormat.wBitsPerSample == 32;
  const bool floatOut = outFormat.wBitsPerSample == 32;
  float* floatInput = nullptr;
  if (input)
    floatInput = floatIn ? reinterpret_cast<float*>(inMemory) : GrowBuffer(m_buffer1, inSamples);
  if (input && !floatIn)
    ConvertToFloat(inFormat.wBitsPerSample, inMemory, inSamples, floatInput);
  float* floatOutput;
  if (floatOut)
    floatOutput = reinterpret_cast<float*>(outMemory);
  else if (inPlace)
    floatOutput = floatInput;
  else
    floatOutput = GrowBuffer(m_buffer2, outSamples);
  if (!floatOutput)
    floatOutput = GrowBuffer(m_buffer1, outSamples);

  const bool silent = input && IsSilent(floatInput, inSamples);

  const std::int32_t inViews = std::min(inChannels, 2);
  const std::int32_t outViews = std::min(outChannels, 2);
  for (std::int32_t c = 0; input && c < inViews; ++c) {
    m_inputStreams[c].Set(floatInput, c, inSamples, inChannels);
    m_inputStreams[c].SetPosition(position);
  }
  for (std::int32_t c = 0; c < outViews; ++c) {
    m_outputStreams[c].Set(floatOutput, c, outSamples, outChannels);
    m_outputStreams[c].SetPosition(position);
  }
  DSP::CAudioStreams inputViews(input ? m_inputStreams : nullptr, inViews);
  DSP::CAudioStreams outputViews(m_outputStreams, outViews);

  float bypass = 0.0f;
  if (m_mediaParams)
    m_mediaParams->GetParam(0, &bypass);
  DSP::CFilterBypassManager& bypassManager = m_core->GetBypassManager();
  bypassManager.SetBypass(bypass >= 0.5f);

  DSP::CProcessingBlock block;
  block.inputs = input ? &inputViews : nullptr;
  block.outputs = &outputViews;
  block.sampleCount = frames;
  block.variations = variations;

  HRESULT result;
  const bool dspHasInputs = DSPInputChannels() != 0;
  if ((input && !silent) || !dspHasInputs) {
    bypassManager.Process(*dsp, block);
    result = input ? S_OK : S_FALSE;
  } else {
    block.inputs = nullptr;
    if (bypassManager.ProcessSilent(*dsp, block)) {
      result = S_OK;
    } else if (input) {
      // Silent input passes through, through the float views so the output keeps its format.
      if (floatOutput != floatInput)
        std::memcpy(floatOutput, floatInput, sizeof(float) * static_cast<std::size_t>(std::min(inSamples, outSamples)));
      result = S_OK;
    } else {
      result = S_FALSE;
    }
  }

  if (DSPOutputChannels() == 0 && input && floatOutput != floatInput)
    std::memcpy(floatOutput, floatInput, sizeof(float) * static_cast<std::size_t>(std::min(inSamples, outSamples)));

  if (!floatOut)
    ConvertFromFloat(outFormat.wBitsPerSample, floatOutput, outSamples, outMemory);

  if (!dsp->GetOutputDataSync())
    m_core->GetOutputSync().AddSamples(frames);
  if (variations)
    m_core->GetVariations().EndBlock();
  output->frames = frames;
  if (input)
    input->frames = frames;
  return result;
}

void CDXPlugProcessor::PublishOutputParams()
{
  DSP::IFilter* dsp = m_core->GetDSP();
  if (!dsp)
    return;
  DSP::IOutputDataSync* sync = dsp->GetOutputDataSync();
  if (!sync)
    sync = &m_core->GetOutputSync();
  if (sync->IsDue()) {
    sync->Restart();
    dsp->UpdateOutputParams();
    auto const& values = dsp->GetOutputParamsValues();
    const std::int32_t n = std::min(values.GetCount(), m_outputAdapters.GetCount());
    for (std::int32_t i = 0; i < n; ++i) {
      const double v = values.GetAt(i);
      if (m_core->IsOutputAutomationEnabled(i))
        m_outputAdapters.Get(i).SetValue(v);
      else
        m_outputAdapters.Get(i).SetValueFromFilter(v);
      SendOutputParamAsMIDI(i, v);
    }
    if (!m_core->PublishOutputObjects(false))
      m_core->SetOutputsPending(true);
  } else if (m_core->IsOutputsPending()) {
    m_core->SetOutputsPending(!m_core->PublishOutputObjects(false));
  }
}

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
  DSP::CProcessingSetup setup;
  setup.applyDefaultValues = false;
  setup.maxBlockSize = m_maxBlockFrames > 0 ? m_maxBlockFrames : -1;
  setup.maxVariationOrder = 2;
  m_core->SetupProcessing(static_cast<double>(m_inputFormat.nSamplesPerSec), setup);
  if (m_maxBlockFrames > 0) {
    const std::int32_t channels = std::max<std::int32_t>(m_inputFormat.nChannels, m_outputFormat.nChannels);
    GrowBuffer(m_buffer1, m_maxBlockFrames * channels);
    GrowBuffer(m_buffer2, m_maxBlockFrames * channels);
  }
  for (std::int32_t i = 0; i < m_outputAdapters.GetCount(); ++i)
    if (m_core->IsOutputAutomationEnabled(i))
      m_outputAdapters.Get(i).BeginCapture();
  RefreshIfIdle();
  return S_OK;
}

HRESULT CDXPlugProcessor::FreeResources()
{
  for (std::int32_t i = 0; i < m_inputAdapters.GetCount(); ++i)
    m_inputAdapters.Get(i).EndCapture();
  for (std::int32_t i = 0; i < m_outputAdapters.GetCount(); ++i)
    m_outputAdapters.Get(i).EndCapture();
  std::vector<float>().swap(m_buffer1);
  std::vector<float>().swap(m_buffer2);
  return S_OK;
}

}  // namespace DXPlugin
}  // namespace OrchidExt
