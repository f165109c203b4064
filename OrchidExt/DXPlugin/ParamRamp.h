// A parameter's movement over one piece of a block, in plain units, as the filters advance it.
#pragma once

namespace OrchidExt {
namespace DXPlugin {

// At sample t of the piece the value is start + slope·t + curvature·t².
struct ParamRamp
{
  double start = 0.0;
  double end = 0.0;
  double slope = 0.0;
  double curvature = 0.0;

  // The running differences the filters advance: order 1 += order 2, then value += order 1.
  double FirstOrder() const { return slope - curvature; }
  double SecondOrder() const { return 2.0 * curvature; }
};

// What a ramp must stay inside: the parameter's range and the end value of the segment being
// ramped (the ramp never turns past it).
struct RampBounds
{
  double lowest = 0.0;
  double highest = 0.0;
  double segmentEnd = 0.0;
};

// A normalised envelope value `samples` samples on, from `value` with forward differences
// `first` and `second` (value += first, first += second per sample).
inline double EnvelopeValueAfter(double value, double first, double second, double samples)
{
  return value + first * samples + second * samples * (samples - 1.0) / 2.0;
}

// The quadratic through (0, start), (samples / 2, middle) and (samples, end).
ParamRamp RampThroughThreePoints(double start, double middle, double end, double samples);

// The straight line from start to end.
ParamRamp StraightRamp(double start, double end, double samples);

// Whether the ramp turns inside the piece (0 < t < samples) at a value outside the range or past
// the segment's end value; a ramp without curvature never turns.
bool TurnsOutside(ParamRamp const& ramp, double samples, RampBounds const& bounds);

}  // namespace DXPlugin
}  // namespace OrchidExt
