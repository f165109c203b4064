// Magnitude response of a cascade of second-order sections and an optional first-order stage.
#pragma once

#include "Orchid/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"
#include "Orchid/Core/DynamicVector.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

class CFilterCascadeGainResponse : public virtual Math::IFunction
{
public:
  static constexpr char const* kClassId = Ids::kFilterCascadeGainResponseClassId;
  // Stored section counts above this are refused as implausible.
  static constexpr int kMaxStoredSections = 4096;

  CFilterCascadeGainResponse() = default;
  CFilterCascadeGainResponse(CFilterCascadeGainResponse const&) = default;
  CFilterCascadeGainResponse& operator=(CFilterCascadeGainResponse const&) = default;

  // Product of the first-order stage (when in use) and every section's gain.
  double Evaluate(double frequency) const override;
  Math::IFunction* Clone() const override { return new CFilterCascadeGainResponse(*this); }
  char const* GetTypeId() const override { return kClassId; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

  Core::TDynamicVector<CBiquadGain> biquads;
  bool useOddStage = false;
  CMonoQuadGain oddFilter;
};

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
