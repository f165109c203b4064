/* The reference of the equaliser benchmarks: three biquads in series over one channel, as a
   plain C loop would run them. */
#ifndef HALYARD_BENCH_PLAIN_BIQUADS_H
#define HALYARD_BENCH_PLAIN_BIQUADS_H

#ifdef __cplusplus
extern "C" {
#endif

/* y = b0 x + s1, s1 = b1 x - a1 y + s2, s2 = b2 x - a2 y (transposed direct form II). */
typedef struct
{
  double b0, b1, b2, a1, a2;
} PlainBiquad;

typedef struct
{
  double s1, s2;
} PlainBiquadState;

/* n samples of one channel, sample i at in[i * stride] and out[i * stride]: the gain, then the
   three sections in series, in double; float in and out. */
void PlainBiquadsRun(PlainBiquad const* sections, PlainBiquadState* states, float gain, float const* in, float* out,
                     long n, long stride);

#ifdef __cplusplus
}
#endif

#endif
