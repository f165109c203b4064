// Description of a user action: name, comment and an optional graphics object shown with it.
#pragma once

#include "Orchid/DataModel/Objects/ObjectInfo.h"

namespace Orchid {
namespace Graphics {
class I2DGraphics;
}  // namespace Graphics

namespace DataModel {
namespace Objects {

class IConstActionInfo : public virtual IConstObjectInfo
{
public:
  // May be null.
  virtual Graphics::I2DGraphics const* GetGraphics() const = 0;
};

class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo
{
public:
  virtual void SetGraphics(Graphics::I2DGraphics const* graphics, bool owned) = 0;
};

// Destroys a graphics object through its virtual destructor. The graphics layer, where the
// type is complete, installs it once while the library loads; until then owned graphics are
// not destroyed.
using GraphicsDestroyer = void (*)(Graphics::I2DGraphics const* graphics);
void SetGraphicsDestroyer(GraphicsDestroyer destroyer);

class CActionInfo : public CObjectInfo, public virtual IActionInfo, public virtual IConstActionInfo
{
public:
  // No name, no graphics.
  CActionInfo();
  CActionInfo(CActionInfo const&) = delete;
  CActionInfo& operator=(CActionInfo const&) = delete;
  ~CActionInfo() override;

  Graphics::I2DGraphics const* GetGraphics() const override { return m_graphics; }
  // An owned previous graphics object other than `graphics` is destroyed. No notification.
  void SetGraphics(Graphics::I2DGraphics const* graphics, bool owned) override;

private:
  void DestroyOwnedGraphics();

  Graphics::I2DGraphics const* m_graphics;
  bool m_graphicsOwned;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
