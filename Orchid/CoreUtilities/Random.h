// The framework's own pseudo-random generator (values 0 to 32767) and helpers over it.
#pragma once

#include <atomic>
#include <cstdint>

namespace Orchid {
namespace Math {

constexpr int kRandomMaximum = 32767;

// A linear congruential generator; every value lies in 0..kRandomMaximum. Safe to share
// between threads (each draw is one atomic step of the state).
class CRandomGenerator
{
public:
  explicit CRandomGenerator(std::uint32_t seed = 1) : state(seed) {}

  void Seed(std::uint32_t seed) { state.store(seed, std::memory_order_relaxed); }
  int Next();

private:
  std::atomic<std::uint32_t> state;
};

// The process-wide generator that the helpers below draw from.
CRandomGenerator& GetRandomGenerator();

// The next value of the process-wide generator, 0..kRandomMaximum.
int RandomNumber();

// Uniform over [a, b]; both ends are reachable.
double RandomInRange(double a, double b);

// Uniform over [0, 1].
float RandomUnit();

// Seeds from the processor clock, reseeds with the first value drawn, then discards
// (r mod 10) further values, r being the next value.
void SeedRandom();

}  // namespace Math
}  // namespace Orchid
