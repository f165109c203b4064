/*
 * Describes a surface by three axis descriptions, two owned texts and an owned default surface.
 * One listener is attached to all three axes, so a change of an axis drops the cached constant and
 * is passed on as a change of this object. That constant is built on request and answers for a
 * default surface that is not set. Constructors attach the listener last, the destructor detaches
 * it first, and SetFromInterface detaches it while it copies.
 */
#include "Orchid/DataModel/Objects/SurfaceInfo.h"

#include "Orchid/DataModel/Objects/DescriptionText.h"
#include "Orchid/Math/Constant.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CSurfaceInfo::CSurfaceInfo()
    : m_name(nullptr), m_comment(nullptr), m_axisListener(this, &CSurfaceInfo::OnAxisChanged),
      m_defaultSurface(nullptr), m_cachedConstant(nullptr)
{
  AttachAxes();
}

// Clones only a default surface that was set; a source without one gives a copy without one, which
// builds its own constant when asked.
CSurfaceInfo::CSurfaceInfo(CSurfaceInfo const& source)
    : IConstObjectInfo(), IConstSurfaceInfo(), m_xInfo(source.m_xInfo), m_yInfo(source.m_yInfo),
      m_zInfo(source.m_zInfo), m_name(CopyDescriptionText(source.m_name)),
      m_comment(CopyDescriptionText(source.m_comment)), m_axisListener(this, &CSurfaceInfo::OnAxisChanged),
      m_defaultSurface(source.m_defaultSurface != nullptr ? source.m_defaultSurface->Clone() : nullptr),
      m_cachedConstant(nullptr)
{
  AttachAxes();
}

// Works from what the source answers: a CSurfaceInfo passed through this interface never answers
// null, so its constant is cloned and becomes a set default here.
CSurfaceInfo::CSurfaceInfo(IConstSurfaceInfo const& source)
    : m_xInfo(*source.GetXInfo()), m_yInfo(*source.GetYInfo()), m_zInfo(*source.GetZInfo()),
      m_name(CopyDescriptionText(source.GetName())), m_comment(CopyDescriptionText(source.GetComment())),
      m_axisListener(this, &CSurfaceInfo::OnAxisChanged),
      m_defaultSurface(source.GetDefaultSurface() != nullptr ? source.GetDefaultSurface()->Clone() : nullptr),
      m_cachedConstant(nullptr)
{
  AttachAxes();
}

CSurfaceInfo& CSurfaceInfo::operator=(CSurfaceInfo const& source)
{
  SetFromInterface(source);
  return *this;
}

CSurfaceInfo& CSurfaceInfo::operator=(IConstSurfaceInfo const& source)
{
  SetFromInterface(source);
  return *this;
}

CSurfaceInfo::~CSurfaceInfo()
{
  DetachAxes();
  delete[] m_name;
  delete[] m_comment;
  delete m_defaultSurface;
  delete m_cachedConstant;
}

Core::IEventProvider* CSurfaceInfo::GetChangedEvents() const { return &m_changedEvents; }

// The result stays owned by this object. A constant lives only until the next axis change,
// SetDefaultSurface or SetFromInterface, so callers must not keep the pointer across those.
Math::IBinaryFunction const* CSurfaceInfo::GetDefaultSurface() const
{
  if (m_defaultSurface != nullptr)
    return m_defaultSurface;
  if (m_cachedConstant == nullptr)
    m_cachedConstant = new Math::CConstantBinaryFunction(m_yInfo.GetDefaultValue());
  return m_cachedConstant;
}

void CSurfaceInfo::SetName(char const* name) { ReplaceDescriptionText(m_name, name); }

void CSurfaceInfo::SetComment(char const* comment) { ReplaceDescriptionText(m_comment, comment); }

void CSurfaceInfo::SetDefaultSurface(Math::IBinaryFunction* surface)
{
  // Takes the surface over; null returns to the constant. Passing the surface already held must
  // not delete it, or the member would dangle.
  if (surface != m_defaultSurface)
    delete m_defaultSurface;
  m_defaultSurface = surface;
  DropCachedConstant();
  m_changedEvents.Notify();
}

void CSurfaceInfo::SetFromInterface(IConstSurfaceInfo const& source)
{
  // The clone is taken first: the source's default may be this description's own.
  Math::IBinaryFunction const* sourceDefault = source.GetDefaultSurface();
  Math::IBinaryFunction* defaultSurface = sourceDefault != nullptr ? sourceDefault->Clone() : nullptr;
  // With the listener detached, the three axis copies below do not each notify; listeners hear
  // once, after everything is in place.
  DetachAxes();
  m_xInfo.SetFromInterface(*source.GetXInfo());
  m_yInfo.SetFromInterface(*source.GetYInfo());
  m_zInfo.SetFromInterface(*source.GetZInfo());
  ReplaceDescriptionText(m_comment, source.GetComment());
  ReplaceDescriptionText(m_name, source.GetName());
  delete m_defaultSurface;
  // Needed explicitly, as OnAxisChanged does not run while the axes are detached.
  DropCachedConstant();
  m_defaultSurface = defaultSurface;
  AttachAxes();
  m_changedEvents.Notify();
}

void CSurfaceInfo::AttachAxes()
{
  m_xInfo.GetChangedEvents()->AddListener(&m_axisListener);
  m_yInfo.GetChangedEvents()->AddListener(&m_axisListener);
  m_zInfo.GetChangedEvents()->AddListener(&m_axisListener);
}

void CSurfaceInfo::DetachAxes()
{
  m_xInfo.GetChangedEvents()->RemoveListener(&m_axisListener);
  m_yInfo.GetChangedEvents()->RemoveListener(&m_axisListener);
  m_zInfo.GetChangedEvents()->RemoveListener(&m_axisListener);
}

void CSurfaceInfo::DropCachedConstant() const
{
  delete m_cachedConstant;
  m_cachedConstant = nullptr;
}

void CSurfaceInfo::OnAxisChanged()
{
  // Dropped before the notification, so a listener that asks for the default surface gets a
  // constant built from the current axes.
  DropCachedConstant();
  m_changedEvents.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
