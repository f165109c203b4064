// Sized, drawable objects that windowless widgets show: they draw on a surface, answer hit
// tests, say whether what lies behind must be painted first, and announce redraws and size
// changes.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/CoreUtilities/2DRectangle.h"

namespace Orchid {
namespace Graphics {

class IDrawSurface;
class ISimple2DRegion;

class IConst2DSize
{
public:
  virtual Core::C2DSize GetSize() const = 0;
  // Notified after every size change.
  virtual Core::IEventProvider& GetSizeChangedEvents() = 0;
  virtual ~IConst2DSize() = default;
};

class I2DSize : public virtual IConst2DSize
{
public:
  virtual void SetSize(Core::C2DSize const& size) = 0;
};

class I2DDrawer
{
public:
  // region: the area to repaint, null for everything.
  virtual void Draw(IDrawSurface& surface, ISimple2DRegion const* region) = 0;
  // point in the graphics' own coordinates.
  virtual bool HitTest(Core::C2DPoint const& point) = 0;
  virtual ~I2DDrawer() = default;
};

class I2DGraphics : public virtual I2DDrawer, public virtual I2DSize
{
public:
  // Listeners receive the rectangle to repaint.
  virtual Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawEvents() = 0;
  virtual bool IsTransparent() = 0;
};

// Lets the data model destroy the graphics objects it owns; called once from the deliverable's
// registration list.
void InstallGraphicsDestroyer();

}  // namespace Graphics
}  // namespace Orchid
