/*
 * Holds one parameter's kind, texts, range and default together with the converter and position
 * mapper that present it, and tells listeners about changes. The setters for kind and range also
 * keep the built-in linear mapper in step before they notify. Converter and mapper are stored with
 * an ownership flag, so either may be borrowed. Copies clone both objects through the source's
 * interface.
 */
#include "Orchid/DataModel/Objects/ParamInfo.h"

#include "Orchid/DataModel/Objects/DescriptionText.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

namespace {

IParamValueToText* MakeDefaultValueToText(int type)
{
  CParamValueToText* converter = new CParamValueToText(DefaultNumberFormat(type), "{value}");
  converter->SetFallbackKind(type);
  return converter;
}

}  // namespace

// The ownership flag is 0 for the built-in mapper because it is a member and must not be deleted.
// It is declared before m_positionMapper, so it is already constructed when its address is stored.
CParamInfo::CParamInfo(int type, char const* name, char const* unit, char const* comment, double min, double max,
                       double defaultValue, IParamValueToText* valueToText, IParamPositionMapper* positionMapper)
    : m_type(type), m_name(CopyDescriptionText(name)), m_unit(CopyDescriptionText(unit)),
      m_comment(CopyDescriptionText(comment)), m_min(min), m_max(max), m_default(defaultValue),
      m_builtInMapper(type, min, max),
      m_valueToText(valueToText != nullptr ? valueToText : MakeDefaultValueToText(type), 1),
      m_positionMapper(positionMapper != nullptr ? positionMapper : &m_builtInMapper, positionMapper != nullptr ? 1 : 0)
{
}

CParamInfo::CParamInfo(int type) : CParamInfo(type, nullptr) {}

// A clone of the source's mapper is installed, so later range changes here reach only the built-in
// mapper; SetPositionMapper with null switches to that one.
CParamInfo::CParamInfo(IConstParamInfo const& source)
    : m_type(source.GetType()), m_name(CopyDescriptionText(source.GetName())),
      m_unit(CopyDescriptionText(source.GetUnit())), m_comment(CopyDescriptionText(source.GetComment())),
      m_min(source.GetMinValue()), m_max(source.GetMaxValue()), m_default(source.GetDefaultValue()),
      m_builtInMapper(source.GetType(), source.GetMinValue(), source.GetMaxValue()),
      m_valueToText(source.GetValueToText()->Clone(), 1), m_positionMapper(source.GetPositionMapper()->Clone(), 1)
{
}

// The cast selects the interface constructor; without it this constructor would delegate to
// itself.
CParamInfo::CParamInfo(CParamInfo const& source) : CParamInfo(static_cast<IConstParamInfo const&>(source)) {}

CParamInfo& CParamInfo::operator=(CParamInfo const& source)
{
  SetFromInterface(source);
  return *this;
}

CParamInfo& CParamInfo::operator=(IConstParamInfo const& source)
{
  SetFromInterface(source);
  return *this;
}

CParamInfo::~CParamInfo()
{
  delete[] m_name;
  delete[] m_unit;
  delete[] m_comment;
}

Core::IEventProvider* CParamInfo::GetChangedEvents() const { return &m_changedEvents; }

void CParamInfo::NotifyChanged() const { m_changedEvents.Notify(); }

void CParamInfo::SetName(char const* name)
{
  ReplaceDescriptionText(m_name, name);
  NotifyChanged();
}

void CParamInfo::SetComment(char const* comment)
{
  ReplaceDescriptionText(m_comment, comment);
  NotifyChanged();
}

void CParamInfo::SetUnit(char const* unit)
{
  ReplaceDescriptionText(m_unit, unit);
  NotifyChanged();
}

void CParamInfo::SetType(int type)
{
  // The converter is not replaced: one made by default for Real keeps "%.2f" after a change to
  // Integer until SetValueToText installs another.
  if (type == m_type)
    return;
  m_type = type;
  m_builtInMapper.SetType(type);
  NotifyChanged();
}

void CParamInfo::SetMinValue(double min)
{
  // A NaN equals nothing, itself included, so setting one notifies on each call. No order against
  // m_max is enforced; ClampToParamRange accepts either order.
  if (min == m_min)
    return;
  m_min = min;
  m_builtInMapper.SetMin(min);
  NotifyChanged();
}

void CParamInfo::SetMaxValue(double max)
{
  if (max == m_max)
    return;
  m_max = max;
  m_builtInMapper.SetMax(max);
  NotifyChanged();
}

void CParamInfo::SetDefaultValue(double value)
{
  if (value == m_default)
    return;
  m_default = value;
  NotifyChanged();
}

void CParamInfo::SetValueToText(IParamValueToText* converter, bool owned)
{
  // Readers call the converter without a null test: null installs the kind's default one.
  if (converter == nullptr) {
    converter = MakeDefaultValueToText(m_type);
    owned = true;
  }
  // With owned false, the caller has to keep the converter alive for as long as it is installed
  // here.
  m_valueToText.Set(converter, owned ? 1 : 0);
  NotifyChanged();
}

void CParamInfo::SetPositionMapper(IParamPositionMapper* mapper, bool owned)
{
  // Null returns to the built-in linear mapper.
  if (mapper == nullptr) {
    mapper = &m_builtInMapper;
    owned = false;
  }
  m_positionMapper.Set(mapper, owned ? 1 : 0);
  NotifyChanged();
}

void CParamInfo::SetFromInterface(IConstParamInfo const& source)
{
  // CopyFrom sends no event itself, so listeners are told once, after the fields are all in place.
  CopyFrom(source);
  NotifyChanged();
}

void CParamInfo::CopyFrom(IConstParamInfo const& source)
{
  // Clones are taken before anything is replaced: the source may be this description.
  IParamValueToText* converter = source.GetValueToText()->Clone();
  IParamPositionMapper* mapper = source.GetPositionMapper()->Clone();

  ReplaceDescriptionText(m_comment, source.GetComment());
  m_default = source.GetDefaultValue();
  m_max = source.GetMaxValue();
  // The built-in mapper is updated although a clone gets installed below, so a later return to it
  // finds the current range.
  m_builtInMapper.SetMax(m_max);
  m_min = source.GetMinValue();
  m_builtInMapper.SetMin(m_min);
  ReplaceDescriptionText(m_name, source.GetName());
  m_type = source.GetType();
  m_builtInMapper.SetType(m_type);
  ReplaceDescriptionText(m_unit, source.GetUnit());
  m_valueToText.Set(converter, 1);
  m_positionMapper.Set(mapper, 1);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
