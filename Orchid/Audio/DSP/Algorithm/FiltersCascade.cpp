/*
 * Runs samples through a chain of second-order sections and, for odd orders, a closing first-order
 * stage, and designs Butterworth low-pass and matching all-pass coefficients for it. An order
 * splits into order / 2 sections plus the odd stage, limited by the sections allocated beforehand.
 * SetOrder changes only the structure and the pole step, so a design call has to follow it. The
 * feedback coefficients are stored with their sign already turned, which is why processing adds
 * every term.
 */
#include "Orchid/Audio/DSP/Algorithm/FiltersCascade.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

namespace {

constexpr double kPi = 3.14159265358979323846;

// pi / N; an order of 0 (or below) gives infinity.
double PoleStep(std::int32_t order)
{
  // Infinity ranks order 0 below every other order in SetOrder's comparison; no section is active
  // then, so no design uses the value.
  return order > 0 ? kPi / double(order) : std::numeric_limits<double>::infinity();
}

}  // namespace

template <class T>
TFiltersCascade<T>::TFiltersCascade(std::int32_t order)
    : m_odd(order > 0 && (order % 2) != 0), m_activeSections(order > 0 ? order / 2 : 0),
      m_sections(std::size_t(order > 0 ? order / 2 : 0)), m_poleStep(PoleStep(order))
{
}

template <class T>
void TFiltersCascade<T>::SetMaxSections(std::int32_t count)
{
  m_sections.resize(std::size_t(std::max(count, 0)));
  // Shrinking also lowers the active count, which must never exceed the storage. Growing leaves it
  // alone until the next SetOrder.
  m_activeSections = std::min(m_activeSections, GetMaxSections());
}

template <class T>
void TFiltersCascade<T>::SetOrder(std::int32_t order)
{
  if (order < 0)
    order = 0;
  const double newStep = PoleStep(order);
  // A smaller step means a higher order: going from 4 to 5 takes pi/4 to pi/5.
  const bool increased = m_poleStep > newStep;
  m_poleStep = newStep;

  const std::int32_t active = std::max(0, std::min(GetMaxSections(), order / 2));
  if (active != m_activeSections) {
    // Sections coming back into use would otherwise replay history from before they were switched
    // off.
    for (std::int32_t k = m_activeSections; k < active; ++k)
      m_sections[std::size_t(k)].ClearState();
    m_activeSections = active;
  }

  const bool odd = (order % 2) != 0;
  if (odd != m_odd) {
    m_odd = odd;
    // A stage reached by lowering the order (4 to 3) keeps the state it had when last used.
    if (odd && increased)
      m_firstOrder.ClearState();
  }
}

template <class T>
void TFiltersCascade<T>::ResetState()
{
  // Inactive sections can be skipped because SetOrder clears them when it activates them.
  for (std::int32_t k = 0; k < m_activeSections; ++k)
    m_sections[std::size_t(k)].ClearState();
  m_firstOrder.ClearState();
}

template <class T>
T TFiltersCascade<T>::ProcessSample(T x)
{
  // The signal stays in double between stages, and only the final output is rounded to T.
  double v = double(x);
  CCascadeSection* section = m_sections.data();
  for (std::int32_t k = 0; k < m_activeSections; ++k, ++section) {
    const double y = FlushTinyDouble(section->b0 * v + section->b1 * section->x1 + section->b2 * section->x2 +
                                     section->a1 * section->y1 + section->a2 * section->y2);
    // The older value has to move first, or x2 would receive the new input; the same holds for y2.
    section->x2 = section->x1;
    section->x1 = v;
    section->y2 = section->y1;
    section->y1 = y;
    v = y;
  }
  if (m_odd) {
    const double y =
        FlushTinyDouble(m_firstOrder.b0 * v + m_firstOrder.b1 * m_firstOrder.x1 + m_firstOrder.a1 * m_firstOrder.y1);
    m_firstOrder.x1 = v;
    m_firstOrder.y1 = y;
    v = y;
  }
  return FlushDenormalFloat(T(v));
}

template <class T>
void TFiltersCascade<T>::CopyCoefficients(TFiltersCascade const& source)
{
  // Only coefficients are copied, so each cascade keeps its own signal history. Sections beyond
  // the shorter active count keep their old coefficients.
  const std::int32_t count = std::min(source.m_activeSections, m_activeSections);
  for (std::int32_t k = 0; k < count; ++k) {
    CCascadeSection& to = m_sections[std::size_t(k)];
    CCascadeSection const& from = source.m_sections[std::size_t(k)];
    to.b0 = from.b0;
    to.b1 = from.b1;
    to.b2 = from.b2;
    to.a1 = from.a1;
    to.a2 = from.a2;
  }
  if (m_odd) {
    m_firstOrder.b0 = source.m_firstOrder.b0;
    m_firstOrder.b1 = source.m_firstOrder.b1;
    m_firstOrder.a1 = source.m_firstOrder.a1;
  }
}

template <class T>
void TButterworthFilter<T>::DesignLowPassAndAllPass(double w, TButterworthFilter& allPass)
{
  const double s = std::sin(w);
  const double c = std::cos(w);
  const std::int32_t partnerSections = allPass.GetMaxSections();
  for (std::int32_t k = 0; k < this->m_activeSections; ++k) {
    // alpha = s / (2 Q_k) for Butterworth pole pair k.
    const double alpha = s * std::sin((k + 0.5) * this->m_poleStep);
    // Division by a0 = 1 + alpha. For order 4 the two sines are 0.383 and 0.924, that is Q = 1.307
    // and 0.541.
    const double norm = 1.0 / (1.0 + alpha);
    CCascadeSection& lp = this->m_sections[std::size_t(k)];
    // With order 2 and w = pi/2, alpha is 0.707 and norm 0.586, giving b1 = 0.586, b0 = b2 =
    // 0.293, a1 = 0 and a2 = -0.172; the gain at zero frequency is 1.
    lp.b1 = (1.0 - c) * norm;
    lp.b0 = 0.5 * lp.b1;
    lp.b2 = lp.b0;
    lp.a1 = 2.0 * c * norm;
    lp.a2 = (alpha - 1.0) * norm;
    // The partner may have fewer sections allocated, and the excess ones are then designed for the
    // low-pass alone.
    if (k < partnerSections) {
      CCascadeSection& ap = allPass.GetSection(k);
      // Same poles as the low-pass with the denominator coefficients in reverse order, which gives
      // unit gain at every frequency; b2 works out to 1.
      ap.b0 = (1.0 - alpha) * norm;
      ap.b1 = -2.0 * c * norm;
      ap.b2 = (1.0 + alpha) * norm;
      ap.a1 = lp.a1;
      ap.a2 = lp.a2;
    }
  }
  if (this->m_odd) {
    // From the bilinear transform with tan(w/2) = s / (1 + c). At w = pi/2, k is 0.5, so b0 = b1 =
    // 0.5 and a1 = 0. w must stay below pi, where the denominator reaches 0.
    const double k = 1.0 / (c + s + 1.0);
    this->m_firstOrder.b0 = k * s;
    this->m_firstOrder.b1 = k * s;
    this->m_firstOrder.a1 = (c - s + 1.0) * k;
    CCascadeFirstOrderStage& ap = allPass.GetFirstOrderStage();
    ap.b0 = (s - (c + 1.0)) * k;
    ap.b1 = 1.0;
    ap.a1 = -ap.b0;
  }
}

template <class T>
void TButterworthFilter<T>::DesignAllPass(double w)
{
  const double s = std::sin(w);
  const double c = std::cos(w);
  for (std::int32_t k = 0; k < this->m_activeSections; ++k) {
    const double alpha = s * std::sin((k + 0.5) * this->m_poleStep);
    const double norm = 1.0 / (1.0 + alpha);
    CCascadeSection& ap = this->m_sections[std::size_t(k)];
    ap.b0 = (1.0 - alpha) * norm;
    ap.b1 = c * -2.0 * norm;
    ap.b2 = (1.0 + alpha) * norm;
    // Yields the same coefficients as the partner in DesignLowPassAndAllPass, so an all-pass
    // designed separately at the same w and order still matches that low-pass.
    ap.a1 = -ap.b1;
    ap.a2 = -ap.b0;
  }
  if (this->m_odd) {
    CCascadeFirstOrderStage& ap = this->m_firstOrder;
    ap.b0 = (s - (c + 1.0)) / (c + s + 1.0);
    ap.b1 = 1.0;
    ap.a1 = -ap.b0;
  }
}

template class TFiltersCascade<float>;
template class TButterworthFilter<float>;

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
