/*
 * Turns changes of input values within a block into per-sample orders, and windows them for single
 * channels. The owner's cycle is Setup once, then per block: write end values and raise their
 * flags, ComputeVariations, process, EndBlock. Orders are computed from the end flags, so a value
 * changed without its flag goes unnoticed. Order storage is reserved up front and only its count
 * moves during the cycle.
 */
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"

#include "Orchid/Audio/DSP/Filter.h"

#include <utility>

namespace Orchid {
namespace Audio {
namespace DSP {

namespace {

// An empty vector counts as all zero, and so does one holding -0.0.
bool IsAllZero(IConstValueVector<double> const& values)
{
  const std::int32_t n = values.GetCount();
  for (std::int32_t i = 0; i < n; ++i) {
    if (values.GetAt(i) != 0.0)
      return false;
  }
  return true;
}

// Reserves storage for orderCount order vectors of n values each, then leaves no order.
void ReserveOrders(COrderCollection& orders, std::int32_t orderCount, std::int32_t n)
{
  orders.GetStorage().SetSize(orderCount, false);
  for (std::int32_t k = 0; k < orderCount; ++k)
    orders.GetStorage()[k].SetSize(n, false);
  // Lowers the count without giving up storage, so later orders can reuse the vectors sized above.
  orders.GetStorage().SetSize(0, false);
}

}  // namespace

// The position of a vector is its order number, so a zero order below a non-zero one must stay:
// {0, 0}, {0.1, 0} keeps both, while {0.5, 0}, {0, 0} keeps one.
void TrimVariationOrders(COrderCollection& orders)
{
  std::int32_t kept = orders.GetCount();
  while (kept > 0 && IsAllZero(orders.GetStorage()[kept - 1]))
    --kept;
  orders.GetStorage().SetSize(kept, false);
}

CFilterPropertiesVariations::CFilterPropertiesVariations() : m_start(&m_a), m_end(&m_b) {}

void CFilterPropertiesVariations::Setup(IFilter const& filter)
{
  m_start->SetupFromFilter(filter);
  m_end->SetupFromFilter(filter);
  // Setup of the set raised all flags; left so, the first ComputeVariations would report every
  // input as changing.
  m_end->ClearAllDirty();
  for (int k = 0; k < kValueKindCount; ++k)
    ReserveOrders(m_orders[k], 2, GetInputCount(filter, k));
}

void CFilterPropertiesVariations::SetOrderCount(std::int32_t kind, std::int32_t count)
{
  m_orders[kind].GetStorage().SetSize(count, false);
}

// Parameters get their slope: from 1.0 to 3.0 over 4 samples gives 0.5 per sample. The other kinds
// have no numeric difference, so a changed entry gets the factor itself, here 0.25, which adds up
// to 1 over the block.
void CFilterPropertiesVariations::ComputeVariations(std::int32_t n)
{
  // A block of 0 samples gives factor 0 instead of a division by zero; raised flags then still
  // produce an order, filled with zeros.
  const double factor = n != 0 ? 1.0 / n : 0.0;
  for (int k = 0; k < kValueKindCount; ++k) {
    IConstVector<IDirty> const& flags = m_end->GetDirtyFlags(k);
    const std::int32_t count = flags.GetCount();
    COrderCollection& orders = m_orders[k];
    orders.GetStorage().SetSize(1, false);
    CDynamicParamsValues& order1 = orders.GetStorage()[0];
    order1.SetSize(count, false);
    bool any = false;
    for (std::int32_t i = 0; i < count; ++i) {
      const bool dirty = flags.GetAt(i)->IsDirty();
      any = any || dirty;
      double value = 0.0;
      if (dirty) {
        value = k == kParamsKind ? (m_end->GetParamsValues().GetAt(i) - m_start->GetParamsValues().GetAt(i)) * factor
                                 : factor;
      }
      order1.SetAt(i, value);
    }
    // Decided by flags, not values: a raised flag with equal start and end values keeps an order
    // of zeros.
    if (!any)
      orders.GetStorage().SetSize(0, false);
  }
}

// Changed values are copied into the old start set first, because it becomes the new end set. With
// start 1 and end 3, both sets hold 3 afterwards; without the copy the new end would fall back to
// 1.
void CFilterPropertiesVariations::EndBlock()
{
  for (int k = 0; k < kValueKindCount; ++k) {
    IConstVector<IDirty> const& flags = m_end->GetDirtyFlags(k);
    const std::int32_t count = m_start->GetDirtyFlags(k).GetCount();
    for (std::int32_t i = 0; i < count && i < flags.GetCount(); ++i) {
      if (flags.GetAt(i)->IsDirty())
        m_start->CopyValue(*m_end, k, i);
    }
  }
  // Only the pointers trade places, so a reference obtained earlier from GetStart or GetEnd now
  // names the set in the other role.
  std::swap(m_start, m_end);
  m_start->ClearAllDirty();
  m_end->ClearAllDirty();
  for (int k = 0; k < kValueKindCount; ++k)
    m_orders[k].GetStorage().SetSize(0, false);
}

// Binds to the start and end sets the source names at this moment. After the source swaps them in
// EndBlock, this must be called again, or the two windows have their roles reversed.
void CFilterPropertiesVariationsAdapter::SetSource(IConstFilterPropertiesVariations const& source)
{
  m_source = &source;
  m_start.SetSource(source.GetStartProperties());
  m_end.SetSource(source.GetEndProperties());
  for (int k = 0; k < kValueKindCount; ++k)
    SetRange(k, 0, -1);
}

void CFilterPropertiesVariationsAdapter::SetRange(std::int32_t kind, std::int32_t start, std::int32_t count)
{
  m_start.SetRange(kind, start, count);
  m_end.SetRange(kind, start, count);
  COrderAdapters& adapters = m_orders[kind];
  if (m_source == nullptr) {
    adapters.GetStorage().SetSize(0, false);
    return;
  }
  COrderVectors const& orders = m_source->GetVariations(kind);
  const std::int32_t orderCount = orders.GetCount();
  // The order count is taken over here; orders the source gains or drops later show only after
  // another SetRange.
  adapters.GetStorage().SetSize(orderCount, false);
  for (std::int32_t k = 0; k < orderCount; ++k)
    adapters.GetStorage()[k].SetSource(orders.GetAt(k), start, count);
  if (start == 0 && count == -1)
    return;
  std::int32_t kept = orderCount;
  // A channel whose inputs stand still reports no variation even if others move: order 1 of {0, 0,
  // 0.5, 0} seen through start 0, count 2 is all zero and is dropped.
  while (kept > 0 && IsAllZero(adapters.GetStorage()[kept - 1]))
    --kept;
  adapters.GetStorage().SetSize(kept, false);
}

void CFilterPropertiesVariationsAdapter::SelectChannel(IFilter const& filter, std::int32_t channel)
{
  for (int k = 0; k < kValueKindCount; ++k) {
    const std::int32_t n = GetInputCount(filter, k);
    SetRange(k, channel * n, n);
  }
}

// Grows the storage and then restores the count, so the visible orders do not change. A request
// below the current count has no effect.
void CFilterPropertiesVariationsAdapter::PreallocateOrders(std::int32_t orderCount)
{
  for (int k = 0; k < kValueKindCount; ++k) {
    const std::int32_t current = m_orders[k].GetCount();
    m_orders[k].GetStorage().SetSize(orderCount > current ? orderCount : current, false);
    m_orders[k].GetStorage().SetSize(current, false);
  }
}

CTempFilterPropertiesVariations::CTempFilterPropertiesVariations(CTempFilterPropertiesVariations const& other)
    : IConstFilterPropertiesVariations(), m_start(other.m_start), m_end(other.m_end)
{
  for (int k = 0; k < kValueKindCount; ++k)
    m_orders[k] = other.m_orders[k];
}

void CTempFilterPropertiesVariations::Presize(IFilter const& filter, std::int32_t orderCount)
{
  m_start.SetupFromFilter(filter);
  m_end.SetupFromFilter(filter);
  // A negative order count is treated as 0. Unlike the owning Setup, the flags of both sets stay
  // raised here.
  for (int k = 0; k < kValueKindCount; ++k)
    ReserveOrders(m_orders[k], orderCount > 0 ? orderCount : 0, GetInputCount(filter, k));
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
