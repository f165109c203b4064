/*
 * Holds a curve's description and passes on changes of its two axes. Every constructor attaches
 * one listener to both axes; when either changes, the cached constant is dropped and the curve's
 * own event fires. The default curve is the explicit one if set, otherwise a constant built on
 * demand from the y axis's default value.
 */
#include "Orchid/DataModel/Objects/CurveInfo.h"

#include "Orchid/DataModel/Objects/DescriptionText.h"
#include "Orchid/Math/Constant.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CCurveInfo::CCurveInfo()
    : m_name(nullptr), m_comment(nullptr), m_axisListener(this, &CCurveInfo::OnAxisChanged), m_defaultCurve(nullptr),
      m_cachedConstant(nullptr)
{
  AttachAxes();
}

CCurveInfo::CCurveInfo(char const* name, IConstParamInfo const& xInfo, IConstParamInfo const& yInfo)
    : m_xInfo(xInfo), m_yInfo(yInfo), m_name(CopyDescriptionText(name)), m_comment(CopyDescriptionText("")),
      m_axisListener(this, &CCurveInfo::OnAxisChanged), m_defaultCurve(nullptr), m_cachedConstant(nullptr)
{
  AttachAxes();
}

// The listener is bound to the new object instead of being copied, and the cache starts null, so
// the two descriptions share no owned pointer.
CCurveInfo::CCurveInfo(CCurveInfo const& source)
    : IConstObjectInfo(), IConstCurveInfo(), m_xInfo(source.m_xInfo), m_yInfo(source.m_yInfo),
      m_name(CopyDescriptionText(source.m_name)), m_comment(CopyDescriptionText(source.m_comment)),
      m_axisListener(this, &CCurveInfo::OnAxisChanged),
      m_defaultCurve(source.m_defaultCurve != nullptr ? source.m_defaultCurve->Clone() : nullptr),
      m_cachedConstant(nullptr)
{
  AttachAxes();
}

// GetDefaultCurve also yields the source's constant, so the result is frozen: a source with y
// default 0.5 and no explicit curve gives an explicit 0.5 curve here, which stays when this copy's
// y default later changes.
CCurveInfo::CCurveInfo(IConstCurveInfo const& source)
    : m_xInfo(*source.GetXInfo()), m_yInfo(*source.GetYInfo()), m_name(CopyDescriptionText(source.GetName())),
      m_comment(CopyDescriptionText(source.GetComment())), m_axisListener(this, &CCurveInfo::OnAxisChanged),
      m_defaultCurve(source.GetDefaultCurve() != nullptr ? source.GetDefaultCurve()->Clone() : nullptr),
      m_cachedConstant(nullptr)
{
  AttachAxes();
}

CCurveInfo& CCurveInfo::operator=(CCurveInfo const& source)
{
  SetFromInterface(source);
  return *this;
}

CCurveInfo& CCurveInfo::operator=(IConstCurveInfo const& source)
{
  SetFromInterface(source);
  return *this;
}

CCurveInfo::~CCurveInfo()
{
  // The listener is declared after the axes and so destroyed before them; it has to leave their
  // lists first.
  DetachAxes();
  delete[] m_name;
  delete[] m_comment;
  delete m_defaultCurve;
  delete m_cachedConstant;
}

Core::IEventProvider* CCurveInfo::GetChangedEvents() const { return &m_changedEvents; }

Math::IFunction const* CCurveInfo::GetDefaultCurve() const
{
  if (m_defaultCurve != nullptr)
    return m_defaultCurve;
  // A constant returned from here lives until the next axis change, SetDefaultCurve or
  // SetFromInterface, so a caller must not keep the pointer beyond that.
  if (m_cachedConstant == nullptr)
    m_cachedConstant = new Math::CConstantFunction(m_yInfo.GetDefaultValue());
  return m_cachedConstant;
}

void CCurveInfo::SetName(char const* name) { ReplaceDescriptionText(m_name, name); }

void CCurveInfo::SetComment(char const* comment) { ReplaceDescriptionText(m_comment, comment); }

void CCurveInfo::SetDefaultCurve(Math::IFunction* curve)
{
  // Setting the curve that is already held must not free it.
  if (curve != m_defaultCurve)
    delete m_defaultCurve;
  m_defaultCurve = curve;
  DropCachedConstant();
  m_changedEvents.Notify();
}

void CCurveInfo::SetFromInterface(IConstCurveInfo const& source)
{
  // The clone is taken first: the source's default may be this description's own.
  Math::IFunction const* sourceDefault = source.GetDefaultCurve();
  Math::IFunction* defaultCurve = sourceDefault != nullptr ? sourceDefault->Clone() : nullptr;
  // With the listener off, copying the axes does not reach OnAxisChanged, which leaves the single
  // notification at the end.
  DetachAxes();
  m_xInfo.SetFromInterface(*source.GetXInfo());
  m_yInfo.SetFromInterface(*source.GetYInfo());
  ReplaceDescriptionText(m_comment, source.GetComment());
  ReplaceDescriptionText(m_name, source.GetName());
  delete m_defaultCurve;
  DropCachedConstant();
  m_defaultCurve = defaultCurve;
  AttachAxes();
  m_changedEvents.Notify();
}

void CCurveInfo::AttachAxes()
{
  m_xInfo.GetChangedEvents()->AddListener(&m_axisListener);
  m_yInfo.GetChangedEvents()->AddListener(&m_axisListener);
}

void CCurveInfo::DetachAxes()
{
  m_xInfo.GetChangedEvents()->RemoveListener(&m_axisListener);
  m_yInfo.GetChangedEvents()->RemoveListener(&m_axisListener);
}

void CCurveInfo::DropCachedConstant() const
{
  delete m_cachedConstant;
  m_cachedConstant = nullptr;
}

void CCurveInfo::OnAxisChanged()
{
  // The constant carries the y axis's old default; an x change drops it as well, since one
  // listener serves both axes.
  DropCachedConstant();
  m_changedEvents.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
