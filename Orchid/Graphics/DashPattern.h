// The dash patterns of the pen styles, in pixels of length, alternately drawn and skipped: the
// plain lines step through them pixel by pixel, the anti-aliased ones by length along the line.
#pragma once

#include <cmath>

namespace Orchid {
namespace Graphics {

class CDashPattern
{
public:
  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; any other style is solid.
  explicit CDashPattern(int style)
  {
    static const struct
    {
      int runs[6];
      int count;
    } kPatterns[] = {{{1}, 1}, {{18, 6}, 2}, {{3, 3}, 2}, {{9, 6, 3, 6}, 4}, {{9, 3, 3, 3, 3, 3}, 6}};
    auto const& pattern = kPatterns[style >= 1 && style <= 4 ? style : 0];
    m_count = pattern.count;
    for (int k = 0; k < m_count; ++k) {
      m_runs[k] = pattern.runs[k];
      m_cycle += pattern.runs[k];
      if (k % 2 == 0)
        m_drawnPerCycle += pattern.runs[k];
    }
  }

  bool IsSolid() const { return m_count == 1; }

  // Whether the pixel distance pixels along a plain line is drawn.
  bool IsDrawnAt(long long distance) const
  {
    long long at = distance % m_cycle;
    for (int k = 0; k < m_count; ++k) {
      if (at < m_runs[k])
        return k % 2 == 0;
      at -= m_runs[k];
    }
    return true;
  }

  // The part of the length from s0 to s1 (s0 <= s1) that is drawn, 0 to 1.
  float DrawnFraction(double s0, double s1) const
  {
    if (IsSolid())
      return 1.0f;
    const double length = s1 - s0;
    if (!(length > 1e-9))
      return IsDrawnAt(static_cast<long long>(std::floor(s0 > 0.0 ? s0 : 0.0))) ? 1.0f : 0.0f;
    const double drawn = length > m_cycle ? DrawnBefore(s1) - DrawnBefore(s0) : DrawnWithin(s0, length);
    const double fraction = drawn / length;
    return static_cast<float>(fraction < 0.0 ? 0.0 : (fraction > 1.0 ? 1.0 : fraction));
  }

private:
  // The drawn length from s0 over length (at most a cycle), run by run from the one holding s0.
  double DrawnWithin(double s0, double length) const
  {
    double at = s0 > 0.0 ? s0 - std::floor(s0 / m_cycle) * m_cycle : 0.0;
    int k = 0;
    while (k < m_count - 1 && at >= m_runs[k])
      at -= m_runs[k++];
    double drawn = 0.0;
    for (int steps = 0; length > 0.0 && steps <= m_count; ++steps) {
      const double room = m_runs[k] - at, take = room < length ? room : length;
      if (k % 2 == 0 && take > 0.0)
        drawn += take;
      length -= take;
      at = 0.0;
      k = k + 1 < m_count ? k + 1 : 0;
    }
    return drawn;
  }

  // The drawn length from 0 to s.
  double DrawnBefore(double s) const
  {
    if (!(s > 0.0))
      return 0.0;
    const double cycles = std::floor(s / m_cycle);
    double at = s - cycles * m_cycle, drawn = cycles * m_drawnPerCycle;
    for (int k = 0; k < m_count && at > 0.0; ++k) {
      const double run = at < m_runs[k] ? at : m_runs[k];
      if (k % 2 == 0)
        drawn += run;
      at -= run;
    }
    return drawn;
  }

  int m_runs[6] = {};
  int m_count = 1;
  int m_cycle = 0;
  int m_drawnPerCycle = 0;
};

}  // namespace Graphics
}  // namespace Orchid
