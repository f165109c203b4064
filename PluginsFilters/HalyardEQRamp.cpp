// The one-channel equaliser's ramped road: its stages' ramps planned a chunk at a time, alone or
// beside a second equaliser in the other lane of one plan.
#include "PluginsFilters/HalyardEQ.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace PluginsFilters {

using namespace Orchid;
using namespace Orchid::Audio::DSP;

// Runs one stream through the stages in chunks: the ramps begin once, each chunk is planned and
// then run with that plan, and the ramps end once. Later chunks continue from the ramp state the
// earlier ones left, so they must go in order.
void CHalyardEQ::ProcessRampedStreams(Containers::IConstVector<IAudioStream> const& inputs,
                                      Containers::IVector<IAudioStream>& outputs, std::int32_t sampleCount,
                                      IConstFilterPropertiesVariations const& variations)
{
  // Noted before the streams are checked, so that a block without an input or output still marks
  // the parameters as changed.
  if (AreParamsDirty(variations.GetStartProperties()) || AreParamsDirty(variations.GetEndProperties()))
    m_paramsChanged = true;
  if (inputs.GetCount() < 1 || outputs.GetCount() < 1)
    return;

  const CRampOrders orders = BeginRamp(variations, sampleCount);
  // The chain points into the stages themselves, so one copy serves every chunk of the block.
  const Filters::CRampedChain chain = GetRampedChain();
  IAudioStream const& input = *inputs.GetAt(0);
  IAudioStream& output = *outputs.GetAt(0);
  // Each chunk is planned whole, a pass over its elements for each step of the formulas, then run.
  Filters::CRampPlan& plan = m_rampPlan;
  // The last chunk takes what remains: were the chunk 64 samples, a block of 150 would run as 64,
  // 64 and 22. The plan is overwritten each time, so it must be run before the next is made.
  for (std::int32_t first = 0; first < sampleCount; first += Filters::kRampChunk) {
    const std::int32_t count = std::min(Filters::kRampChunk, sampleCount - first);
    PlanRamp(orders, first, count, plan);
    // Offsets count elements, not samples: with a stride of 2, a chunk that starts at sample 64
    // starts at element 128.
    const Filters::CStridedSamples samples{input.GetConstData() + first * input.GetStride(), input.GetStride(),
                                           output.GetData() + first * output.GetStride(), output.GetStride()};
    Filters::RunRampedChain(chain, plan, samples, count);
  }
  EndRamp(orders, sampleCount);
}

// Opens a ramped block. The orders it returns belong to this block and have to be passed unchanged
// to the planning calls and to EndRamp.
CHalyardEQ::CRampOrders CHalyardEQ::BeginRamp(IConstFilterPropertiesVariations const& variations,
                                              std::int32_t sampleCount)
{
  // Each stage with the arithmetic of its own block loop; the stages then run side by side, so
  // that their recurrences and coefficient updates overlap instead of running one after another.
  if (AreParamsDirty(variations.GetStartProperties()) || AreParamsDirty(variations.GetEndProperties()))
    m_paramsChanged = true;
  for (int stage = kPreGainStage; stage <= kHighStage; ++stage)
    m_stageRamps[stage] = BuildStageVariations(static_cast<EStage>(stage), variations, sampleCount);
  CRampOrders orders;
  // An order is the number of rows that move from sample to sample; 0 means the stage stands still
  // for this block.
  orders.gain = m_preGain.BeginRamp(m_stageRamps[kPreGainStage]);
  orders.mid = m_midPeak.BeginRamp(m_stageRamps[kMidStage]);
  orders.low = m_lowShelf.BeginRamp(m_stageRamps[kLowStage]);
  orders.high = m_highShelf.BeginRamp(m_stageRamps[kHighStage]);
  // Comes last because it copies the rows, gain factors and omega ranges of stages whose ramps
  // have already begun.
  LoadRampLane(orders);
  return orders;
}

namespace {

#if defined(__GNUC__)
// Two doubles side by side; arithmetic on the type works lane by lane and a lane can be read with
// an index.
typedef double TDoubles2 __attribute__((vector_size(16)));
#endif

// Copying bytes asks no alignment of the target, and writes as many neighbouring elements as V has
// lanes.
template <class V>
void Store(double* target, V v)
{
  std::memcpy(target, &v, sizeof v);
}

template <class V>
V ClampOmega(V omega, Filters::TBandOmegaRange<V> const& range)
{
  return Filters::ClampBandOmega(omega, range);
}

#if defined(__GNUC__) && defined(__SSE2__)
// Nearly every omega lies inside its band's range: the selections only where a lane does not.
template <>
TDoubles2 ClampOmega(TDoubles2 omega, Filters::TBandOmegaRange<TDoubles2> const& range)
{
  // Omega is in radians per sample, so omega * rate / 2π is in hertz: 0.5 at a rate of 48000 is
  // about 3820 Hz.
  const TDoubles2 frequency = omega * range.rate * (1.0 / Filters::kTwoPi);
  // The second test is "not greater than zero" rather than "at most zero", so it also holds for a
  // NaN, which then goes through the full clamp instead of being passed on here.
  const __m128d outside = _mm_or_pd(_mm_cmpgt_pd(frequency, range.top), _mm_cmpngt_pd(omega, _mm_setzero_pd()));
  // A single lane outside is enough to send both through the full clamp.
  if (_mm_movemask_pd(outside) == 0)
    return omega;
  return Filters::ClampBandOmega(omega, range);
}
#endif

using CRampLane = CHalyardEQ::CRampLane;

// Lane l of the result from equaliser l's ramp, and back.
template <class V, class TValue>
V Pack(CRampLane* const* lanes, TValue&& value)
{
  // One lane for a double, two for TDoubles2; `lanes` must hold at least that many pointers.
  constexpr int kLanes = static_cast<int>(sizeof(V) / sizeof(double));
  double values[kLanes];
  for (int l = 0; l < kLanes; ++l)
    values[l] = value(*lanes[l]);
  V v;
  std::memcpy(&v, values, sizeof v);
  return v;
}

// The callable has to return a reference into the ramp, since its result is assigned to.
template <class V, class TValue>
void Unpack(V v, CRampLane* const* lanes, TValue&& value)
{
  constexpr int kLanes = static_cast<int>(sizeof(V) / sizeof(double));
  double values[kLanes];
  std::memcpy(values, &v, sizeof v);
  for (int l = 0; l < kLanes; ++l)
    value(*lanes[l]) = values[l];
}

// PlanRamp of each gain and PlanRampValues of each band of one equaliser per lane of V, from
// `lane` on, in one loop that follows `orders` orders.
template <int orders, class V>
void PlanRampLanes(CRampLane* const* lanes, std::int32_t lane, std::int32_t laneCount, std::int32_t count,
                   Filters::CRampPlan& plan)
{
  constexpr int kLanes = static_cast<int>(sizeof(V) / sizeof(double));
  // A band's columns have three rows, so at most order 2 can be followed there, while the gain has
  // four factors and can follow order 3.
  constexpr int kBandOrders = orders < 2 ? orders : 2;
  // The loop works on local copies; the equalisers' own ramps change only once the chunk is
  // planned.
  V add[3][CRampLane::kAddColumns];
  V multiply[3][CRampLane::kMultiplyColumns];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < CRampLane::kAddColumns; ++c)
      add[r][c] = Pack<V>(lanes, [&](CRampLane const& s) { return s.add[r][c]; });
    for (int c = 0; c < CRampLane::kMultiplyColumns; ++c)
      multiply[r][c] = Pack<V>(lanes, [&](CRampLane const& s) { return s.multiply[r][c]; });
  }
  Filters::TBandOmegaRange<V> ranges[3];
  for (int b = 0; b < 3; ++b) {
    ranges[b].rate = Pack<V>(lanes, [&](CRampLane const& s) { return s.ranges[b].rate; });
    ranges[b].top = Pack<V>(lanes, [&](CRampLane const& s) { return s.ranges[b].top; });
    ranges[b].topOmega = Pack<V>(lanes, [&](CRampLane const& s) { return s.ranges[b].topOmega; });
    ranges[b].lowestOmega = Pack<V>(lanes, [&](CRampLane const& s) { return s.ranges[b].lowestOmega; });
  }
  float gain[kLanes][4];
  for (int l = 0; l < kLanes; ++l)
    std::memcpy(gain[l], lanes[l]->gain, sizeof gain[l]);

  Filters::CRampBandValues& mid = plan.values[0];
  Filters::CRampBandValues& low = plan.values[1];
  Filters::CRampBandValues& high = plan.values[2];
  for (std::int32_t k = 0; k < count; ++k) {
    for (int l = 0; l < kLanes; ++l) {
      // The gain is stored before it advances, the band values after: sample k uses factor k, but
      // the band values reached after its step go to slot k + 1, as slot 0 holds the coefficients
      // the chunk starts from.
      plan.gain[lane + l][k] = gain[l][0];
      // From the highest row down, so that each row takes the next one already advanced. Factors
      // 1, 2, 3 at order 2 become 6, 6, 3; going upwards would give 2, 6, 3.
      for (int r = orders - 1; r >= 0; --r)
        gain[l][r] *= gain[l][r + 1];
    }
    // The same descending order. Added rows 1, 0.5, 0.25 at order 2 give 1.75, 0.75, 0.25 after
    // one sample and 2.75, 1.0, 0.25 after two.
    for (int r = kBandOrders - 1; r >= 0; --r) {
      for (int c = 0; c < CRampLane::kAddColumns; ++c)
        add[r][c] += add[r + 1][c];
      for (int c = 0; c < CRampLane::kMultiplyColumns; ++c)
        multiply[r][c] *= multiply[r + 1][c];
    }
    // Lanes are interleaved within a slot: for a pair starting at lane 0, sample 0 goes to
    // elements 2 and 3, sample 1 to 4 and 5.
    const std::int32_t e = (k + 1) * laneCount + lane;
    // Only the stored omega is clamped. The ramp itself goes on unclamped, so one that leaves the
    // range and returns comes back on its own course.
    Store(mid.omega + e, ClampOmega(add[0][0], ranges[0]));
    Store(mid.h + e, add[0][1]);
    Store(mid.amplitude + e, multiply[0][0]);
    Store(low.omega + e, ClampOmega(add[0][2], ranges[1]));
    Store(low.h + e, multiply[0][1]);
    Store(high.omega + e, ClampOmega(add[0][3], ranges[2]));
    Store(high.h + e, multiply[0][2]);
  }

  for (int l = 0; l < kLanes; ++l)
    std::memcpy(lanes[l]->gain, gain[l], sizeof gain[l]);
  // Row kBandOrders and those after it were only read, so they need no copying back. The next
  // chunk picks up from the rows written here.
  for (int r = 0; r < kBandOrders; ++r) {
    for (int c = 0; c < CRampLane::kAddColumns; ++c)
      Unpack(add[r][c], lanes, [&](CRampLane& s) -> double& { return s.add[r][c]; });
    for (int c = 0; c < CRampLane::kMultiplyColumns; ++c)
      Unpack(multiply[r][c], lanes, [&](CRampLane& s) -> double& { return s.multiply[r][c]; });
  }
}

// Turns the order into a template argument, so that the inner loops have fixed lengths. Order 3
// falls to the default.
template <class V>
void PlanRampLanes(std::int32_t orders, CRampLane* const* lanes, std::int32_t lane, std::int32_t laneCount,
                   std::int32_t count, Filters::CRampPlan& plan)
{
  switch (orders) {
  case 0: PlanRampLanes<0, V>(lanes, lane, laneCount, count, plan); break;
  case 1: PlanRampLanes<1, V>(lanes, lane, laneCount, count, plan); break;
  case 2: PlanRampLanes<2, V>(lanes, lane, laneCount, count, plan); break;
  default: PlanRampLanes<3, V>(lanes, lane, laneCount, count, plan); break;
  }
}

#if defined(__GNUC__)
// PlanRampLanes of one equaliser, its columns two by two in the lanes of SSE2 registers: omega
// of the peak and of the low shelf, omega of the high shelf and h of the peak, A of the peak and g
// of the low shelf, g of the high shelf beside a lane that stays 1.
template <int orders>
void PlanRampColumns(CRampLane& s, std::int32_t lane, std::int32_t laneCount, std::int32_t count,
                     Filters::CRampPlan& plan)
{
  constexpr int kBandOrders = orders < 2 ? orders : 2;
  TDoubles2 omegas[3];
  TDoubles2 highs[3];
  TDoubles2 factors[3];
  TDoubles2 highFactors[3];
  // All three rows are loaded whatever the order, since rows past a stage's own order already hold
  // increments without effect.
  for (int r = 0; r < 3; ++r) {
    omegas[r] = TDoubles2{s.add[r][0], s.add[r][2]};
    highs[r] = TDoubles2{s.add[r][3], s.add[r][1]};
    factors[r] = TDoubles2{s.multiply[r][0], s.multiply[r][1]};
    highFactors[r] = TDoubles2{s.multiply[r][2], 1.0};
  }
  // Lane 0 takes the peak's range and lane 1 the low shelf's, matching the omegas they are applied
  // to.
  Filters::TBandOmegaRange<double> const* b = s.ranges;
  // The high shelf's range in both lanes: what the second gives (from h) is not stored.
  const Filters::TBandOmegaRange<TDoubles2> range{TDoubles2{b[0].rate, b[1].rate}, TDoubles2{b[0].top, b[1].top},
                                                  TDoubles2{b[0].topOmega, b[1].topOmega},
                                                  TDoubles2{b[0].lowestOmega, b[1].lowestOmega}};
  // An h outside this range costs only the slower clamp, never a wrong value.
  const Filters::TBandOmegaRange<TDoubles2> highRange{TDoubles2{b[2].rate, b[2].rate}, TDoubles2{b[2].top, b[2].top},
                                                      TDoubles2{b[2].topOmega, b[2].topOmega},
                                                      TDoubles2{b[2].lowestOmega, b[2].lowestOmega}};
  float gain[4];
  std::memcpy(gain, s.gain, sizeof gain);

  Filters::CRampBandValues& mid = plan.values[0];
  Filters::CRampBandValues& low = plan.values[1];
  Filters::CRampBandValues& high = plan.values[2];
  for (std::int32_t k = 0; k < count; ++k) {
    plan.gain[lane][k] = gain[0];
    for (int r = orders - 1; r >= 0; --r)
      gain[r] *= gain[r + 1];
    // Descending for the same reason as in PlanRampLanes: each row needs its successor's new
    // value.
    for (int r = kBandOrders - 1; r >= 0; --r) {
      omegas[r] += omegas[r + 1];
      highs[r] += highs[r + 1];
      factors[r] *= factors[r + 1];
      highFactors[r] *= highFactors[r + 1];
    }
    const std::int32_t e = (k + 1) * laneCount + lane;
    const TDoubles2 clamped = ClampOmega(omegas[0], range);
    const TDoubles2 clampedHigh = ClampOmega(highs[0], highRange);
    mid.omega[e] = clamped[0];
    low.omega[e] = clamped[1];
    high.omega[e] = clampedHigh[0];
    // h is read from the unclamped pair, as the clamp applied to that lane belongs to the high
    // shelf's omega.
    mid.h[e] = highs[0][1];
    mid.amplitude[e] = factors[0][0];
    low.h[e] = factors[0][1];
    high.h[e] = highFactors[0][0];
  }

  std::memcpy(s.gain, gain, sizeof gain);
  // The columns return to the places they were loaded from; the filler lane of the high shelf's
  // factors is dropped.
  for (int r = 0; r < kBandOrders; ++r) {
    s.add[r][0] = omegas[r][0];
    s.add[r][1] = highs[r][1];
    s.add[r][2] = omegas[r][1];
    s.add[r][3] = highs[r][0];
    s.multiply[r][0] = factors[r][0];
    s.multiply[r][1] = factors[r][1];
    s.multiply[r][2] = highFactors[r][0];
  }
}

void PlanRampColumns(CRampLane& s, std::int32_t lane, std::int32_t laneCount, std::int32_t count,
                     Filters::CRampPlan& plan)
{
  switch (s.orders) {
  case 0: PlanRampColumns<0>(s, lane, laneCount, count, plan); break;
  case 1: PlanRampColumns<1>(s, lane, laneCount, count, plan); break;
  case 2: PlanRampColumns<2>(s, lane, laneCount, count, plan); break;
  default: PlanRampColumns<3>(s, lane, laneCount, count, plan); break;
  }
}
#endif

}  // namespace

// Gathers the stages' rows in one layout, so that a single loop can advance stages of different
// orders together.
void CHalyardEQ::LoadRampLane(CRampOrders const& orders)
{
  // Past its order a column takes the increment that leaves every value as it is: x + -0.0 and
  // x * 1.0 give x for every x an operation yields, signed zeros included.
  CRampLane& s = m_rampLane;
  // The references carry the array sizes: the peak's rows are omega, h and A, a shelf's omega and
  // g.
  double(&mid)[3][3] = m_midPeak.GetRampRows();
  double(&low)[3][2] = m_lowShelf.GetRampRows();
  double(&high)[3][2] = m_highShelf.GetRampRows();
  for (std::int32_t r = 0; r < 3; ++r) {
    // The row at the order itself is included, being the constant increment of the one before. At
    // order 1, rows 0 and 1 are the stage's and row 2 has no effect; at order 0 only the value
    // itself is taken.
    const bool midMoves = r <= orders.mid;
    const bool lowMoves = r <= orders.low;
    const bool highMoves = r <= orders.high;
    s.add[r][0] = midMoves ? mid[r][0] : -0.0;
    s.add[r][1] = midMoves ? mid[r][1] : -0.0;
    s.add[r][2] = lowMoves ? low[r][0] : -0.0;
    s.add[r][3] = highMoves ? high[r][0] : -0.0;
    s.multiply[r][0] = midMoves ? mid[r][2] : 1.0;
    s.multiply[r][1] = lowMoves ? low[r][1] : 1.0;
    s.multiply[r][2] = highMoves ? high[r][1] : 1.0;
  }
  s.ranges[0] = m_midPeak.GetBandOmegaRange();
  s.ranges[1] = m_lowShelf.GetBandOmegaRange();
  s.ranges[2] = m_highShelf.GetBandOmegaRange();
  float(&factors)[4] = m_preGain.GetRampFactors();
  for (std::int32_t r = 0; r < 4; ++r)
    s.gain[r] = r <= orders.gain ? factors[r] : 1.0f;
  // The loop follows the longest ramp; shorter ones pass through their neutral rows unchanged.
  s.orders = std::max({orders.gain, orders.mid, orders.low, orders.high});
}

// Hands the advanced rows back to the stages. The bound is below the order, not up to it as in
// loading: the row at the order never changed, and those past it may hold neutral fillers that are
// not the stage's own.
void CHalyardEQ::StoreRampLane(CRampOrders const& orders)
{
  // The rows below each stage's order are those that moved.
  CRampLane const& s = m_rampLane;
  double(&mid)[3][3] = m_midPeak.GetRampRows();
  double(&low)[3][2] = m_lowShelf.GetRampRows();
  double(&high)[3][2] = m_highShelf.GetRampRows();
  for (std::int32_t r = 0; r < orders.mid; ++r) {
    mid[r][0] = s.add[r][0];
    mid[r][1] = s.add[r][1];
    mid[r][2] = s.multiply[r][0];
  }
  for (std::int32_t r = 0; r < orders.low; ++r) {
    low[r][0] = s.add[r][2];
    low[r][1] = s.multiply[r][1];
  }
  for (std::int32_t r = 0; r < orders.high; ++r) {
    high[r][0] = s.add[r][3];
    high[r][1] = s.multiply[r][2];
  }
  float(&factors)[4] = m_preGain.GetRampFactors();
  for (std::int32_t r = 0; r < orders.gain; ++r)
    factors[r] = s.gain[r];
}

// Advances the ramps by `count` samples and writes their values to the plan. It reads and changes
// only each equaliser's m_rampLane, so LoadRampLane must have run, and calling it twice for one
// chunk would advance the ramps twice. At most kRampLanes equalisers fit.
void CHalyardEQ::PlanRampValues(CHalyardEQ* const* equalisers, std::int32_t equaliserCount, std::int32_t lane,
                                std::int32_t lanes, std::int32_t count, Filters::CRampPlan& plan)
{
  CRampLane* ramps[Filters::kRampLanes];
  std::int32_t followed = 0;
  for (std::int32_t l = 0; l < equaliserCount; ++l) {
    ramps[l] = &equalisers[l]->m_rampLane;
    // Equalisers of different orders share the greater one. With orders 1 and 2, the first one's
    // row 1 takes the neutral row 2 and keeps its value.
    followed = std::max(followed, ramps[l]->orders);
  }
#if defined(__GNUC__)
  // A pair puts one equaliser in each vector lane; a single one fills the vector lanes with its
  // own columns instead.
  if (equaliserCount == 2) {
    PlanRampLanes<TDoubles2>(followed, ramps, lane, lanes, count, plan);
    return;
  }
  if (equaliserCount == 1) {
    PlanRampColumns(*ramps[0], lane, lanes, count, plan);
    return;
  }
#endif
  // Without vector types each equaliser is planned alone, in its own lane of the shared plan.
  for (std::int32_t l = 0; l < equaliserCount; ++l)
    PlanRampLanes<double>(followed, ramps + l, lane + l, lanes, count, plan);
}

void CHalyardEQ::PlanRampLane(CRampOrders const& orders, std::int32_t count, std::int32_t lane, std::int32_t lanes,
                              Filters::CRampPlan& plan, Filters::CRampPlan const* previous, std::int32_t previousCount)
{
  CHalyardEQ* self = this;
  PlanRampValues(&self, 1, lane, lanes, count, plan);
  StartRampLane(orders, lane, lanes, plan, previous, previousCount);
}

void CHalyardEQ::StartRampLane(CRampOrders const& orders, std::int32_t lane, std::int32_t lanes,
                               Filters::CRampPlan& plan, Filters::CRampPlan const* previous, std::int32_t previousCount)
{
  // The stages' coefficients are still those from before the previous chunk when that one has not
  // run, so its last slot is taken instead: after 64 samples with two lanes, lane 1 ends at
  // element 64 * 2 + 1 = 129.
  if (previous != nullptr) {
    for (int s = 0; s < Filters::kEqualiserSections; ++s)
      plan.sections[s].Copy(lane, previous->sections[s], previousCount * lanes + lane);
  } else {
    m_midPeak.StartRampPlan(lane, lanes, plan.sections[0]);
    m_lowShelf.StartRampPlan(lane, lanes, plan.sections[1]);
    m_highShelf.StartRampPlan(lane, lanes, plan.sections[2]);
  }
  // Combined with what another lane has set, so one moving lane is enough to have the section
  // planned. The caller clears the flags before the first lane starts.
  plan.moving[0] = plan.moving[0] || orders.mid > 0;
  plan.moving[1] = plan.moving[1] || orders.low > 0;
  plan.moving[2] = plan.moving[2] || orders.high > 0;
}

// Has to follow PlanCoefficients, which fills every lane of a moving section and would overwrite
// what is held here. `first` is the chunk's position in the block.
void CHalyardEQ::HoldRampLane(CRampOrders const& orders, std::int32_t first, std::int32_t count, std::int32_t lane,
                              std::int32_t lanes, Filters::CRampPlan& plan) const
{
  m_midPeak.HoldRampPlan(first, count, orders.mid, lane, lanes, plan.sections[0]);
  m_lowShelf.HoldRampPlan(first, count, orders.low, lane, lanes, plan.sections[1]);
  m_highShelf.HoldRampPlan(first, count, orders.high, lane, lanes, plan.sections[2]);
}

namespace {

// The coefficients of every lane of the moving sections, from their band values.
void PlanCoefficients(std::int32_t lanes, std::int32_t count, Filters::CRampPlan& plan)
{
  // A section that moves in no lane skips the formulas altogether.
  if (plan.moving[0])
    Filters::PlanPeakCoefficients(plan.values[0], lanes, count, plan.sections[0]);
  // The flag selects the shelf: false for the low one, true for the high one.
  if (plan.moving[1])
    Filters::PlanShelfCoefficients(false, plan.values[1], lanes, count, plan.sections[1]);
  if (plan.moving[2])
    Filters::PlanShelfCoefficients(true, plan.values[2], lanes, count, plan.sections[2]);
}

}  // namespace

// Plans one equaliser in a plan of a single lane. Chunks must be asked for in order, as the ramp
// moves on with each call and is not sought from `first`.
void CHalyardEQ::PlanRamp(CRampOrders const& orders, std::int32_t first, std::int32_t count, Filters::CRampPlan& plan)
{
  for (bool& moving : plan.moving)
    moving = false;
  PlanRampLane(orders, count, 0, 1, plan);
  PlanCoefficients(1, count, plan);
  HoldRampLane(orders, first, count, 0, 1, plan);
}

// Both equalisers need a begun ramp and share `first` and `count`, so their blocks advance in
// step, while their orders may differ.
void CHalyardEQ::PlanRampPair(CHalyardEQ& firstEqualiser, CRampOrders const& firstOrders, CHalyardEQ& secondEqualiser,
                              CRampOrders const& secondOrders, std::int32_t first, std::int32_t count,
                              Filters::CRampPlan& plan)
{
  // The plan is reused between chunks and the lanes only ever set these flags, so a stale one
  // would remain.
  for (bool& moving : plan.moving)
    moving = false;
  CHalyardEQ* const equalisers[] = {&firstEqualiser, &secondEqualiser};
  PlanRampValues(equalisers, 2, 0, 2, count, plan);
  // Both lanes start before any coefficients are computed, as the flags must cover both. If only
  // the first one's peak moves, the peak section is computed for two lanes, and the second is then
  // held according to its own order of 0.
  firstEqualiser.StartRampLane(firstOrders, 0, 2, plan, nullptr, 0);
  secondEqualiser.StartRampLane(secondOrders, 1, 2, plan, nullptr, 0);
  PlanCoefficients(2, count, plan);
  firstEqualiser.HoldRampLane(firstOrders, first, count, 0, 2, plan);
  secondEqualiser.HoldRampLane(secondOrders, first, count, 1, 2, plan);
}

// The pointers are valid as long as this equaliser lives where it is; running the chain writes the
// histories through them.
Filters::CRampedChain CHalyardEQ::GetRampedChain()
{
  Filters::CRampedChain chain;
  // The same order as the plan's sections, peak, low shelf, high shelf: index s must mean the same
  // band in both.
  Filters::CBiquadFilter* sections[] = {&m_midPeak, &m_lowShelf, &m_highShelf};
  for (int s = 0; s < Filters::kEqualiserSections; ++s) {
    chain.coefficients[s] = &sections[s]->GetRampedCoefficients();
    chain.history[s] = &sections[s]->GetHistory(0);
  }
  return chain;
}

// Closes the block once all its chunks have run, with the orders BeginRamp gave. The advanced rows
// go back first, so that each stage ends its ramp from where the planning left it.
void CHalyardEQ::EndRamp(CRampOrders const& orders, std::int32_t sampleCount)
{
  StoreRampLane(orders);
  m_preGain.EndRamp(m_stageRamps[kPreGainStage]);
  m_midPeak.EndRamp(m_stageRamps[kMidStage], orders.mid, sampleCount);
  m_lowShelf.EndRamp(m_stageRamps[kLowStage], orders.low, sampleCount);
  m_highShelf.EndRamp(m_stageRamps[kHighStage], orders.high, sampleCount);
  // Last, because it judges the block by the newest output in the high shelf's history.
  RestartNonFiniteSections();
}

}  // namespace PluginsFilters
