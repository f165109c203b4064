/*
 * Fits a parameter's path over a piece, curved or straight, and tests whether a curved one bulges
 * out of its bounds between the ends.
 */
#include "OrchidExt/DXPlugin/ParamRamp.h"

#include <cmath>

namespace OrchidExt {
namespace DXPlugin {

ParamRamp RampThroughThreePoints(double start, double middle, double end, double samples)
{
  ParamRamp ramp;
  ramp.start = start;
  ramp.end = end;
  // Start 0, middle 3 and end 4 over 2 samples give slope 4 and curvature -1, which is 3 at t = 1
  // and 4 at t = 2.
  ramp.slope = -(3.0 * start + end - 4.0 * middle) / samples;
  ramp.curvature = 2.0 * (start + end - 2.0 * middle) / (samples * samples);
  return ramp;
}

ParamRamp StraightRamp(double start, double end, double samples)
{
  ParamRamp ramp;
  ramp.start = start;
  ramp.end = end;
  // The curvature keeps its zero default, so TurnsOutside returns false at once for such a ramp.
  ramp.slope = (end - start) / samples;
  return ramp;
}

bool TurnsOutside(ParamRamp const& ramp, double samples, RampBounds const& bounds)
{
  if (ramp.curvature == 0.0)
    return false;
  const double turn = -ramp.slope / (2.0 * ramp.curvature);
  // Turning at or beyond an end leaves the ramp monotonic within the piece.
  if (!(turn > 0.0 && turn < samples))
    return false;
  const double atTurn = ramp.start + ramp.slope * turn + ramp.curvature * turn * turn;
  // Past the segment's end by more than rounding, in the direction the segment moves.
  const double overshoot = bounds.segmentEnd >= ramp.start ? atTurn - bounds.segmentEnd : bounds.segmentEnd - atTurn;
  const bool pastEnd = overshoot > 1e-9 * std::fabs(bounds.segmentEnd - ramp.start);
  return atTurn < bounds.lowest || atTurn > bounds.highest || pastEnd;
}

}  // namespace DXPlugin
}  // namespace OrchidExt
