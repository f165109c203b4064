// A one-signal recursive filter: second-order sections in series, then an optional first-order
// stage; double-precision arithmetic with float input and output.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

// Feedback coefficients are stored negated: y = b0 x + b1 x1 + b2 x2 + a1 y1 + a2 y2.
struct CCascadeSection
{
  double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

  void ClearState() { x1 = x2 = y1 = y2 = 0.0; }
};

// y = b0 x + b1 x1 + a1 y1.
struct CCascadeFirstOrderStage
{
  double b0 = 0.0, b1 = 0.0, a1 = 0.0;
  double x1 = 0.0, y1 = 0.0;

  void ClearState() { x1 = y1 = 0.0; }
};

// Values whose biased double exponent is 0 or 1 (|v| < 2^-1021, denormals included) become 0, so
// that decaying recursions never reach denormal arithmetic.
inline double FlushTinyDouble(double v)
{
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return ((bits >> 52) & 0x7ff) <= 1 ? 0.0 : v;
}

// Zero and float denormals become 0.
inline float FlushDenormalFloat(float v)
{
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return ((bits >> 23) & 0xff) == 0 ? 0.0f : v;
}

template <class T>
class TFiltersCascade
{
public:
  // N / 2 sections, all active; the first-order stage in use when N is odd; all zeroed.
  explicit TFiltersCascade(std::int32_t order = 0);
  virtual ~TFiltersCascade() = default;
  TFiltersCascade(TFiltersCascade const&) = default;
  TFiltersCascade& operator=(TFiltersCascade const&) = default;

  // Resizes the section array (kept sections keep their values, new ones are zeroed); the
  // active count is left for SetOrder. Allocates: not for the audio thread.
  void SetMaxSections(std::int32_t count);
  // Activates min(maxSections, N / 2) sections and the first-order stage for odd N; sections
  // coming into use start silent, and so does the first-order stage when the order grew.
  // Coefficients are not recomputed.
  void SetOrder(std::int32_t order);
  // Silences the active sections and the first-order stage.
  void ResetState();
  T ProcessSample(T x);
  // Coefficients of the sections active in both, and of the first-order stage when this one
  // uses it; state is kept.
  void CopyCoefficients(TFiltersCascade const& source);

  bool IsOdd() const { return m_odd; }
  std::int32_t GetMaxSections() const { return std::int32_t(m_sections.size()); }
  std::int32_t GetActiveSections() const { return m_activeSections; }
  CCascadeSection const& GetSection(std::int32_t index) const { return m_sections[std::size_t(index)]; }
  CCascadeSection& GetSection(std::int32_t index) { return m_sections[std::size_t(index)]; }
  CCascadeFirstOrderStage const& GetFirstOrderStage() const { return m_firstOrder; }
  CCascadeFirstOrderStage& GetFirstOrderStage() { return m_firstOrder; }

protected:
  bool m_odd;
  std::int32_t m_activeSections;
  std::vector<CCascadeSection> m_sections;
  CCascadeFirstOrderStage m_firstOrder;
  // pi / the order last set (infinite for order 0).
  double m_poleStep;
};

// A cascade designed as a Butterworth low-pass of its order, or as the all-pass with the same
// poles; the two form a Linkwitz-Riley pair: allPass - lowPass(lowPass(x)) is the matching
// high band, and the bands sum to the all-pass.
template <class T>
class TButterworthFilter : public TFiltersCascade<T>
{
public:
  explicit TButterworthFilter(std::int32_t order = 0) : TFiltersCascade<T>(order) {}

  // w in radians per sample (2 pi f / sample rate). The partner has the same order and
  // receives the all-pass.
  void DesignLowPassAndAllPass(double w, TButterworthFilter& allPass);
  void DesignAllPass(double w);
};

extern template class TFiltersCascade<float>;
extern template class TButterworthFilter<float>;

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
