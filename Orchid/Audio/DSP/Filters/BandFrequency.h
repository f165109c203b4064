// The frequency range a second-order section can take at a sample rate.
#pragma once

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

// Highest band frequency in Hz: 20 Hz below half the sample rate (a quarter of the rate for
// rates too low to leave that margin).
inline double MaxBandFrequency(double sampleRate)
{
  const double top = sampleRate * 0.5 - 20.0;
  return top > 0.0 ? top : sampleRate * 0.25;
}

// Band frequencies handed to a section lie in (0, MaxBandFrequency]; above half the rate a
// section becomes unstable.
inline double ClampBandFrequency(double frequency, double sampleRate)
{
  constexpr double kLowest = 1e-3;
  const double top = MaxBandFrequency(sampleRate);
  if (!(frequency > kLowest))
    return kLowest < top ? kLowest : top;
  return frequency > top ? top : frequency;
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
