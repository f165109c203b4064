/*
 * Measures time as the difference of two counter readings, less the cost of one reading. A running
 * watch reads the counter anew for each query, while a held one uses the stored stop value.
 */
#include "Orchid/System/PreciseCPUWatch.h"

#include "win32/Time.h"

namespace Orchid {
namespace System {

std::int64_t CPreciseCPUWatch::Now()
{
  LARGE_INTEGER counter;
  counter.QuadPart = 0;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

CPreciseCPUWatch::CPreciseCPUWatch()
    : m_start(0), m_stop(0), m_running(false), m_frequency(1), m_hasFrequency(false), m_overhead(0)
{
  LARGE_INTEGER frequency;
  m_hasFrequency = QueryPerformanceFrequency(&frequency) != FALSE && frequency.QuadPart > 0;
  // Without a usable frequency it stays 1, so divisions by it remain valid.
  if (m_hasFrequency)
    m_frequency = frequency.QuadPart;
  const std::int64_t first = Now();
  const std::int64_t second = Now();
  m_overhead = second > first ? second - first : 0;
  m_stop = m_overhead;
}

void CPreciseCPUWatch::Start()
{
  m_running = true;
  m_start = Now();
}

std::int64_t CPreciseCPUWatch::Elapsed() const
{
  const std::int64_t end = m_running ? Now() : m_stop;
  // Start 1000, end 1500 and overhead 2 give 498; a negative difference becomes 0.
  const std::int64_t elapsed = end - m_overhead - m_start;
  return elapsed > 0 ? elapsed : 0;
}

void CPreciseCPUWatch::ResetAndHold()
{
  m_start = Now();
  // The added overhead cancels the one Elapsed subtracts, giving exactly 0.
  m_stop = m_start + m_overhead;
  m_running = false;
}

double CPreciseCPUWatch::ElapsedMilliseconds() const
{
  return static_cast<double>(Elapsed()) * 1000.0 / static_cast<double>(m_frequency);
}

}  // namespace System
}  // namespace Orchid
