// Description of a curve (a function of one variable): name, comment, the x and y axes as
// parameter descriptions, and a default curve.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/ObjectInfo.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class IConstCurveInfo : public virtual IConstObjectInfo
{
public:
  virtual IConstParamInfo const* GetXInfo() const = 0;
  virtual IConstParamInfo* GetXInfo() = 0;
  virtual IConstParamInfo const* GetYInfo() const = 0;
  virtual IConstParamInfo* GetYInfo() = 0;
  // Never null: without an explicit default, a constant at the y axis's default value.
  virtual Math::IFunction const* GetDefaultCurve() const = 0;
};

// Texts are owned C strings (null when not given). Any change of an axis fires the curve's own
// change events.
class CCurveInfo : public virtual IConstCurveInfo, public virtual IConstObjectInfo
{
public:
  // Real axes with empty texts and a 0..0 range; no default curve.
  CCurveInfo();
  // Copies of the axes; the comment is "".
  CCurveInfo(char const* name, IConstParamInfo const& xInfo, IConstParamInfo const& yInfo);
  // A clone of the source's explicit default curve, if any; no listeners.
  CCurveInfo(CCurveInfo const& source);
  // The clone of the source's GetDefaultCurve becomes this copy's explicit default.
  explicit CCurveInfo(IConstCurveInfo const& source);
  CCurveInfo& operator=(CCurveInfo const& source);
  CCurveInfo& operator=(IConstCurveInfo const& source);
  ~CCurveInfo() override;

  char const* GetName() const override { return m_name; }
  char const* GetComment() const override { return m_comment; }
  Core::IEventProvider* GetChangedEvents() const override;

  IConstParamInfo const* GetXInfo() const override { return &m_xInfo; }
  IConstParamInfo* GetXInfo() override { return &m_xInfo; }
  IConstParamInfo const* GetYInfo() const override { return &m_yInfo; }
  IConstParamInfo* GetYInfo() override { return &m_yInfo; }
  Math::IFunction const* GetDefaultCurve() const override;

  // The axes, for their owner to configure; their changes are followed.
  CParamInfo& XInfo() { return m_xInfo; }
  CParamInfo& YInfo() { return m_yInfo; }

  // Replace the text (null clears) without notification.
  void SetName(char const* name);
  void SetComment(char const* comment);
  // Takes ownership; null returns to the constant at the y axis's default.
  void SetDefaultCurve(Math::IFunction* curve);
  // Axes, comment, name and default curve from `source`; one notification.
  void SetFromInterface(IConstCurveInfo const& source);

private:
  void AttachAxes();
  void DetachAxes();
  void OnAxisChanged();
  void DropCachedConstant() const;

  CParamInfo m_xInfo;
  CParamInfo m_yInfo;
  char* m_name;
  char* m_comment;
  mutable Core::CEventProvider m_changedEvents;
  Core::TCommand<CCurveInfo> m_axisListener;
  Math::IFunction* m_defaultCurve;            // owned, may be null
  mutable Math::IFunction* m_cachedConstant;  // owned, built on demand
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
