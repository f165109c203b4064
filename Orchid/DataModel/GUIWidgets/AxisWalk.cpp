#include "Orchid/DataModel/GUIWidgets/AxisWalk.h"

#include <climits>
#include <cmath>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Beyond 2^52 steps from the origin, k + 1 and the step are lost in the rounding of k x step.
constexpr double kMaxSteps = 4503599627370496.0;
// An estimate of k is off by a step or two at most; a walk that needs more corrections moves one
// k at a time instead (the callers' budgets bound it).
constexpr int kMaxCorrections = 64;

}  // namespace

CAxisWalk::CAxisWalk(double origin, double step, int length, int direction)
    : m_origin(origin), m_step(step), m_length(length), m_direction(direction < 0 ? -1.0 : 1.0), m_k(1.0),
      m_placeable(std::isfinite(origin) && std::isfinite(step) && step > 0.0 && std::fabs(origin) / step < kMaxSteps),
      m_beyond(false)
{
}

int CAxisWalk::GetPixel() const
{
  if (m_beyond)
    return m_direction > 0.0 ? INT_MAX : INT_MIN;
  return PixelAt(m_k);
}

void CAxisWalk::StartAt(double position)
{
  m_beyond = false;
  m_k = 1.0;
  if (!m_placeable || std::isnan(position))
    return;
  const double estimate = std::ceil(KAt(position));
  if (!(estimate > 1.0))
    return;
  m_k = estimate < kMaxSteps ? estimate : kMaxSteps;
  // At or beyond: (p - position) x direction >= 0.
  auto reached = [&](double k) { return (PositionAt(k) - position) * m_direction >= 0.0; };
  for (int i = 0; i < kMaxCorrections && m_k > 1.0 && reached(m_k - 1.0); ++i)
    m_k -= 1.0;
  for (int i = 0; i < kMaxCorrections && !reached(m_k); ++i)
    m_k += 1.0;
}

void CAxisWalk::NextPixel()
{
  if (m_beyond)
    return;
  const int pixel = PixelAt(m_k);
  if (!(m_length > 0.0) || (m_direction > 0.0 ? pixel == INT_MAX : pixel == INT_MIN)) {
    m_beyond = true;
    return;
  }
  // Where R(p x length) leaves the pixel (R truncates toward zero, so pixel 0 is 2 wide).
  double edge;
  if (m_direction > 0.0)
    edge = pixel >= 0 ? pixel + 0.5 : pixel - 0.5;
  else
    edge = pixel >= 1 ? pixel - 0.5 : pixel - 1.5;
  double k = std::floor(KAt(edge / m_length));
  if (!(k > m_k))
    k = m_k + 1.0;
  if (k > kMaxSteps)
    k = kMaxSteps;
  for (int i = 0; i < kMaxCorrections && k - 1.0 > m_k && PixelAt(k - 1.0) != pixel; ++i)
    k -= 1.0;
  for (int i = 0; i < kMaxCorrections && PixelAt(k) == pixel; ++i)
    k += 1.0;
  m_k = k;
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
