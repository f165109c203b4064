// A two-channel DSP that passes its input through and writes down, sample by sample, the value
// of each parameter as it takes it from the block's start values and ramps: "Level" (0 to 1,
// linear) and "Frequency" (20 Hz to 20 kHz, logarithmic).
#pragma once

#include "Orchid/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Audio/DSP/StreamOperations.h"
#include "Orchid/DataModel/Objects/LogPositionMapper.h"

#include <vector>

namespace DXPluginTest {

class CRampProbe : public Orchid::Audio::DSP::CBaseCoreDSPFilter
{
public:
  static constexpr int kParams = 2;

  // `received` gets one list of values per parameter, owned by the caller.
  explicit CRampProbe(std::vector<double> (*received)[kParams]) : m_info(2, 2), m_received(received)
  {
    namespace O = Orchid::DataModel::Objects;
    m_inputParams.SetSize(kParams);
    m_inputParams.GetItem(0) = O::CParamInfo(2, "Level", nullptr, nullptr, 0.0, 1.0, 0.0);
    m_inputParams.GetItem(1) =
        O::CParamInfo(2, "Frequency", "Hz", nullptr, 20.0, 20000.0, 1000.0, nullptr, new O::CLogPositionMapper());
  }

  IFilter* Clone() const override { return new CRampProbe(*this); }
  Orchid::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override
  {
    static const Orchid::Audio::DSP::CFilterProductInfo info("Ramp probe", "1", nullptr, nullptr, 7, nullptr);
    return info;
  }
  Orchid::Audio::DSP::IProcessInfo const& GetProcessInfo() const override { return m_info; }

protected:
  void OnParamsChanged(Orchid::Containers::IConstValueVector<double> const& values) override
  {
    for (int i = 0; i < kParams && i < values.GetCount(); ++i)
      m_values[i] = values.GetAt(i);
  }

  void ProcessStreams(Orchid::Containers::IConstVector<Orchid::Audio::DSP::IAudioStream> const& inputs,
                      Orchid::Containers::IVector<Orchid::Audio::DSP::IAudioStream>& outputs, std::int32_t sampleCount,
                      Orchid::Audio::DSP::IConstFilterPropertiesVariations const* variations) override
  {
    IFilter& self = *this;
    double value[kParams], order1[kParams] = {}, order2[kParams] = {};
    if (variations != nullptr) {
      self.SetFilterProperties(variations->GetStartProperties());
      Orchid::Audio::DSP::COrderVectors const& orders = variations->GetVariations(Orchid::Audio::DSP::kParamsKind);
      for (int i = 0; i < kParams; ++i) {
        order1[i] = orders.GetCount() > 0 ? orders.GetAt(0)->GetAt(i) : 0.0;
        order2[i] = orders.GetCount() > 1 ? orders.GetAt(1)->GetAt(i) : 0.0;
      }
    }
    for (int i = 0; i < kParams; ++i)
      value[i] = m_values[i];
    // Value at sample 0 is the start value; then order 1 += order 2, value += order 1.
    for (std::int32_t k = 0; k < sampleCount; ++k) {
      for (int i = 0; i < kParams; ++i) {
        (*m_received)[i].push_back(value[i]);
        order1[i] += order2[i];
        value[i] += order1[i];
      }
    }
    Orchid::Audio::DSP::CopyStreams(inputs, outputs, sampleCount);
    if (variations != nullptr)
      self.SetFilterProperties(variations->GetEndProperties());
  }

private:
  Orchid::Audio::DSP::CProcessInfo m_info;
  std::vector<double> (*m_received)[kParams];
  double m_values[kParams] = {0.0, 1000.0};
};

}  // namespace DXPluginTest
