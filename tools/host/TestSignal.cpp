/*
 * Generates a repeatable signal from a sine sweep, 20 Hz to 20 kHz, and noise from a fixed seed,
 * so equal arguments give equal samples.
 */
#include "TestSignal.h"

#include <cmath>
#include <cstdint>

namespace HalyardHost {

CAudioData MakeTestSignal(int sampleRate, double seconds, int channels)
{
  // A channel count other than 1 yields two channels.
  const bool mono = channels == 1;
  CAudioData audio;
  audio.channels = mono ? 1 : 2;
  audio.sampleRate = sampleRate;
  audio.frames = static_cast<std::int64_t>(seconds * sampleRate);
  audio.samples.resize(static_cast<std::size_t>(audio.frames * audio.channels));
  const double f0 = 20.0;
  const double f1 = 20000.0;
  const double k = std::log(f1 / f0);
  const double pi = 3.14159265358979323846;
  std::uint32_t state = 0x2545F491u;
  for (std::int64_t n = 0; n < audio.frames; ++n) {
    const double t = static_cast<double>(n) / sampleRate;
    // Phase of an exponential sweep from f0 to f1 over the whole signal.
    const double phase = 2.0 * pi * f0 * seconds / k * (std::exp(k * t / seconds) - 1.0);
    const double sweep = 0.5 * std::sin(phase);
    // The 32-bit wraparound is part of the generator. Its low bits repeat quickly, so the next
    // line drops eight and maps the other 24 to [-0.25, 0.25); mixed with the sweep, the peak
    // stays within 0.75.
    state = state * 1664525u + 1013904223u;
    const double noise = 0.25 * (static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0);
    if (mono) {
      audio.samples[static_cast<std::size_t>(n)] = static_cast<float>(sweep + noise);
    } else {
      audio.samples[static_cast<std::size_t>(2 * n)] = static_cast<float>(sweep);
      audio.samples[static_cast<std::size_t>(2 * n + 1)] = static_cast<float>(noise);
    }
  }
  return audio;
}

}  // namespace HalyardHost
