// Property sets: a filter's input values of the five kinds with one dirty flag per value, the
// owning set, the non-owning set composites hand to their parts, and a window on another set.
#pragma once

#include "Orchid/Audio/DSP/DSPTypes.h"
#include "Orchid/Audio/DSP/ParamsValues.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

class IFilter;

class IConstFilterProperties
{
public:
  virtual IConstValueVector<double> const& GetParamsValues() const = 0;
  virtual IConstValueVector<char const*> const& GetStringsValues() const = 0;
  virtual IConstValueVector<IFunction const&> const& GetCurves() const = 0;
  virtual IConstValueVector<IBinaryFunction const&> const& GetSurfaces() const = 0;
  virtual IConstValueVector<IDynamicPropertyValue const&> const& GetCustomPropertiesValues() const = 0;
  virtual IConstVector<IDirty> const& GetDirtyFlags(std::int32_t kind) const = 0;
  virtual ~IConstFilterProperties() = default;
};

class IFilterProperties : public virtual IConstFilterProperties
{
public:
  using IConstFilterProperties::GetCurves;
  using IConstFilterProperties::GetCustomPropertiesValues;
  using IConstFilterProperties::GetDirtyFlags;
  using IConstFilterProperties::GetParamsValues;
  using IConstFilterProperties::GetStringsValues;
  using IConstFilterProperties::GetSurfaces;

  virtual IValueVector<double>& GetParamsValues() = 0;
  virtual IValueVector<char const*>& GetStringsValues() = 0;
  virtual IValueVector<IFunction const&>& GetCurves() = 0;
  virtual IValueVector<IBinaryFunction const&>& GetSurfaces() = 0;
  virtual IValueVector<IDynamicPropertyValue const&>& GetCustomPropertiesValues() = 0;
  virtual IVector<IDirty>& GetDirtyFlags(std::int32_t kind) = 0;
};

// True when at least one parameter flag is raised.
bool AreParamsDirty(IConstFilterProperties const& properties);

// The owning set: texts are copies, function objects and custom values are clones.
class CFilterProperties : public IFilterProperties
{
public:
  CFilterProperties();
  CFilterProperties(CFilterProperties const&) = delete;
  CFilterProperties& operator=(CFilterProperties const&) = delete;
  ~CFilterProperties() override;

  IConstValueVector<double> const& GetParamsValues() const override { return m_params; }
  IConstValueVector<char const*> const& GetStringsValues() const override { return m_strings; }
  IConstValueVector<IFunction const&> const& GetCurves() const override { return m_curves; }
  IConstValueVector<IBinaryFunction const&> const& GetSurfaces() const override { return m_surfaces; }
  IConstValueVector<IDynamicPropertyValue const&> const& GetCustomPropertiesValues() const override
  {
    return m_customProperties;
  }
  IConstVector<IDirty> const& GetDirtyFlags(std::int32_t kind) const override;

  IValueVector<double>& GetParamsValues() override { return m_params; }
  IValueVector<char const*>& GetStringsValues() override { return m_strings; }
  IValueVector<IFunction const&>& GetCurves() override { return m_curves; }
  IValueVector<IBinaryFunction const&>& GetSurfaces() override { return m_surfaces; }
  IValueVector<IDynamicPropertyValue const&>& GetCustomPropertiesValues() override { return m_customProperties; }
  IVector<IDirty>& GetDirtyFlags(std::int32_t kind) override;

  // Sizes every kind from the filter's input descriptions (storage is never shrunk), stores
  // each description's default and raises every flag.
  void SetupFromFilter(IFilter const& filter);
  void ClearAllDirty();
  void SetDirty(std::int32_t kind, std::int32_t index);
  bool IsDirty(std::int32_t kind, std::int32_t index) const;
  // Takes the other set's value at index of that kind (clones for objects).
  void CopyValue(IConstFilterProperties const& source, std::int32_t kind, std::int32_t index);

  CDynamicParamsValues& GetParams() { return m_params; }

private:
  CDynamicParamsValues m_params;
  CDynamicStringsValues m_strings;
  Containers::TOwnedPointersValueVector<IFunction> m_curves;
  Containers::TOwnedPointersValueVector<IBinaryFunction> m_surfaces;
  Containers::TOwnedPointersValueVector<IDynamicPropertyValue> m_customProperties;
  CDirtyFlags m_flags[kValueKindCount];
};

using CConstDirtyFlags = TDynamicCollection<CDirty, IDirty, IConstVector<IDirty>>;

// The non-owning set: texts and objects are pointers to values owned elsewhere.
class CTempFilterProperties : public IConstFilterProperties
{
public:
  CTempFilterProperties();
  CTempFilterProperties(CTempFilterProperties const& other);
  CTempFilterProperties& operator=(CTempFilterProperties const&) = delete;

  IConstValueVector<double> const& GetParamsValues() const override { return m_params; }
  IConstValueVector<char const*> const& GetStringsValues() const override { return m_strings; }
  IConstValueVector<IFunction const&> const& GetCurves() const override { return m_curves; }
  IConstValueVector<IBinaryFunction const&> const& GetSurfaces() const override { return m_surfaces; }
  IConstValueVector<IDynamicPropertyValue const&> const& GetCustomPropertiesValues() const override
  {
    return m_customProperties;
  }
  IConstVector<IDirty> const& GetDirtyFlags(std::int32_t kind) const override;

  void SetupFromFilter(IFilter const& filter);
  CDynamicParamsValues& GetParams() { return m_params; }
  // Sizes the parameters and their flags without shrinking storage.
  void SetParamCount(std::int32_t count);
  void SetDirty(std::int32_t kind, std::int32_t index, bool dirty);

private:
  CDynamicParamsValues m_params;
  Containers::TValueVector<char const*, char const*> m_strings;
  Containers::TPointersValueVector<IFunction const> m_curves;
  Containers::TPointersValueVector<IBinaryFunction const> m_surfaces;
  Containers::TPointersValueVector<IDynamicPropertyValue const> m_customProperties;
  CConstDirtyFlags m_flags[kValueKindCount];
};

// A window (start, count) per kind on another set; count -1 follows the source's whole count.
class CFilterPropertiesAdapter : public IConstFilterProperties
{
public:
  CFilterPropertiesAdapter();
  explicit CFilterPropertiesAdapter(IConstFilterProperties const& source);

  IConstValueVector<double> const& GetParamsValues() const override { return m_params; }
  IConstValueVector<char const*> const& GetStringsValues() const override { return m_strings; }
  IConstValueVector<IFunction const&> const& GetCurves() const override { return m_curves; }
  IConstValueVector<IBinaryFunction const&> const& GetSurfaces() const override { return m_surfaces; }
  IConstValueVector<IDynamicPropertyValue const&> const& GetCustomPropertiesValues() const override
  {
    return m_customProperties;
  }
  IConstVector<IDirty> const& GetDirtyFlags(std::int32_t kind) const override { return m_flags[kind]; }

  // Binds every kind to the whole of the source.
  void SetSource(IConstFilterProperties const& source);
  void SetRange(std::int32_t kind, std::int32_t start, std::int32_t count);
  // Channel c of a filter: start c * n, n entries, n the filter's description count of each kind.
  void SelectChannel(IFilter const& filter, std::int32_t channel);

private:
  Containers::TConstValueVectorAdapter<double> m_params;
  Containers::TConstValueVectorAdapter<char const*> m_strings;
  Containers::TConstValueVectorAdapter<IFunction const&> m_curves;
  Containers::TConstValueVectorAdapter<IBinaryFunction const&> m_surfaces;
  Containers::TConstValueVectorAdapter<IDynamicPropertyValue const&> m_customProperties;
  Containers::TConstVectorAdapter<IDirty> m_flags[kValueKindCount];
  IConstFilterProperties const* m_source = nullptr;
};

// Description count of one input kind of a filter.
std::int32_t GetInputCount(IFilter const& filter, std::int32_t kind);

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
