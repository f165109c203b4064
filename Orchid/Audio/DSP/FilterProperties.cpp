/*
 * Stores a filter's input values by kind, with a flag array per kind in which flag i belongs to
 * value i. Both sets are filled from the filter's input descriptions, which give the counts and
 * the defaults; one set takes the values over, the other only points at them. The adapter holds no
 * values: it maps indices onto a source set, moving the values and flags of a kind together. Sets
 * must be sized before single entries are written, and a source must outlive its adapter.
 */
#include "Orchid/Audio/DSP/FilterProperties.h"

#include "Orchid/Audio/DSP/DescriptionCollections.h"
#include "Orchid/Audio/DSP/Filter.h"

namespace Orchid {
namespace Audio {
namespace DSP {

namespace {

// Writes each flag explicitly, because entries kept in storage from an earlier use may still hold
// their old state.
template <class TFlags>
void SizeFlags(TFlags& flags, std::int32_t count, bool raise)
{
  flags.GetStorage().SetSize(count, false);
  for (std::int32_t i = 0; i < count; ++i) {
    if (raise)
      flags.GetStorage()[i].SetDirty();
    else
      flags.GetStorage()[i].ClearDirty();
  }
}

}  // namespace

// An unknown kind counts as 0 inputs.
std::int32_t GetInputCount(IFilter const& filter, std::int32_t kind)
{
  switch (kind) {
  case kParamsKind: return filter.GetInputParamsInfo().GetCount();
  case kStringsKind: return filter.GetInputStringsInfo().GetCount();
  case kCurvesKind: return filter.GetInputCurvesInfo().GetCount();
  case kSurfacesKind: return filter.GetInputSurfacesInfo().GetCount();
  case kCustomPropertiesKind: return filter.GetInputCustomPropertiesInfo().GetCount();
  default: return 0;
  }
}

// Stops at the first raised flag; a set without parameters gives false.
bool AreParamsDirty(IConstFilterProperties const& properties)
{
  IConstVector<IDirty> const& flags = properties.GetDirtyFlags(kParamsKind);
  const std::int32_t count = flags.GetCount();
  for (std::int32_t i = 0; i < count; ++i) {
    if (flags.GetAt(i)->IsDirty())
      return true;
  }
  return false;
}

CFilterProperties::CFilterProperties() = default;

CFilterProperties::~CFilterProperties() = default;

// The kind indexes the array directly, so it must lie in 0 to kValueKindCount - 1.
IConstVector<IDirty> const& CFilterProperties::GetDirtyFlags(std::int32_t kind) const { return m_flags[kind]; }

IVector<IDirty>& CFilterProperties::GetDirtyFlags(std::int32_t kind) { return m_flags[kind]; }

// Each kind goes through the same three steps: size the values, store the defaults, then size and
// raise the flags. Values and flags of a kind thus always leave here with equal counts. Calling it
// again overwrites current values with defaults.
void CFilterProperties::SetupFromFilter(IFilter const& filter)
{
  IConstVector<IConstParamInfo> const& params = filter.GetInputParamsInfo();
  std::int32_t n = params.GetCount();
  m_params.SetSize(n, false);
  for (std::int32_t i = 0; i < n; ++i)
    m_params.SetAt(i, params.GetAt(i)->GetDefaultValue());
  SizeFlags(m_flags[kParamsKind], n, true);

  IConstVector<IConstStringInfo> const& strings = filter.GetInputStringsInfo();
  n = strings.GetCount();
  m_strings.SetSize(n, false);
  for (std::int32_t i = 0; i < n; ++i)
    m_strings.SetAt(i, strings.GetAt(i)->GetDefaultValue());
  SizeFlags(m_flags[kStringsKind], n, true);

  IConstVector<IConstCurveInfo> const& curves = filter.GetInputCurvesInfo();
  n = curves.GetCount();
  m_curves.SetCount(n);
  // The default is dereferenced, so each curve description must supply one; the same holds for
  // surfaces and custom properties below.
  for (std::int32_t i = 0; i < n; ++i)
    m_curves.SetAt(i, *curves.GetAt(i)->GetDefaultCurve());
  SizeFlags(m_flags[kCurvesKind], n, true);

  IConstVector<IConstSurfaceInfo> const& surfaces = filter.GetInputSurfacesInfo();
  n = surfaces.GetCount();
  m_surfaces.SetCount(n);
  for (std::int32_t i = 0; i < n; ++i)
    m_surfaces.SetAt(i, *surfaces.GetAt(i)->GetDefaultSurface());
  SizeFlags(m_flags[kSurfacesKind], n, true);

  IConstVector<IConstCustomPropertyInfo> const& custom = filter.GetInputCustomPropertiesInfo();
  n = custom.GetCount();
  m_customProperties.SetCount(n);
  for (std::int32_t i = 0; i < n; ++i)
    m_customProperties.SetAt(i, *custom.GetAt(i)->GetDefaultValue());
  SizeFlags(m_flags[kCustomPropertiesKind], n, true);
}

// Touches the flags only; the values stay as they are.
void CFilterProperties::ClearAllDirty()
{
  for (CDirtyFlags& flags : m_flags) {
    const std::int32_t n = flags.GetCount();
    for (std::int32_t i = 0; i < n; ++i)
      flags.GetStorage()[i].ClearDirty();
  }
}

// Does not change the value, so whoever writes a value raises its flag separately. The index must
// be below the count of that kind.
void CFilterProperties::SetDirty(std::int32_t kind, std::int32_t index)
{
  m_flags[kind].GetStorage()[index].SetDirty();
}

bool CFilterProperties::IsDirty(std::int32_t kind, std::int32_t index) const
{
  return m_flags[kind].GetStorage()[index].IsDirty();
}

// Leaves the flag of the entry alone. The index must exist in both sets, since nothing is resized
// here; an unknown kind copies nothing.
void CFilterProperties::CopyValue(IConstFilterProperties const& source, std::int32_t kind, std::int32_t index)
{
  switch (kind) {
  case kParamsKind: m_params.SetAt(index, source.GetParamsValues().GetAt(index)); break;
  case kStringsKind: m_strings.SetAt(index, source.GetStringsValues().GetAt(index)); break;
  case kCurvesKind: m_curves.SetAt(index, source.GetCurves().GetAt(index)); break;
  case kSurfacesKind: m_surfaces.SetAt(index, source.GetSurfaces().GetAt(index)); break;
  case kCustomPropertiesKind: m_customProperties.SetAt(index, source.GetCustomPropertiesValues().GetAt(index)); break;
  default: break;
  }
}

CTempFilterProperties::CTempFilterProperties() : m_strings(0), m_curves(0), m_surfaces(0), m_customProperties(0) {}

// The copy points at the same texts and objects as the other set, so their owners must outlive
// both.
CTempFilterProperties::CTempFilterProperties(CTempFilterProperties const& other)
    : IConstFilterProperties(), m_params(other.m_params), m_strings(other.m_strings), m_curves(other.m_curves),
      m_surfaces(other.m_surfaces), m_customProperties(other.m_customProperties)
{
  // An array member cannot be copied as a whole in the initializer list, so the flags follow one
  // kind at a time.
  for (int k = 0; k < kValueKindCount; ++k)
    m_flags[k] = other.m_flags[k];
}

IConstVector<IDirty> const& CTempFilterProperties::GetDirtyFlags(std::int32_t kind) const { return m_flags[kind]; }

// Only sets the counts; the caller still has to write the values and the flags. The other kinds
// are left alone.
void CTempFilterProperties::SetParamCount(std::int32_t count)
{
  m_params.SetSize(count, false);
  m_flags[kParamsKind].GetStorage().SetSize(count, false);
}

void CTempFilterProperties::SetDirty(std::int32_t kind, std::int32_t index, bool dirty)
{
  if (dirty)
    m_flags[kind].GetStorage()[index].SetDirty();
  else
    m_flags[kind].GetStorage()[index].ClearDirty();
}

// Takes the same steps as the owning set but keeps the pointers the descriptions return. The
// default texts and objects must therefore stay alive while this set is read.
void CTempFilterProperties::SetupFromFilter(IFilter const& filter)
{
  IConstVector<IConstParamInfo> const& params = filter.GetInputParamsInfo();
  std::int32_t n = params.GetCount();
  m_params.SetSize(n, false);
  for (std::int32_t i = 0; i < n; ++i)
    m_params.SetAt(i, params.GetAt(i)->GetDefaultValue());
  SizeFlags(m_flags[kParamsKind], n, true);

  IConstVector<IConstStringInfo> const& strings = filter.GetInputStringsInfo();
  n = strings.GetCount();
  m_strings.SetCount(n);
  for (std::int32_t i = 0; i < n; ++i)
    m_strings.SetAt(i, strings.GetAt(i)->GetDefaultValue());
  SizeFlags(m_flags[kStringsKind], n, true);

  IConstVector<IConstCurveInfo> const& curves = filter.GetInputCurvesInfo();
  n = curves.GetCount();
  m_curves.GetStorage().SetSize(n, false);
  for (std::int32_t i = 0; i < n; ++i)
    m_curves.GetStorage()[i] = curves.GetAt(i)->GetDefaultCurve();
  SizeFlags(m_flags[kCurvesKind], n, true);

  IConstVector<IConstSurfaceInfo> const& surfaces = filter.GetInputSurfacesInfo();
  n = surfaces.GetCount();
  m_surfaces.GetStorage().SetSize(n, false);
  for (std::int32_t i = 0; i < n; ++i)
    m_surfaces.GetStorage()[i] = surfaces.GetAt(i)->GetDefaultSurface();
  SizeFlags(m_flags[kSurfacesKind], n, true);

  IConstVector<IConstCustomPropertyInfo> const& custom = filter.GetInputCustomPropertiesInfo();
  n = custom.GetCount();
  m_customProperties.GetStorage().SetSize(n, false);
  for (std::int32_t i = 0; i < n; ++i)
    m_customProperties.GetStorage()[i] = custom.GetAt(i)->GetDefaultValue();
  SizeFlags(m_flags[kCustomPropertiesKind], n, true);
}

CFilterPropertiesAdapter::CFilterPropertiesAdapter() = default;

CFilterPropertiesAdapter::CFilterPropertiesAdapter(IConstFilterProperties const& source) { SetSource(source); }

// Discards ranges set earlier, since every kind is bound to the whole again. The source is kept by
// pointer so that SetRange can later bind single kinds anew.
void CFilterPropertiesAdapter::SetSource(IConstFilterProperties const& source)
{
  m_source = &source;
  m_params.SetSource(&source.GetParamsValues(), 0, -1);
  m_strings.SetSource(&source.GetStringsValues(), 0, -1);
  m_curves.SetSource(&source.GetCurves(), 0, -1);
  m_surfaces.SetSource(&source.GetSurfaces(), 0, -1);
  m_customProperties.SetSource(&source.GetCustomPropertiesValues(), 0, -1);
  for (int k = 0; k < kValueKindCount; ++k)
    m_flags[k].SetSource(&source.GetDirtyFlags(k), 0, -1);
}

// Does nothing before a source is set. Values and flags get the same window: with start 6 and
// count 3, index 1 reads value 7 and flag 7 of the source.
void CFilterPropertiesAdapter::SetRange(std::int32_t kind, std::int32_t start, std::int32_t count)
{
  if (m_source == nullptr)
    return;
  switch (kind) {
  case kParamsKind: m_params.SetSource(&m_source->GetParamsValues(), start, count); break;
  case kStringsKind: m_strings.SetSource(&m_source->GetStringsValues(), start, count); break;
  case kCurvesKind: m_curves.SetSource(&m_source->GetCurves(), start, count); break;
  case kSurfacesKind: m_surfaces.SetSource(&m_source->GetSurfaces(), start, count); break;
  case kCustomPropertiesKind: m_customProperties.SetSource(&m_source->GetCustomPropertiesValues(), start, count); break;
  // Leaves before the flag array below is indexed with an unknown kind.
  default: return;
  }
  m_flags[kind].SetSource(&m_source->GetDirtyFlags(kind), start, count);
}

// Expects the source to hold the channels one after another, each with a full group of inputs.
// With 3 parameters, channel 2 gets start 6 and count 3, that is entries 6 to 8. A kind without
// inputs gets an empty window.
void CFilterPropertiesAdapter::SelectChannel(IFilter const& filter, std::int32_t channel)
{
  for (int k = 0; k < kValueKindCount; ++k) {
    const std::int32_t n = GetInputCount(filter, k);
    SetRange(k, channel * n, n);
  }
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
