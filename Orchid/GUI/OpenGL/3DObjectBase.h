// Visibility, opacity, position and owned children of a 3-D object. A change below an object
// reaches the object's listeners only while the object is visible.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/GUI/OpenGL/I3DObject.h"

#include <list>

namespace Orchid {
namespace GUI {
namespace OpenGL {

class C3DObjectBase : public I3DObject
{
public:
  C3DObjectBase();
  C3DObjectBase(C3DObjectBase const&) = delete;
  C3DObjectBase& operator=(C3DObjectBase const&) = delete;
  // Stops listening to the children, then deletes them.
  ~C3DObjectBase() override;

  void SetVisible(bool visible) override;
  bool IsVisible() const override { return m_visible; }
  void SetFloatProperty(float opacity) override;
  float GetFloatProperty() const override { return m_opacity; }
  void SetPosition(float x, float y, float z) override;
  float GetX() const { return m_x; }
  float GetY() const { return m_y; }
  float GetZ() const { return m_z; }
  void DrawTranslated() override;
  void AddObject(I3DObject* child) override;
  Core::IEventProvider& GetThis() override { return m_changeEvents; }
  std::list<I3DObject*> const& GetChildren() const { return m_children; }

  // The object's geometry in its own coordinates.
  virtual void Draw() = 0;

protected:
  // Notifies the listeners when the object is visible.
  void NotifyChanged();
  // The command that passes a change on; objects add it to what they depend on.
  Core::ICommand* GetChangeCommand() { return &m_changeCommand; }

private:
  Core::TCommand<C3DObjectBase> m_changeCommand;
  float m_opacity = 1.0f;
  bool m_visible = true;
  float m_x = 0.0f;
  float m_y = 0.0f;
  float m_z = 0.0f;
  Core::CEventProvider m_changeEvents;
  std::list<I3DObject*> m_children;
};

// A pure container: only its children appear.
class C3DCompositeObject : public C3DObjectBase
{
public:
  void Draw() override {}
};

}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
