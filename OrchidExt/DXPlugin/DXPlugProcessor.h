// The host-independent half of the filter: stored pin formats, sample conversion, silence
// detection, per-block parameter ramps, the bypass manager and the DSP, and the publication of
// the DSP's outputs after each block.
#pragma once

#include "Orchid/Audio/DSP/AudioStream.h"
#include "Orchid/System/CriticalSection.h"
#include "OrchidExt/DXPlugin/DXParamAdapter.h"
#include "OrchidExt/DXPlugin/DXPluginCore.h"
#include "OrchidExt/DXPlugin/MediaParams.h"
#include "OrchidExt/DXPlugin/ParamRamp.h"
#include "OrchidExt/DXPlugin/SampleBlock.h"
#include "dshow/CritSec.h"
#include "dshow/WaveFormat.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace OrchidExt {
namespace DXPlugin {

class CDXi
{
public:
  virtual HRESULT InitializeState() = 0;
  virtual HRESULT CheckInputFormat(WAVEFORMATEX const* format) = 0;
  virtual HRESULT CheckOutputFormat(WAVEFORMATEX const* format) = 0;
  virtual HRESULT CheckTransform(WAVEFORMATEX const* input, WAVEFORMATEX const* output) = 0;
  virtual HRESULT CompleteOutputFormat(WAVEFORMATEX* format) = 0;
  virtual WAVEFORMATEX const* GetInputFormat() const = 0;
  virtual WAVEFORMATEX const* GetOutputFormat() const = 0;
  // Under the filter lock. S_OK after processing, S_FALSE when nothing was produced.
  virtual HRESULT Process(std::int64_t position, SampleBlock* input, SampleBlock* output) = 0;
  virtual HRESULT PrepareStreaming() = 0;
  virtual HRESULT FreeResources() = 0;
  virtual ~CDXi() = default;
  virtual void SendOutputParamAsMIDI(std::int32_t index, double value) = 0;
};

class CDXPlugProcessor : public CDXi, public CCritSec, public IMediaParamsOwner
{
public:
  // Takes ownership of the core.
  explicit CDXPlugProcessor(IDXPluginCore* core);
  ~CDXPlugProcessor() override;
  CDXPlugProcessor(CDXPlugProcessor const&) = delete;
  CDXPlugProcessor& operator=(CDXPlugProcessor const&) = delete;

  HRESULT InitializeState() override;
  HRESULT CheckInputFormat(WAVEFORMATEX const* format) override;
  HRESULT CheckOutputFormat(WAVEFORMATEX const* format) override;
  HRESULT CheckTransform(WAVEFORMATEX const* input, WAVEFORMATEX const* output) override;
  HRESULT CompleteOutputFormat(WAVEFORMATEX* format) override;
  WAVEFORMATEX const* GetInputFormat() const final { return &m_inputFormat; }
  WAVEFORMATEX const* GetOutputFormat() const final { return &m_outputFormat; }
  HRESULT Process(std::int64_t position, SampleBlock* input, SampleBlock* output) final;
  HRESULT PrepareStreaming() override;
  HRESULT FreeResources() override;
  // The largest block the host's allocator can deliver, in frames (-1 when unknown); set before
  // streaming starts so that nothing grows on the audio road.
  void SetMaxBlockFrames(std::int32_t frames) { m_maxBlockFrames = frames; }

  // IMediaParamsOwner
  CDXParamAdapters& GetInputAdapters() override { return m_inputAdapters; }
  CDXParamAdapters& GetOutputAdapters() override { return m_outputAdapters; }
  // Pushes edits into the DSP and publishes its outputs, only while not streaming.
  void RefreshIfIdle() override;

  // After every received sample.
  void PublishOutputParams();
  // The block's ramps and changes for the DSP, or null when nothing varies.
  Orchid::Audio::DSP::IConstFilterPropertiesVariations const* PrepareParamVariations(std::int32_t frames);

  // Creates the media parameters over the adapters (the outer object answers their
  // QueryInterface) and hands their pointer to every adapter.
  HRESULT CreateMediaParams(IUnknown* outer);
  CMediaParams* GetMediaParams() const { return m_mediaParams; }
  IDXPluginCore& GetCore() { return *m_core; }
  CDXParamsAdapter& GetInputParamAdapters() { return m_inputAdapters; }
  CConstDXParamsAdapter& GetOutputParamAdapters() { return m_outputAdapters; }
  void SetInputFormat(WAVEFORMATEX const& format)
  {
    m_inputFormat = format;
    m_inputAlignShift = AlignShift(format.nBlockAlign);
    UpdateInPlace();
  }
  void SetOutputFormat(WAVEFORMATEX const& format)
  {
    m_outputFormat = format;
    m_outputAlignShift = AlignShift(format.nBlockAlign);
    UpdateInPlace();
  }
  // The whole frames of the stored formats in `bytes` (0 for a format without frames); a shift
  // for the frame sizes that are powers of two, as every format the filter takes has.
  std::int32_t InputFramesIn(std::int32_t bytes) const
  {
    return FramesIn(bytes, m_inputFormat.nBlockAlign, m_inputAlignShift);
  }
  std::int32_t OutputFramesIn(std::int32_t bytes) const
  {
    return FramesIn(bytes, m_outputFormat.nBlockAlign, m_outputAlignShift);
  }
  bool IsStarted();
  // Under the filter lock.
  void ClearStarted();
  // Equal stored formats in all seven fields, once construction is complete.
  bool IsInPlace() const { return m_inPlace; }
  // The next block starts the stream anew (streaming starts, a flush, a discontinuity): nothing
  // was heard before it, so the bypass takes its value there without a fade. Under the filter lock.
  void MarkStreamStart() { m_streamStarts = true; }

protected:
  void MarkConstructed()
  {
    m_constructed = true;
    UpdateInPlace();
  }

private:
  // One block's samples in float: the input (when there is one) and the output, either the
  // samples' own memory or the conversion buffers.
  struct CFloatViews
  {
    bool hasInput = false;
    float* input = nullptr;
    float* output = nullptr;
    std::int32_t inSamples = 0;
    std::int32_t outSamples = 0;
  };

  // The steps of Process.
  // `inBytes` and `outBytes`: what the blocks' buffers hold from their offsets.
  std::int32_t FramesToProcess(SampleBlock const* input, SampleBlock const& output, std::int32_t inBytes,
                               std::int32_t outBytes) const;
  CFloatViews MakeFloatViews(BYTE* inMemory, BYTE* outMemory, bool inPlace, std::int32_t frames);
  void BindStreamViews(CFloatViews const& views, std::int64_t position);
  void ApplyBypassSwitch(Orchid::Audio::DSP::CFilterBypassManager& bypassManager);
  HRESULT RunDSP(Orchid::Audio::DSP::IFilter& dsp, Orchid::Audio::DSP::CFilterBypassManager& bypassManager,
                 CFloatViews const& views, std::int32_t frames,
                 Orchid::Audio::DSP::IConstFilterPropertiesVariations const* variations);
  void FinishBlock(Orchid::Audio::DSP::IFilter& dsp, CFloatViews const& views, BYTE* outMemory, std::int32_t frames,
                   bool hadVariations);
  // Whether an envelope of the first `count` DSP inputs is neither held nor captured.
  bool AnyEnvelopeFollowed(std::int32_t count);
  // The piece's ramp of DSP input `param` (media parameter param + 1) from its envelope.
  ParamRamp EnvelopeRamp(std::int32_t param, CParamEnvelope const& envelope, std::int32_t frames);

  std::int32_t DSPInputChannels() const;
  std::int32_t DSPOutputChannels() const;
  float* GrowBuffer(std::vector<float>& buffer, std::int32_t samples);

  // log2 of a frame size that is a power of two, else -1.
  static int AlignShift(WORD align)
  {
    for (int shift = 0; shift < 16; ++shift)
      if (align == (1u << shift))
        return shift;
    return -1;
  }
  static std::int32_t FramesIn(std::int32_t bytes, WORD align, int shift)
  {
    if (shift >= 0 && bytes >= 0)
      return bytes >> shift;
    return align ? bytes / align : 0;
  }

  WAVEFORMATEX m_inputFormat{};
  WAVEFORMATEX m_outputFormat{};
  int m_inputAlignShift = -1;
  int m_outputAlignShift = -1;
  CMediaParams* m_mediaParams = nullptr;
  bool m_constructed = false;
  // IsInPlace's answer, worked out whenever a format is stored.
  bool m_inPlace = false;
  void UpdateInPlace();
  Orchid::System::CLockableBool m_started;
  std::unique_ptr<IDXPluginCore> m_core;
  Orchid::Audio::DSP::CAudioStream m_inputStreams[2];
  Orchid::Audio::DSP::CAudioStream m_outputStreams[2];
  // The lists the DSP gets over the stream views, made again when what they list changes.
  std::optional<Orchid::Audio::DSP::CAudioStreams> m_inputViews;
  std::optional<Orchid::Audio::DSP::CAudioStreams> m_outputViews;
  std::int32_t m_inputViewsCount = 0;
  std::int32_t m_outputViewsCount = 0;
  std::vector<float> m_buffer1;
  std::vector<float> m_buffer2;
  std::int32_t m_maxBlockFrames = -1;
  // Whether the end values of the variations equal the input adapters' values as they were at
  // change count m_settledChanges; streaming thread only.
  // The output sync the last block's samples were counted in, for the publication after it.
  Orchid::Audio::DSP::IOutputDataSync* m_blockSync = nullptr;
  bool m_paramsSettled = false;
  std::uint32_t m_settledChanges = 0;
  bool m_streamStarts = true;
  // AnyEnvelopeFollowed's last answer, for `m_followedCount` inputs at envelope change count
  // m_followedSeenAt; streaming thread only.
  bool m_followedKnown = false;
  bool m_anyFollowed = false;
  std::int32_t m_followedCount = 0;
  std::uint32_t m_followedSeenAt = 0;
  CDXParamsAdapter m_inputAdapters;
  CConstDXParamsAdapter m_outputAdapters;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
