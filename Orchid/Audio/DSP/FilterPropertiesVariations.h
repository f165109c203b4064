// Variations: the input values at the start and at the end of a block and, per kind, the
// per-sample orders of change (order 1 = slope, order 2 = second-order term).
#pragma once

#include "Orchid/Audio/DSP/FilterProperties.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

using COrderVectors = IConstVector<IConstValueVector<double>>;

class IConstFilterPropertiesVariations
{
public:
  virtual IConstFilterProperties const& GetStartProperties() const = 0;
  virtual IConstFilterProperties const& GetEndProperties() const = 0;
  // One vector per order present, order 1 first; count 0 means no variation of that kind.
  virtual COrderVectors const& GetVariations(std::int32_t kind) const = 0;
  virtual ~IConstFilterPropertiesVariations() = default;
};

using COrderCollection = TDynamicCollection<CDynamicParamsValues, IConstValueVector<double>, COrderVectors>;

// Drops, from the highest order down, orders whose values are all 0 (or that are empty); stops
// at the first order holding anything else (NaN included).
void TrimVariationOrders(COrderCollection& orders);

// The owning variations of the plug-in core; start and end sets swap at every block end.
class CFilterPropertiesVariations : public IConstFilterPropertiesVariations
{
public:
  CFilterPropertiesVariations();
  CFilterPropertiesVariations(CFilterPropertiesVariations const&) = delete;
  CFilterPropertiesVariations& operator=(CFilterPropertiesVariations const&) = delete;

  IConstFilterProperties const& GetStartProperties() const override { return *m_start; }
  IConstFilterProperties const& GetEndProperties() const override { return *m_end; }
  COrderVectors const& GetVariations(std::int32_t kind) const override { return m_orders[kind]; }

  CFilterProperties& GetStart() { return *m_start; }
  CFilterProperties& GetEnd() { return *m_end; }
  COrderCollection& GetOrders(std::int32_t kind) { return m_orders[kind]; }

  // Defaults in both sets, end flags clear, two orders of storage reserved per kind, no orders.
  void Setup(IFilter const& filter);
  // Order 1 from the raised end flags over a block of n samples.
  void ComputeVariations(std::int32_t n);
  // Commits the end values, swaps the sets, clears every flag and order.
  void EndBlock();
  // Sets order count of a kind, within reserved storage where possible.
  void SetOrderCount(std::int32_t kind, std::int32_t count);

private:
  CFilterProperties m_a;
  CFilterProperties m_b;
  CFilterProperties* m_start;
  CFilterProperties* m_end;
  COrderCollection m_orders[kValueKindCount];
};

using COrderAdapter = Containers::TConstValueVectorAdapter<double>;
using COrderAdapters = TDynamicCollection<COrderAdapter, IConstValueVector<double>, COrderVectors>;

// A window on another variations object, the same window for values, flags and orders.
class CFilterPropertiesVariationsAdapter : public IConstFilterPropertiesVariations
{
public:
  CFilterPropertiesVariationsAdapter() = default;
  CFilterPropertiesVariationsAdapter(CFilterPropertiesVariationsAdapter const&) = delete;
  CFilterPropertiesVariationsAdapter& operator=(CFilterPropertiesVariationsAdapter const&) = delete;

  IConstFilterProperties const& GetStartProperties() const override { return m_start; }
  IConstFilterProperties const& GetEndProperties() const override { return m_end; }
  COrderVectors const& GetVariations(std::int32_t kind) const override { return m_orders[kind]; }

  void SetSource(IConstFilterPropertiesVariations const& source);
  // Windowed orders that are all zero are dropped from the top unless the window is the whole.
  void SetRange(std::int32_t kind, std::int32_t start, std::int32_t count);
  void SelectChannel(IFilter const& filter, std::int32_t channel);
  void PreallocateOrders(std::int32_t orderCount);

private:
  CFilterPropertiesAdapter m_start;
  CFilterPropertiesAdapter m_end;
  COrderAdapters m_orders[kValueKindCount];
  IConstFilterPropertiesVariations const* m_source = nullptr;
};

// Variations that a composite fills for one of its parts.
class CTempFilterPropertiesVariations : public IConstFilterPropertiesVariations
{
public:
  CTempFilterPropertiesVariations() = default;
  CTempFilterPropertiesVariations(CTempFilterPropertiesVariations const& other);
  CTempFilterPropertiesVariations& operator=(CTempFilterPropertiesVariations const&) = delete;

  IConstFilterProperties const& GetStartProperties() const override { return m_start; }
  IConstFilterProperties const& GetEndProperties() const override { return m_end; }
  COrderVectors const& GetVariations(std::int32_t kind) const override { return m_orders[kind]; }

  CTempFilterProperties& GetStart() { return m_start; }
  CTempFilterProperties& GetEnd() { return m_end; }
  COrderCollection& GetOrders(std::int32_t kind) { return m_orders[kind]; }

  // Defaults from the filter, order storage reserved for orderCount orders, no orders.
  void Presize(IFilter const& filter, std::int32_t orderCount);

private:
  CTempFilterProperties m_start;
  CTempFilterProperties m_end;
  COrderCollection m_orders[kValueKindCount];
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
