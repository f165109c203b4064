/*
 * Runs one strided channel through three biquads in series, taking each sample through all three
 * before reading the next. The filter memories stay in locals during the loop and go back to
 * states afterwards, so a later call continues the same signal.
 */
#include "PlainBiquads.h"

void PlainBiquadsRun(PlainBiquad const* sections, PlainBiquadState* states, float gain, float const* in, float* out,
                     long n, long stride)
{
  PlainBiquad c0 = sections[0], c1 = sections[1], c2 = sections[2];
  double s01 = states[0].s1, s02 = states[0].s2;
  double s11 = states[1].s1, s12 = states[1].s2;
  double s21 = states[2].s1, s22 = states[2].s2;
  for (long i = 0; i < n; ++i) {
    double x = (double)(in[i * stride] * gain);
    double y = c0.b0 * x + s01;
    /* This must run before s02 is overwritten, since it needs the previous sample's s02. */
    s01 = c0.b1 * x - c0.a1 * y + s02;
    s02 = c0.b2 * x - c0.a2 * y;
    x = y;
    y = c1.b0 * x + s11;
    s11 = c1.b1 * x - c1.a1 * y + s12;
    s12 = c1.b2 * x - c1.a2 * y;
    x = y;
    y = c2.b0 * x + s21;
    s21 = c2.b1 * x - c2.a1 * y + s22;
    s22 = c2.b2 * x - c2.a2 * y;
    out[i * stride] = (float)y;
  }
  states[0].s1 = s01;
  states[0].s2 = s02;
  states[1].s1 = s11;
  states[1].s2 = s12;
  states[2].s1 = s21;
  states[2].s2 = s22;
}
