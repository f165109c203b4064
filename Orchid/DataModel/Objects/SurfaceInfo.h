// Description of a surface (a function of two variables): name, comment, the x, y and z axes
// as parameter descriptions, and a default surface.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/ObjectInfo.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Math/IBinaryFunction.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class IConstSurfaceInfo : public virtual IConstObjectInfo
{
public:
  virtual IConstParamInfo const* GetXInfo() const = 0;
  virtual IConstParamInfo* GetXInfo() = 0;
  virtual IConstParamInfo const* GetYInfo() const = 0;
  virtual IConstParamInfo* GetYInfo() = 0;
  virtual IConstParamInfo const* GetZInfo() const = 0;
  virtual IConstParamInfo* GetZInfo() = 0;
  // Never null: without an explicit default, a constant at the y axis's default value (the y
  // axis, not z).
  virtual Math::IBinaryFunction const* GetDefaultSurface() const = 0;
};

// Texts are owned C strings (null when not given). Any change of an axis fires the surface's own
// change events.
class CSurfaceInfo : public virtual IConstSurfaceInfo, public virtual IConstObjectInfo
{
public:
  // Real axes with empty texts and a 0..0 range; no default surface.
  CSurfaceInfo();
  // A clone of the source's explicit default surface, if any; no listeners.
  CSurfaceInfo(CSurfaceInfo const& source);
  // The clone of the source's GetDefaultSurface becomes this copy's explicit default.
  explicit CSurfaceInfo(IConstSurfaceInfo const& source);
  CSurfaceInfo& operator=(CSurfaceInfo const& source);
  CSurfaceInfo& operator=(IConstSurfaceInfo const& source);
  ~CSurfaceInfo() override;

  char const* GetName() const override { return m_name; }
  char const* GetComment() const override { return m_comment; }
  Core::IEventProvider* GetChangedEvents() const override;

  IConstParamInfo const* GetXInfo() const override { return &m_xInfo; }
  IConstParamInfo* GetXInfo() override { return &m_xInfo; }
  IConstParamInfo const* GetYInfo() const override { return &m_yInfo; }
  IConstParamInfo* GetYInfo() override { return &m_yInfo; }
  IConstParamInfo const* GetZInfo() const override { return &m_zInfo; }
  IConstParamInfo* GetZInfo() override { return &m_zInfo; }
  Math::IBinaryFunction const* GetDefaultSurface() const override;

  // The axes, for their owner to configure; their changes are followed.
  CParamInfo& XInfo() { return m_xInfo; }
  CParamInfo& YInfo() { return m_yInfo; }
  CParamInfo& ZInfo() { return m_zInfo; }

  // Replace the text (null clears) without notification.
  void SetName(char const* name);
  void SetComment(char const* comment);
  // Takes ownership; null returns to the constant at the y axis's default.
  void SetDefaultSurface(Math::IBinaryFunction* surface);
  // Axes, comment, name and default surface from `source`; one notification.
  void SetFromInterface(IConstSurfaceInfo const& source);

private:
  void AttachAxes();
  void DetachAxes();
  void OnAxisChanged();
  void DropCachedConstant() const;

  CParamInfo m_xInfo;
  CParamInfo m_yInfo;
  CParamInfo m_zInfo;
  char* m_name;
  char* m_comment;
  mutable Core::CEventProvider m_changedEvents;
  Core::TCommand<CSurfaceInfo> m_axisListener;
  Math::IBinaryFunction* m_defaultSurface;          // owned, may be null
  mutable Math::IBinaryFunction* m_cachedConstant;  // owned, built on demand
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
