// Frequency responses of recursive sections from a copy of their coefficients, as function
// objects of a frequency in Hz: magnitude and phase (in turns) of second- and first-order
// sections.
#pragma once

#include "Orchid/Audio/DSP/DSPClassIds.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

// Second order: H = N(z) / D(z), N = b0 + b1 z + b2 z^2, D = 1 - c1 z - c2 z^2 at z = e^jw; the
// feedback coefficients are stored negated, as the filters run them.
class CBiquadFrequencyResponse : public virtual Math::IFunction
{
public:
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

  double b0 = 1.0;
  double b1 = 0.0;
  double b2 = 0.0;
  double c1 = 0.0;
  double c2 = 0.0;
  double invSampleRate = 0.0;

  // Copies the five coefficients; true when any of them changed.
  bool SetCoefficients(double nb0, double nb1, double nb2, double nc1, double nc2);
  bool HasCoefficients(double nb0, double nb1, double nb2, double nc1, double nc2) const;

protected:
  CBiquadFrequencyResponse() = default;
  CBiquadFrequencyResponse(CBiquadFrequencyResponse const&) = default;
  CBiquadFrequencyResponse& operator=(CBiquadFrequencyResponse const&) = default;

  // False above half the sample rate; otherwise N and D at the frequency.
  bool EvaluateParts(double frequency, double& nRe, double& nIm, double& dRe, double& dIm) const;
};

class CBiquadGain : public CBiquadFrequencyResponse
{
public:
  static constexpr char const* kClassId = Ids::kBiquadGainClassId;

  CBiquadGain() = default;
  CBiquadGain(CBiquadGain const&) = default;
  CBiquadGain& operator=(CBiquadGain const&) = default;

  // |N| / |D|; 0 above half the sample rate.
  double Evaluate(double frequency) const override;
  Math::IFunction* Clone() const override { return new CBiquadGain(*this); }
  char const* GetTypeId() const override { return kClassId; }
};

class CBiquadPhaseShift : public CBiquadFrequencyResponse
{
public:
  static constexpr char const* kClassId = Ids::kBiquadPhaseShiftClassId;

  CBiquadPhaseShift() = default;
  CBiquadPhaseShift(CBiquadPhaseShift const&) = default;
  CBiquadPhaseShift& operator=(CBiquadPhaseShift const&) = default;

  // theta(N) - theta(D) in turns, each angle in [0, 1); 0 above half the sample rate.
  double Evaluate(double frequency) const override;
  Math::IFunction* Clone() const override { return new CBiquadPhaseShift(*this); }
  char const* GetTypeId() const override { return kClassId; }
};

// First order: N = b0 + b1 z, D = 1 - c1 z. A default record has gain 0 everywhere.
class CMonoQuadFrequencyResponse : public virtual Math::IFunction
{
public:
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

  double b0 = 0.0;
  double b1 = 0.0;
  double c1 = 0.0;
  double invSampleRate = 0.0;

protected:
  CMonoQuadFrequencyResponse() = default;
  CMonoQuadFrequencyResponse(CMonoQuadFrequencyResponse const&) = default;
  CMonoQuadFrequencyResponse& operator=(CMonoQuadFrequencyResponse const&) = default;

  bool EvaluateParts(double frequency, double& nRe, double& nIm, double& dRe, double& dIm) const;
};

class CMonoQuadGain : public CMonoQuadFrequencyResponse
{
public:
  static constexpr char const* kClassId = Ids::kMonoQuadGainClassId;

  CMonoQuadGain() = default;
  CMonoQuadGain(CMonoQuadGain const&) = default;
  CMonoQuadGain& operator=(CMonoQuadGain const&) = default;

  double Evaluate(double frequency) const override;
  Math::IFunction* Clone() const override { return new CMonoQuadGain(*this); }
  char const* GetTypeId() const override { return kClassId; }
};

class CMonoQuadPhaseShift : public CMonoQuadFrequencyResponse
{
public:
  static constexpr char const* kClassId = Ids::kMonoQuadPhaseShiftClassId;

  CMonoQuadPhaseShift() = default;
  CMonoQuadPhaseShift(CMonoQuadPhaseShift const&) = default;
  CMonoQuadPhaseShift& operator=(CMonoQuadPhaseShift const&) = default;

  double Evaluate(double frequency) const override;
  Math::IFunction* Clone() const override { return new CMonoQuadPhaseShift(*this); }
  char const* GetTypeId() const override { return kClassId; }
};

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
