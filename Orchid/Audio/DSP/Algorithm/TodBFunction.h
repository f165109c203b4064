// Linear magnitude to decibels, clamped to [mindB, maxdB].
#pragma once

#include "Orchid/Audio/DSP/DSPClassIds.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

class CTodBFunction : public virtual Math::IFunction
{
public:
  static constexpr char const* kClassId = Ids::kTodBFunctionClassId;

  CTodBFunction() = default;
  CTodBFunction(double mindB, double maxdB) : mindB(mindB), maxdB(maxdB) {}
  CTodBFunction(CTodBFunction const&) = default;
  CTodBFunction& operator=(CTodBFunction const&) = default;

  // 20 log10(x) for x > 0, else mindB; NaN gives mindB, +inf maxdB.
  double Evaluate(double x) const override;
  Math::IFunction* Clone() const override { return new CTodBFunction(*this); }
  char const* GetTypeId() const override { return kClassId; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

  double mindB = -200.0;
  double maxdB = 200.0;
};

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
