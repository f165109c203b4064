/*
 * Keeps a tree of drawable objects and passes change notices up it: a parent's command listens to
 * each child and calls NotifyChanged, so a hidden object stops notices from below. Drawing goes
 * down the tree, each level adding its own translation to that of its parent.
 */
#include "Orchid/GUI/OpenGL/3DObjectBase.h"

#include "win32/OpenGL.h"

namespace Orchid {
namespace GUI {
namespace OpenGL {

C3DObjectBase::C3DObjectBase() : m_changeCommand(this, &C3DObjectBase::NotifyChanged), m_changeEvents(this) {}

C3DObjectBase::~C3DObjectBase()
{
  for (I3DObject* child : m_children)
    child->GetThis().RemoveListener(&m_changeCommand);
  for (I3DObject* child : m_children)
    delete child;
}

void C3DObjectBase::NotifyChanged()
{
  if (m_visible)
    m_changeEvents.Notify();
}

void C3DObjectBase::SetVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  // Notifies directly, because NotifyChanged would drop the notice when the object has just been
  // hidden.
  m_changeEvents.Notify();
}

void C3DObjectBase::SetFloatProperty(float opacity)
{
  if (opacity == m_opacity)
    return;
  m_opacity = opacity;
  NotifyChanged();
}

void C3DObjectBase::SetPosition(float x, float y, float z)
{
  m_x = x;
  m_y = y;
  m_z = z;
  m_changeEvents.Notify();
}

void C3DObjectBase::DrawTranslated()
{
  glPushMatrix();
  glTranslatef(m_x, m_y, m_z);
  Draw();
  for (I3DObject* child : m_children)
    if (child->IsVisible())
      child->DrawTranslated();
  glPopMatrix();
}

void C3DObjectBase::AddObject(I3DObject* child)
{
  if (child == nullptr)
    return;
  child->GetThis().AddListener(&m_changeCommand);
  m_children.push_back(child);
  m_changeEvents.Notify();
}

}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
