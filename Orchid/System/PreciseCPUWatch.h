// A stopwatch over the high-resolution counter, in counter ticks.
#pragma once

#include <cstdint>

namespace Orchid {
namespace System {

class CPreciseCPUWatch
{
public:
  // Stopped with an elapsed time of 0.
  CPreciseCPUWatch();
  virtual ~CPreciseCPUWatch() {}

  void Start();
  // Ticks since Start (running) or between Start and the hold (stopped), never negative.
  std::int64_t Elapsed() const;
  // Restarts the count from now and holds it: elapsed 0 until the next Start.
  void ResetAndHold();
  // Ticks per second.
  std::int64_t GetFrequency() const { return m_frequency; }
  bool HasFrequency() const { return m_hasFrequency; }
  // Elapsed time in milliseconds (ticks x 1000 / frequency).
  double ElapsedMilliseconds() const;

  static std::int64_t Now();

private:
  std::int64_t m_start;
  std::int64_t m_stop;
  bool m_running;
  std::int64_t m_frequency;
  bool m_hasFrequency;
  std::int64_t m_overhead;  // the cost of one counter read, taken off every measurement
};

}  // namespace System
}  // namespace Orchid
