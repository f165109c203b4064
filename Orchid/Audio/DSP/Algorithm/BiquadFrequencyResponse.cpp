/*
 * Computes gain and phase curves of first- and second-order recursive sections directly from their
 * coefficients, without running a signal. EvaluateParts turns a frequency into an angle and
 * returns numerator and denominator as complex numbers; the gain classes divide their magnitudes
 * and the phase classes subtract their angles. The inverse sample rate has to be set along with
 * the coefficients: at its default of 0, each frequency is evaluated as 0 Hz.
 */
#include "Orchid/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"

#include <cmath>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kInvTwoPi = 0.15915494309189535;

// Angle of w in turns, in [0, 1).
double Turns(double re, double im)
{
  const double m = std::sqrt(re * re + im * im);
  // A zero vector has no angle, and the division below would be 0/0.
  if (m == 0.0)
    return 0.0;
  // The arc cosine covers just half a turn, so a negative imaginary part is mirrored: (0, -1)
  // gives 0.25 first and then 0.75.
  double theta = std::acos(re / m) * kInvTwoPi;
  if (im < 0.0)
    theta = 1.0 - theta;
  return theta;
}

bool WriteAll(Serialization::IWriteDataStream& stream, char const* const* keys, double const* const* values, int n)
{
  bool ok = true;
  // The call stands to the left of &&, so a failed write does not keep the later keys from being
  // written.
  for (int i = 0; i < n; ++i)
    ok = stream.WriteDouble(keys[i], *values[i]) && ok;
  return ok;
}

bool ReadAll(Serialization::IReadDataStream const& stream, char const* const* keys, double* const* values, int n)
{
  // Every key is attempted, even after a failed one.
  bool ok = true;
  for (int i = 0; i < n; ++i)
    ok = stream.ReadDouble(keys[i], *values[i]) && ok;
  return ok;
}

// Keys and value arrays are matched by position, so the order here must follow the arrays in
// SerializeTo and DeSerializeFrom.
char const* const kBiquadKeys[] = {"inputCoeff0",  "inputCoeff1",  "inputCoeff2",
                                   "outputCoeff1", "outputCoeff2", "invSampleRate"};
char const* const kMonoQuadKeys[] = {"inputCoeff0", "inputCoeff1", "outputCoeff1", "invSampleRate"};

}  // namespace

bool CBiquadFrequencyResponse::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  double const* values[] = {&b0, &b1, &b2, &c1, &c2, &invSampleRate};
  return WriteAll(stream, kBiquadKeys, values, 6);
}

bool CBiquadFrequencyResponse::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  double* values[] = {&b0, &b1, &b2, &c1, &c2, &invSampleRate};
  return ReadAll(stream, kBiquadKeys, values, 6);
}

bool CBiquadFrequencyResponse::HasCoefficients(double nb0, double nb1, double nb2, double nc1, double nc2) const
{
  return b0 == nb0 && b1 == nb1 && b2 == nb2 && c1 == nc1 && c2 == nc2;
}

// The comparison is exact and leaves out invSampleRate, so a changed sample rate is not reported
// by the return value.
bool CBiquadFrequencyResponse::SetCoefficients(double nb0, double nb1, double nb2, double nc1, double nc2)
{
  if (HasCoefficients(nb0, nb1, nb2, nc1, nc2))
    return false;
  b0 = nb0;
  b1 = nb1;
  b2 = nb2;
  c1 = nc1;
  c2 = nc2;
  return true;
}

bool CBiquadFrequencyResponse::EvaluateParts(double frequency, double& nRe, double& nIm, double& dRe, double& dIm) const
{
  const double t = frequency * invSampleRate;
  // Exactly half the rate is still evaluated: at 48000 Hz, 24000 passes and 30000 does not. On
  // false the four results stay unassigned, so callers must return without reading them.
  if (t > 0.5)
    return false;
  const double w = kTwoPi * t;
  const double cw = std::cos(w);
  const double sw = std::sin(w);
  const double c2w = std::cos(2.0 * w);
  const double s2w = std::sin(2.0 * w);
  nRe = b0 + b1 * cw + b2 * c2w;
  nIm = b1 * sw + b2 * s2w;
  dRe = 1.0 - c1 * cw - c2 * c2w;
  dIm = -c1 * sw - c2 * s2w;
  return true;
}

double CBiquadGain::Evaluate(double frequency) const
{
  double nRe, nIm, dRe, dIm;
  if (!EvaluateParts(frequency, nRe, nIm, dRe, dIm))
    return 0.0;
  return std::sqrt(nRe * nRe + nIm * nIm) / std::sqrt(dRe * dRe + dIm * dIm);
}

double CBiquadPhaseShift::Evaluate(double frequency) const
{
  double nRe, nIm, dRe, dIm;
  if (!EvaluateParts(frequency, nRe, nIm, dRe, dIm))
    return 0.0;
  // The difference is not wrapped and lies between -1 and 1: angles of 0.1 and 0.9 give -0.8. A
  // pure one-sample delay (b1 = 1, the rest 0) gives +0.25 at a quarter of the sample rate.
  return Turns(nRe, nIm) - Turns(dRe, dIm);
}

bool CMonoQuadFrequencyResponse::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  double const* values[] = {&b0, &b1, &c1, &invSampleRate};
  return WriteAll(stream, kMonoQuadKeys, values, 4);
}

bool CMonoQuadFrequencyResponse::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  double* values[] = {&b0, &b1, &c1, &invSampleRate};
  return ReadAll(stream, kMonoQuadKeys, values, 4);
}

bool CMonoQuadFrequencyResponse::EvaluateParts(double frequency, double& nRe, double& nIm, double& dRe,
                                               double& dIm) const
{
  const double t = frequency * invSampleRate;
  if (t > 0.5)
    return false;
  const double w = kTwoPi * t;
  const double cw = std::cos(w);
  const double sw = std::sin(w);
  nRe = b0 + b1 * cw;
  nIm = b1 * sw;
  dRe = 1.0 - c1 * cw;
  dIm = -c1 * sw;
  return true;
}

double CMonoQuadGain::Evaluate(double frequency) const
{
  double nRe, nIm, dRe, dIm;
  if (!EvaluateParts(frequency, nRe, nIm, dRe, dIm))
    return 0.0;
  // With b0 = 0.1 and c1 = 0.9 the gain is 0.1 / 0.1 = 1 at 0 Hz and 0.1 / 1.9, about 0.053, at
  // half the rate.
  return std::sqrt(nRe * nRe + nIm * nIm) / std::sqrt(dRe * dRe + dIm * dIm);
}

double CMonoQuadPhaseShift::Evaluate(double frequency) const
{
  double nRe, nIm, dRe, dIm;
  if (!EvaluateParts(frequency, nRe, nIm, dRe, dIm))
    return 0.0;
  return Turns(nRe, nIm) - Turns(dRe, dIm);
}

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
