// One frame of the blend of a channel pair between left/right and mid/side, p = 1 + m, q = 1 - m,
// g = 1 / (m m + 1): before the inner filter a = (p in1 + q in0) / 2 and b = (q in1 - p in0) / 2,
// after it out0 = g (q a - p b) and out1 = g (p a + q b), all in single precision.
//
// A sample that is not finite never reaches the other channel. IEEE makes 0 * inf and 0 * NaN a
// NaN, so a zero factor times such a sample is taken as the zero of the sample's sign, which is
// what a zero factor gives every finite sample of that sign. With p = 0 ("Stereo") a and b each
// read one channel, and a bad sample goes on into its own channel's filter like any other. With
// p != 0 both a and b read both channels: the bad sample enters the blend as the zero of its
// sign, and its own output channel takes it back after the inverse blend (TakeBack).
#pragma once

#include <cmath>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Blend {

// x - x is 0 for every finite x and NaN for an infinity or a NaN.
inline bool IsFinite(float x) { return x - x == 0.0f; }

// A sample as a product with a blend factor takes it: itself, or the zero of its sign.
inline float Share(float x) { return IsFinite(x) ? x : std::copysign(0.0f, x); }

// Whether a and b read both samples of a frame.
inline bool Mixes(float p) { return !(p == 0.0f); }

inline void Forward(float p, float q, float in0, float in1, float& a, float& b)
{
  const float s0 = Share(in0);
  const float s1 = Share(in1);
  const bool mixes = Mixes(p);
  a = (p * s1 + q * (mixes ? s0 : in0)) * 0.5f;
  b = (q * (mixes ? s1 : in1) - p * s0) * 0.5f;
}

// Without mixing a zero p carries nothing of the other filter's output, finite or not; mixing, a
// and b come from filters that saw finite samples only and are taken as they are.
inline void Inverse(float p, float q, float g, float a, float b, float& out0, float& out1)
{
  const bool mixes = Mixes(p);
  out0 = g * (q * a - p * (mixes ? b : Share(b)));
  out1 = g * (p * (mixes ? a : Share(a)) + q * b);
}

// The formulas as they stand, which give the same bits as Forward and Inverse where every
// sample they read is finite; a road that checks its samples takes them where it may.
inline void ForwardOfFinite(float p, float q, float in0, float in1, float& a, float& b)
{
  a = (p * in1 + q * in0) * 0.5f;
  b = (q * in1 - p * in0) * 0.5f;
}
inline void InverseOfFinite(float p, float q, float g, float a, float b, float& out0, float& out1)
{
  out0 = g * (q * a - p * b);
  out1 = g * (p * a + q * b);
}

// Inverse, by InverseOfFinite where its outputs come out finite.
inline void InverseChecked(float p, float q, float g, float a, float b, float& out0, float& out1)
{
  float first, second;
  InverseOfFinite(p, q, g, a, b, first, second);
  // An infinity or a NaN in either output makes the sum not finite (or a finite overflow does,
  // where Inverse gives the same bits).
  if (!IsFinite(first + second))
    Inverse(p, q, g, a, b, first, second);
  out0 = first;
  out1 = second;
}

// What an output channel gives for its input sample `in`: the sample itself where the forward
// blend kept it out, else `out`.
inline float TakeBack(float p, float in, float out) { return Mixes(p) && !IsFinite(in) ? in : out; }

// What TakeBack gives back for the input sample `in`: the sample where the forward blend kept it
// out, else 0 (finite: nothing to give back).
inline float KeptOut(float p, float in) { return Mixes(p) && !IsFinite(in) ? in : 0.0f; }

}  // namespace Blend
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
