/*
 * Advances one 32-bit state by a multiply-and-add step and hands out some of its bits; the free
 * functions share a single generator and so a single sequence.
 */
#include "Orchid/CoreUtilities/Random.h"

#include <ctime>

namespace Orchid {
namespace Math {

namespace {

std::uint32_t Step(std::uint32_t s) { return s * 214013u + 2531011u; }

}  // namespace

int CRandomGenerator::Next()
{
  std::uint32_t current = state.load(std::memory_order_relaxed);
  std::uint32_t next = Step(current);
  // A failed exchange reloads current with the state that is there now, so the step is redone from
  // it and two threads never consume the same state.
  while (!state.compare_exchange_weak(current, next, std::memory_order_relaxed)) {
    next = Step(current);
  }
  // Bits 16 to 30 are used because the low bits of such a generator repeat quickly. From state 1
  // the next state is 2745024, which gives 41.
  return static_cast<int>((next >> 16) & 0x7FFFu);
}

CRandomGenerator& GetRandomGenerator()
{
  static CRandomGenerator generator;
  return generator;
}

int RandomNumber() { return GetRandomGenerator().Next(); }

double RandomInRange(double a, double b) { return RandomNumber() * (1.0 / kRandomMaximum) * (b - a) + a; }

float RandomUnit() { return static_cast<float>(RandomNumber()) * (1.0f / kRandomMaximum); }

void SeedRandom()
{
  CRandomGenerator& generator = GetRandomGenerator();
  generator.Seed(static_cast<std::uint32_t>(std::clock()));
  generator.Seed(static_cast<std::uint32_t>(generator.Next()));
  int const discard = generator.Next() % 10;
  for (int i = 0; i < discard; ++i) {
    generator.Next();
  }
}

}  // namespace Math
}  // namespace Orchid
