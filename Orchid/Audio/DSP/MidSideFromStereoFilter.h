// A two-channel filter run on a blend of left/right and mid/side: the channel pair is converted
// before the inner filter and back after it, with the blend driven per sample by a mode
// coefficient m (-1: left/right, 0: mid/side). The mode parameter comes first in the inputs.
#pragma once

#include "Orchid/Audio/DSP/ChannelBlend.h"
#include "Orchid/Audio/DSP/ChannelBlendFrames.h"
#include "Orchid/Audio/DSP/FilterBypassManager.h"
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
#include "Orchid/Audio/DSP/MonoToStereoInfo.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Core/DynamicVector.h"
#include "Orchid/DataModel/Objects/EnumToText.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Orchid {
namespace Audio {
namespace DSP {

namespace Detail {

// The mode coefficient as the conversions use it: single precision, zero or subnormal as 0.
inline float ModeFactor(double coefficient)
{
  float m = static_cast<float>(coefficient);
  std::uint32_t bits;
  std::memcpy(&bits, &m, sizeof bits);
  return (bits & 0x7F800000u) == 0 ? 0.0f : m;
}

}  // namespace Detail

template <class F>
class TMidSideFromStereoFilterBase : public virtual IFilter
{
public:
  TMidSideFromStereoFilterBase()
      : m_inputParamsInfo(m_inner.GetInputParamsInfo(), "(1)", "(2)"),
        m_inputStringsInfo(m_inner.GetInputStringsInfo(), "(1)", "(2)"),
        m_inputCurvesInfo(m_inner.GetInputCurvesInfo(), "(1)", "(2)"),
        m_inputSurfacesInfo(m_inner.GetInputSurfacesInfo(), "(1)", "(2)"),
        m_inputCustomPropertiesInfo(m_inner.GetInputCustomPropertiesInfo(), "(1)", "(2)"),
        m_outputParamsInfo(m_inner.GetOutputParamsInfo(), "(1)", "(2)"),
        m_outputStringsInfo(m_inner.GetOutputStringsInfo(), "(1)", "(2)"),
        m_outputCurvesInfo(m_inner.GetOutputCurvesInfo(), "(1)", "(2)"),
        m_outputSurfacesInfo(m_inner.GetOutputSurfacesInfo(), "(1)", "(2)"),
        m_outputCustomPropertiesInfo(m_inner.GetOutputCustomPropertiesInfo(), "(1)", "(2)"), m_modeParams(1),
        m_inputParams(&m_modeParams, &m_inputParamsInfo), m_workStreams(2)
  {
  }

  TMidSideFromStereoFilterBase(TMidSideFromStereoFilterBase const& other)
      : IFilter(), m_inner(other.m_inner),
        m_inputParamsInfo(m_inner.GetInputParamsInfo(), other.m_inputParamsInfo.GetFirstText(),
                          other.m_inputParamsInfo.GetSecondText()),
        m_inputStringsInfo(m_inner.GetInputStringsInfo(), "(1)", "(2)"),
        m_inputCurvesInfo(m_inner.GetInputCurvesInfo(), "(1)", "(2)"),
        m_inputSurfacesInfo(m_inner.GetInputSurfacesInfo(), "(1)", "(2)"),
        m_inputCustomPropertiesInfo(m_inner.GetInputCustomPropertiesInfo(), "(1)", "(2)"),
        m_outputParamsInfo(m_inner.GetOutputParamsInfo(), "(1)", "(2)"),
        m_outputStringsInfo(m_inner.GetOutputStringsInfo(), "(1)", "(2)"),
        m_outputCurvesInfo(m_inner.GetOutputCurvesInfo(), "(1)", "(2)"),
        m_outputSurfacesInfo(m_inner.GetOutputSurfacesInfo(), "(1)", "(2)"),
        m_outputCustomPropertiesInfo(m_inner.GetOutputCustomPropertiesInfo(), "(1)", "(2)"), m_modeParams(1),
        m_inputParams(&m_modeParams, &m_inputParamsInfo), m_workStreams(2)
  {
    for (int k = 0; k < 3; ++k)
      m_mode[k] = other.m_mode[k];
  }

  TMidSideFromStereoFilterBase& operator=(TMidSideFromStereoFilterBase const&) = delete;

  // Stores coefficient k of the mode ramp from a vector of parameter values.
  virtual void SetModeCoefficient(IConstValueVector<double> const& values, std::int32_t k) = 0;

  IConstFilterProductInfo const& GetProductInfo() const override { return m_inner.GetProductInfo(); }
  void SetupProcessing(double sampleRate, CProcessingSetup const& setup) override
  {
    m_inner.SetupProcessing(sampleRate, setup);
    m_variations.PreallocateOrders(setup.maxVariationOrder);
    if (setup.applyDefaultValues) {
      CParamsValues defaults(1);
      defaults.SetAt(0, m_modeParams.GetItem(0).GetDefaultValue());
      SetModeCoefficient(defaults, 0);
    }
    if (setup.maxBlockSize >= 1)
      SizeWorkStreams(setup.maxBlockSize, true);
  }
  void ReleaseProcessing() override
  {
    SizeWorkStreams(0, true);
    m_inner.ReleaseProcessing();
  }
  IConstVector<IConstParamInfo> const& GetInputParamsInfo() const override { return m_inputParams; }
  IConstVector<IConstStringInfo> const& GetInputStringsInfo() const override { return m_inputStringsInfo; }
  IConstVector<IConstCurveInfo> const& GetInputCurvesInfo() const override { return m_inputCurvesInfo; }
  IConstVector<IConstSurfaceInfo> const& GetInputSurfacesInfo() const override { return m_inputSurfacesInfo; }
  IConstVector<IConstCustomPropertyInfo> const& GetInputCustomPropertiesInfo() const override
  {
    return m_inputCustomPropertiesInfo;
  }
  void SetFilterProperties(IConstFilterProperties const& properties) override
  {
    CFilterPropertiesAdapter adapter(properties);
    adapter.SetRange(kParamsKind, m_modeIndex + 1, m_inner.GetInputParamsInfo().GetCount());
    IFilter& inner = m_inner;
    inner.SetFilterProperties(adapter);
    SetModeCoefficient(properties.GetParamsValues(), 0);
  }
  IProcessInfo const& GetProcessInfo() const override { return m_inner.GetProcessInfo(); }
  std::int32_t GetTailLength() const override { return m_inner.GetTailLength(); }
  std::int32_t GetLatency() const override { return m_inner.GetLatency(); }

  void Process(CProcessingBlock const& block) override
  {
    const std::int32_t innerInputs = GetInputChannelCount(m_inner.GetProcessInfo());
    const std::int32_t innerOutputs = GetOutputChannelCount(m_inner.GetProcessInfo());
    if (block.inputs == nullptr || block.outputs == nullptr || block.inputs->GetCount() < innerInputs ||
        block.outputs->GetCount() < innerOutputs)
      return;
    const std::int32_t n = block.sampleCount;
    SizeWorkStreams(n, false);
    if (innerInputs >= 1)
      Convert(*block.inputs->GetAt(0), *block.inputs->GetAt(1), *m_workStreams.GetAt(0), *m_workStreams.GetAt(1), n,
              block.variations, false);
    CProcessingBlock inner = block;
    inner.inputs = &m_workStreams;
    inner.variations = InnerVariations(block.variations);
    IFilter& f = m_inner;
    f.Process(inner);
    FinishBlock(block, innerOutputs);
  }

  bool ProcessSilent(CProcessingBlock const& block) override
  {
    const std::int32_t innerOutputs = GetOutputChannelCount(m_inner.GetProcessInfo());
    if (block.outputs == nullptr || block.outputs->GetCount() < innerOutputs)
      return false;
    CProcessingBlock inner = block;
    inner.variations = InnerVariations(block.variations);
    IFilter& f = m_inner;
    const bool result = f.ProcessSilent(inner);
    // No forward pass: nothing to give back.
    m_keptOutCount = -1;
    FinishBlock(block, innerOutputs);
    return result;
  }

  void Reset() override { m_inner.Reset(); }
  IOutputDataSync* GetOutputDataSync() override { return m_inner.GetOutputDataSync(); }
  void UpdateOutputParams() override { m_inner.UpdateOutputParams(); }
  void UpdateOutputObjects() override { m_inner.UpdateOutputObjects(); }
  IConstVector<IConstParamInfo> const& GetOutputParamsInfo() const override { return m_outputParamsInfo; }
  IConstValueVector<double> const& GetOutputParamsValues() const override { return m_inner.GetOutputParamsValues(); }
  IConstVector<IConstStringInfo> const& GetOutputStringsInfo() const override { return m_outputStringsInfo; }
  IConstValueVector<char const*> const& GetOutputStringsValues() const override
  {
    return m_inner.GetOutputStringsValues();
  }
  IVector<IDirty>& GetOutputStringsDirty() override { return m_inner.GetOutputStringsDirty(); }
  IConstVector<IConstCurveInfo> const& GetOutputCurvesInfo() const override { return m_outputCurvesInfo; }
  IConstValueVector<IFunction const&> const& GetOutputCurves() const override { return m_inner.GetOutputCurves(); }
  IVector<IDirty>& GetOutputCurvesDirty() override { return m_inner.GetOutputCurvesDirty(); }
  IConstVector<IConstSurfaceInfo> const& GetOutputSurfacesInfo() const override { return m_outputSurfacesInfo; }
  IConstValueVector<IBinaryFunction const&> const& GetOutputSurfaces() const override
  {
    return m_inner.GetOutputSurfaces();
  }
  IVector<IDirty>& GetOutputSurfacesDirty() override { return m_inner.GetOutputSurfacesDirty(); }
  IConstVector<IConstCustomPropertyInfo> const& GetOutputCustomPropertiesInfo() const override
  {
    return m_outputCustomPropertiesInfo;
  }
  IConstValueVector<IDynamicPropertyValue const&> const& GetOutputCustomPropertiesValues() const override
  {
    return m_inner.GetOutputCustomPropertiesValues();
  }
  IVector<IDirty>& GetOutputCustomPropertiesDirty() override { return m_inner.GetOutputCustomPropertiesDirty(); }
  ILegacyPresets const& GetLegacyPresets() const override { return m_inner.GetLegacyPresets(); }

  F& GetInner() { return m_inner; }
  F const& GetInner() const { return m_inner; }
  double GetModeCoefficient(int k) const { return m_mode[k]; }
  std::int32_t GetWorkStreamLength() const { return m_workStreams.GetItem(0).GetLength(); }

protected:
  void SetModeDescription(CParamInfo const& description) { m_modeParams.GetItem(0) = description; }

  F m_inner;
  // c0 is the coefficient in use, c1 and c2 the ramp increments of the current block.
  double m_mode[3] = {-1.0, 0.0, 0.0};

  // The steps of Process, for a derived filter that runs the inner filter its own way.
  void SizeWorkStreams(std::int32_t n, bool allowShrink)
  {
    m_workStreams.GetItem(0).SetSize(n, allowShrink);
    m_workStreams.GetItem(1).SetSize(n, allowShrink);
    m_rampFactors.SetSize(n, allowShrink);
    m_keptOut.SetSize(2 * n, allowShrink);
  }

  IConstFilterPropertiesVariations const* InnerVariations(IConstFilterPropertiesVariations const* variations)
  {
    if (variations == nullptr)
      return nullptr;
    m_variations.SetSource(*variations);
    m_variations.SetRange(kParamsKind, m_modeIndex + 1, m_inner.GetInputParamsInfo().GetCount());
    m_variations.SetRange(kStringsKind, 0, m_inner.GetInputStringsInfo().GetCount());
    m_variations.SetRange(kCurvesKind, 0, m_inner.GetInputCurvesInfo().GetCount());
    m_variations.SetRange(kSurfacesKind, 0, m_inner.GetInputSurfacesInfo().GetCount());
    m_variations.SetRange(kCustomPropertiesKind, 0, m_inner.GetInputCustomPropertiesInfo().GetCount());
    return &m_variations;
  }

  void FinishBlock(CProcessingBlock const& block, std::int32_t innerOutputs)
  {
    if (innerOutputs >= 1) {
      IAudioStream& out0 = *block.outputs->GetAt(0);
      IAudioStream& out1 = *block.outputs->GetAt(1);
      Convert(out0, out1, out0, out1, block.sampleCount, block.variations, true);
    }
    if (block.variations != nullptr)
      SetModeCoefficient(block.variations->GetEndProperties().GetParamsValues(), 0);
  }

  // Forward: a = ((1 + m) in1 + (1 - m) in0) / 2, b = ((1 - m) in1 - (1 + m) in0) / 2.
  // Inverse, g = 1 / (m m + 1): out0 = g ((1 - m) a - (1 + m) b), out1 = g ((1 + m) a + (1 - m) b).
  // Both passes start the ramp from the block's start values, so they use the same m per sample.
  // The arithmetic is that of Blend::Forward and Blend::Inverse (ChannelBlend.h): when the forward
  // pass meets a sample that is not finite, it notes the samples that a mixing blend kept out,
  // and the inverse pass gives them back to their own channels.
  void Convert(IAudioStream const& in0, IAudioStream const& in1, IAudioStream& out0, IAudioStream& out1, std::int32_t n,
               IConstFilterPropertiesVariations const* variations, bool inverse)
  {
    std::int32_t orders = 0;
    if (variations != nullptr) {
      SetModeCoefficient(variations->GetStartProperties().GetParamsValues(), 0);
      COrderVectors const& v = variations->GetVariations(kParamsKind);
      orders = v.GetCount() < 2 ? v.GetCount() : 2;
      for (std::int32_t i = 0; i < orders; ++i)
        SetModeCoefficient(*v.GetAt(i), i + 1);
    }
    float const* a = in0.GetConstData();
    float const* b = in1.GetConstData();
    float* x = out0.GetData();
    float* y = out1.GetData();
    const std::ptrdiff_t sa = in0.GetStride(), sb = in1.GetStride(), sx = out0.GetStride(), sy = out1.GetStride();
    if (inverse) {
      ConvertBack(a, b, x, y, sa, sb, sx, sy, n, orders);
      return;
    }
    const double start[3] = {m_mode[0], m_mode[1], m_mode[2]};
    bool finite = true;
    if (orders == 0) {
      // A steady mode: the factors are the same for every sample.
      const float m = Detail::ModeFactor(m_mode[0]);
      finite = Blend::ForwardOfFiniteFrames<true>(&m, a, b, x, y, sa, sb, sx, sy, n);
      if (!finite)
        ConvertSteady<false, true>(a, b, x, y, sa, sb, sx, sy, n, 1.0f + m, 1.0f - m, 0.0f);
    } else {
      finite = ConvertForwardRamp<false>(a, b, x, y, sa, sb, sx, sy, n, orders);
      if (!finite) {
        for (int k = 0; k < 3; ++k)
          m_mode[k] = start[k];
        ConvertForwardRamp<true>(a, b, x, y, sa, sb, sx, sy, n, orders);
      }
    }
    m_keptOutCount = -1;
    if (!finite)
      KeepOut(a, b, sa, sb, n, orders, start);
  }

  CDynamicAudioStreams& GetWorkStreams() { return m_workStreams; }

private:
  void ConvertBack(float const* a, float const* b, float* x, float* y, std::ptrdiff_t sa, std::ptrdiff_t sb,
                   std::ptrdiff_t sx, std::ptrdiff_t sy, std::int32_t n, std::int32_t orders)
  {
    if (orders == 0) {
      const float m = Detail::ModeFactor(m_mode[0]);
      Blend::InverseCheckedFrames<true>(&m, a, b, x, y, sa, sb, sx, sy, n);
    } else {
      if (HasRampFactors(orders, n))
        ConvertWithRampFactors(a, b, x, y, sa, sb, sx, sy, n, orders);
      else if (orders == 1)
        ConvertRamp<1, true, true>(a, b, x, y, sa, sb, sx, sy, n);
      else
        ConvertRamp<2, true, true>(a, b, x, y, sa, sb, sx, sy, n);
      m_rampFactorsCount = -1;
    }
    if (m_keptOutCount == n) {
      float const* kept = m_keptOut.GetData();
      for (std::int32_t i = 0; i < n; ++i) {
        if (!Blend::IsFinite(kept[2 * i]))
          x[i * sx] = kept[2 * i];
        if (!Blend::IsFinite(kept[2 * i + 1]))
          y[i * sy] = kept[2 * i + 1];
      }
    }
    m_keptOutCount = -1;
  }

  // The forward pass under a ramp, which keeps the mode factors for the inverse pass of the same
  // block; false when an input sample is not finite.
  template <bool guarded>
  bool ConvertForwardRamp(float const* a, float const* b, float* x, float* y, std::ptrdiff_t sa, std::ptrdiff_t sb,
                          std::ptrdiff_t sx, std::ptrdiff_t sy, std::int32_t n, std::int32_t orders)
  {
    m_rampFactorsCount = -1;
    float* kept = m_rampFactors.GetCount() >= n ? m_rampFactors.GetData() : nullptr;
    for (int k = 0; k < 3; ++k)
      m_rampFactorsStart[k] = m_mode[k];
    const bool finite = orders == 1 ? ConvertRamp<1, false, guarded>(a, b, x, y, sa, sb, sx, sy, n, kept)
                                    : ConvertRamp<2, false, guarded>(a, b, x, y, sa, sb, sx, sy, n, kept);
    if (kept != nullptr) {
      m_rampFactorsCount = n;
      m_rampFactorsOrders = orders;
      for (int k = 0; k < 3; ++k)
        m_rampFactorsEnd[k] = m_mode[k];
    }
    return finite;
  }

  // Notes, two to a frame, the input samples that the forward pass kept out of a mixing blend
  // (Blend::KeptOut), the mode following the ramp from `start` as the pass did.
  void KeepOut(float const* a, float const* b, std::ptrdiff_t sa, std::ptrdiff_t sb, std::int32_t n,
               std::int32_t orders, double const (&start)[3])
  {
    if (m_keptOut.GetCount() < 2 * n)
      return;
    float* kept = m_keptOut.GetData();
    double mode[3] = {start[0], start[1], start[2]};
    for (std::int32_t i = 0; i < n; ++i) {
      const float p = 1.0f + Detail::ModeFactor(mode[0]);
      kept[2 * i] = Blend::KeptOut(p, a[i * sa]);
      kept[2 * i + 1] = Blend::KeptOut(p, b[i * sb]);
      for (std::int32_t k = orders - 1; k >= 0; --k)
        mode[k] += mode[k + 1];
    }
    m_keptOutCount = n;
  }

  // The mode follows its ramp in locals: the output stores could otherwise alias the members.
  // With `kept`, the factor m of each sample is stored there too. The forward pass returns false
  // when an input sample is not finite (x - x is 0 for every finite x, NaN otherwise); it takes
  // Blend::ForwardOfFinite unless `guarded`, and is run again guarded when it returns false. The
  // inverse pass takes Blend::InverseChecked.
  template <std::int32_t orders, bool inverse, bool guarded>
  bool ConvertRamp(float const* a, float const* b, float* x, float* y, std::ptrdiff_t sa, std::ptrdiff_t sb,
                   std::ptrdiff_t sx, std::ptrdiff_t sy, std::int32_t n, float* kept = nullptr)
  {
    double mode[3] = {m_mode[0], m_mode[1], m_mode[2]};
    bool finite = true;
    // The factors of a chunk first (the ramp waits on the sample before), then its frames.
    constexpr std::int32_t kChunk = 64;
    float factors[kChunk];
    for (std::int32_t first = 0; first < n; first += kChunk) {
      const std::int32_t count = n - first < kChunk ? n - first : kChunk;
      for (std::int32_t k = 0; k < count; ++k) {
        const float m = Detail::ModeFactor(mode[0]);
        factors[k] = m;
        if (kept != nullptr)
          kept[first + k] = m;
        for (std::int32_t r = orders - 1; r >= 0; --r)
          mode[r] += mode[r + 1];
      }
      float const* ca = a + first * sa;
      float const* cb = b + first * sb;
      float* cx = x + first * sx;
      float* cy = y + first * sy;
      if (inverse) {
        Blend::InverseCheckedFrames<false>(factors, ca, cb, cx, cy, sa, sb, sx, sy, count);
      } else if (guarded) {
        for (std::int32_t k = 0; k < count; ++k)
          Blend::Forward(1.0f + factors[k], 1.0f - factors[k], ca[k * sa], cb[k * sb], cx[k * sx], cy[k * sy]);
      } else if (!Blend::ForwardOfFiniteFrames<false>(factors, ca, cb, cx, cy, sa, sb, sx, sy, count)) {
        finite = false;
      }
    }
    for (int k = 0; k < 3; ++k)
      m_mode[k] = mode[k];
    return finite;
  }

  // Whether the forward pass kept the factors of this ramp: the same start, increments and length
  // give the same factors.
  bool HasRampFactors(std::int32_t orders, std::int32_t n) const
  {
    if (m_rampFactorsCount != n || m_rampFactorsOrders != orders)
      return false;
    return std::memcmp(m_mode, m_rampFactorsStart, sizeof(double) * static_cast<std::size_t>(orders + 1)) == 0;
  }

  // The inverse pass on the kept factors: without the ramp, no operation waits on the sample
  // before, and the frames run four at a time.
  void ConvertWithRampFactors(float const* a, float const* b, float* x, float* y, std::ptrdiff_t sa, std::ptrdiff_t sb,
                              std::ptrdiff_t sx, std::ptrdiff_t sy, std::int32_t n, std::int32_t orders)
  {
    Blend::InverseCheckedFrames<false>(m_rampFactors.GetData(), a, b, x, y, sa, sb, sx, sy, n);
    for (std::int32_t k = 0; k < orders; ++k)
      m_mode[k] = m_rampFactorsEnd[k];
  }

  // As ConvertRamp, with the same factors for every sample (the passes that take
  // Blend::ForwardOfFiniteFrames and Blend::InverseCheckedFrames do not come here).
  template <bool inverse, bool guarded>
  static bool ConvertSteady(float const* a, float const* b, float* x, float* y, std::ptrdiff_t sa, std::ptrdiff_t sb,
                            std::ptrdiff_t sx, std::ptrdiff_t sy, std::int32_t n, float p, float q, float g)
  {
    float check = 0.0f;
    for (std::int32_t i = 0; i < n; ++i) {
      const float v0 = a[i * sa];
      const float v1 = b[i * sb];
      if (inverse) {
        Blend::InverseChecked(p, q, g, v0, v1, x[i * sx], y[i * sy]);
      } else if (guarded) {
        Blend::Forward(p, q, v0, v1, x[i * sx], y[i * sy]);
      } else {
        check += (v0 - v0) + (v1 - v1);
        Blend::ForwardOfFinite(p, q, v0, v1, x[i * sx], y[i * sy]);
      }
    }
    return check == 0.0f;
  }

  std::int32_t m_modeIndex = 0;
  TStereoToMidSideInfo<CParamInfo, IConstParamInfo> m_inputParamsInfo;
  TStereoToMidSideInfo<CStringInfo, IConstStringInfo> m_inputStringsInfo;
  TStereoToMidSideInfo<CCurveInfo, IConstCurveInfo> m_inputCurvesInfo;
  TStereoToMidSideInfo<CSurfaceInfo, IConstSurfaceInfo> m_inputSurfacesInfo;
  TStereoToMidSideInfo<CCustomPropertyInfo, IConstCustomPropertyInfo> m_inputCustomPropertiesInfo;
  TStereoToMidSideInfo<CParamInfo, IConstParamInfo> m_outputParamsInfo;
  TStereoToMidSideInfo<CStringInfo, IConstStringInfo> m_outputStringsInfo;
  TStereoToMidSideInfo<CCurveInfo, IConstCurveInfo> m_outputCurvesInfo;
  TStereoToMidSideInfo<CSurfaceInfo, IConstSurfaceInfo> m_outputSurfacesInfo;
  TStereoToMidSideInfo<CCustomPropertyInfo, IConstCustomPropertyInfo> m_outputCustomPropertiesInfo;
  CParamInfos m_modeParams;
  Containers::TConstVectorMux<IConstParamInfo> m_inputParams;
  CFilterPropertiesVariationsAdapter m_variations;
  CDynamicAudioStreams m_workStreams;
  // The mode factors of the forward pass under a ramp, with the ramp they come from (its start
  // and end coefficients, orders and length; no length when none are kept).
  Core::TDynamicVector<float> m_rampFactors;
  double m_rampFactorsStart[3] = {};
  double m_rampFactorsEnd[3] = {};
  std::int32_t m_rampFactorsOrders = 0;
  std::int32_t m_rampFactorsCount = -1;
  // What KeepOut noted for the inverse pass of the block, two to a frame, and for how many frames
  // (-1: nothing to give back).
  Core::TDynamicVector<float> m_keptOut;
  std::int32_t m_keptOutCount = -1;
};

// The mode parameter "Stereo Mode" ("Stereo;Mid-Side"), m = value - 1.
template <class F>
class TMSLRFromStereoFilter : public TMidSideFromStereoFilterBase<F>
{
  using Base = TMidSideFromStereoFilterBase<F>;

public:
  TMSLRFromStereoFilter() { this->SetModeDescription(ModeDescription()); }
  TMSLRFromStereoFilter(TMSLRFromStereoFilter const& other) : IFilter(), Base(other)
  {
    this->SetModeDescription(ModeDescription());
  }

  IFilter* Clone() const override { return new TMSLRFromStereoFilter(*this); }
  void SetModeCoefficient(IConstValueVector<double> const& values, std::int32_t k) override
  {
    const double v = values.GetAt(0);
    this->m_mode[k] = k == 0 ? v - 1.0 : v;
  }

private:
  static CParamInfo ModeDescription()
  {
    return CParamInfo(0, "Stereo Mode", nullptr, "Left-Right or Mid-Side", 0.0, 1.0, 0.0,
                      new DataModel::Objects::CEnumToText("Stereo;Mid-Side"), nullptr);
  }
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
