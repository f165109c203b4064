// An object of a 3-D scene: drawn with OpenGL immediate mode, it owns its children and tells
// its owner about every change through GetThis().
#pragma once

#include "Orchid/Core/EventProvider.h"

namespace Orchid {
namespace GUI {
namespace OpenGL {

class I3DObject
{
public:
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;
  // The opacity, used as the GL alpha (1 is opaque).
  virtual void SetFloatProperty(float opacity) = 0;
  virtual float GetFloatProperty() const = 0;
  virtual void SetPosition(float x, float y, float z) = 0;
  // Draws the object and its visible children at the object's position.
  virtual void DrawTranslated() = 0;
  // Appends an owned child.
  virtual void AddObject(I3DObject* child) = 0;
  // The change events of the object.
  virtual Core::IEventProvider& GetThis() = 0;
  virtual ~I3DObject() = default;
};

}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
