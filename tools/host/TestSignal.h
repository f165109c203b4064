// The host's built-in test signal: a logarithmic sine sweep on the left, white noise on the
// right; with one channel, the two mixed.
#pragma once

#include "WavFile.h"

namespace HalyardHost {

CAudioData MakeTestSignal(int sampleRate, double seconds, int channels = 2);

}  // namespace HalyardHost
