// Description of a number-valued parameter: kind, name, unit, range, default, and the
// converter and position mapper that show it on controls.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/DataModel/Objects/LinearPositionMapper.h"
#include "Orchid/DataModel/Objects/ObjectInfo.h"
#include "Orchid/DataModel/Objects/ParamKind.h"
#include "Orchid/DataModel/Objects/ParamPositionMapper.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class IConstParamInfo : public virtual IConstObjectInfo
{
public:
  virtual int GetType() const = 0;
  virtual char const* GetUnit() const = 0;
  // Never null.
  virtual IParamValueToText* GetValueToText() const = 0;
  // Never null.
  virtual IParamPositionMapper* GetPositionMapper() const = 0;
  virtual double GetMinValue() const = 0;
  virtual double GetDefaultValue() const = 0;
  virtual double GetMaxValue() const = 0;
};

// value kept within the description's range (either order of minimum and maximum); a range
// bound that is not a number bounds nothing.
inline double ClampToParamRange(IConstParamInfo const& info, double value)
{
  const double min = info.GetMinValue(), max = info.GetMaxValue();
  const double low = min < max ? min : max, high = min < max ? max : min;
  if (value < low)
    value = low;
  if (value > high)
    value = high;
  return value;
}

class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo
{
public:
  virtual void SetType(int type) = 0;
  virtual void SetUnit(char const* unit) = 0;
  virtual void SetMinValue(double min) = 0;
  virtual void SetDefaultValue(double value) = 0;
  virtual void SetMaxValue(double max) = 0;
  // Null installs the default converter of the current kind.
  virtual void SetValueToText(IParamValueToText* converter, bool owned) = 0;
  virtual void SetFromInterface(IConstParamInfo const& source) = 0;
};

// Texts are owned C strings; a text never given reads as null.
class CParamInfo : public virtual IParamInfo,
                   public virtual IConstParamInfo,
                   public virtual IConstObjectInfo,
                   public virtual IObjectInfo
{
public:
  // Takes ownership of the converter and the mapper. Without a converter it makes one with
  // the kind's default format and the template "{value}"; without a mapper it maps linearly
  // over its own current range.
  // Not explicit, so that tables can list descriptions as braced rows.
  CParamInfo(int type, char const* name, char const* unit = nullptr, char const* comment = nullptr, double min = 0.0,
             double max = 0.0, double defaultValue = 0.0, IParamValueToText* valueToText = nullptr,
             IParamPositionMapper* positionMapper = nullptr);
  // Real (or the given kind), no texts, range 0..0, default 0.
  explicit CParamInfo(int type = Real);
  // Copies start with no listeners and hold owned clones of the converter and the mapper,
  // also when the source used its built-in mapper.
  explicit CParamInfo(IConstParamInfo const& source);
  CParamInfo(CParamInfo const& source);
  CParamInfo& operator=(CParamInfo const& source);
  CParamInfo& operator=(IConstParamInfo const& source);
  ~CParamInfo() override;

  char const* GetName() const override { return m_name; }
  char const* GetComment() const override { return m_comment; }
  Core::IEventProvider* GetChangedEvents() const override;

  int GetType() const override { return m_type; }
  char const* GetUnit() const override { return m_unit; }
  IParamValueToText* GetValueToText() const override { return m_valueToText.Get(); }
  IParamPositionMapper* GetPositionMapper() const override { return m_positionMapper.Get(); }
  double GetMinValue() const override { return m_min; }
  double GetDefaultValue() const override { return m_default; }
  double GetMaxValue() const override { return m_max; }

  // Texts and converters notify on every call; numbers and the kind only when they change.
  void SetName(char const* name) override;
  void SetComment(char const* comment) override;
  void SetType(int type) override;
  void SetUnit(char const* unit) override;
  void SetMinValue(double min) override;
  void SetDefaultValue(double value) override;
  void SetMaxValue(double max) override;
  void SetValueToText(IParamValueToText* converter, bool owned) override;
  // Null returns to the built-in mapper over the description's own range.
  virtual void SetPositionMapper(IParamPositionMapper* mapper, bool owned);
  // Every field from `source`, converter and mapper as owned clones; one notification.
  void SetFromInterface(IConstParamInfo const& source) override;

private:
  void CopyFrom(IConstParamInfo const& source);
  void NotifyChanged() const;

  int m_type;
  char* m_name;
  char* m_unit;
  char* m_comment;
  double m_min;
  double m_max;
  double m_default;
  CLinearPositionMapper m_builtInMapper;  // mirrors type, min and max
  Core::TOwnership<IParamValueToText> m_valueToText;
  Core::TOwnership<IParamPositionMapper> m_positionMapper;  // the built-in one or a separate one
  mutable Core::CEventProvider m_changedEvents;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
