// The sums of squares the level meter adds up, per pass and channel, on each road of arithmetic:
// the checked one, which takes samples that are not finite apart, and the fast ones over one or
// two channels, which give up (false, nothing changed) at a sum that is not finite. Every road
// takes the same order, and so the same bits: for one or two channels sixteen partial sums over
// the interleaved samples in turn (sample i adds to partial i % 16, which holds one channel),
// added as four lanes (lane l: (p[l] + p[4 + l]) + (p[8 + l] + p[12 + l])), lanes 0 and 2 giving
// the first channel and 1 and 3 the second (one channel: both, in that order), then the samples
// past the last whole sixteen one by one; for more channels four partial sums per channel over
// the frames in turn, the frames past the last whole four into the first. The meter runs the
// fastest road the processor runs; the tests run them all.
#pragma once

#include <cstddef>
#include <cstdint>

namespace HalyardHost {

enum class ELevelRoad
{
  kPortable,  // no fast road: every pass is checked
  kSse2,      // two lanes
  kAvx2       // four lanes
};

bool CanRunLevelRoad(ELevelRoad road);
// The fastest road this processor runs.
ELevelRoad LevelRoad();

// Adds each channel's sum of squares of `count` interleaved frames of floats to `sums`, the
// frames that are not finite counted in `nonFinite` instead.
void SumSquaresChecked(float const* interleaved, std::size_t channels, std::size_t count, double* sums,
                       std::int64_t* nonFinite);
// The same where every sum comes out finite, on `road`; false (and nothing changed) otherwise.
// `samples` holds floats in the machine's order, not necessarily aligned.
bool SumSquaresFinite(ELevelRoad road, void const* samples, std::size_t channels, std::size_t count, double* sums);

}  // namespace HalyardHost
