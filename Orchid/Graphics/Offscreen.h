// Offscreen bitmaps compatible with a surface, and the surfaces that paint into them.
#pragma once

#include "Orchid/CoreUtilities/2DPoint.h"
#include "Orchid/Graphics/GraphicResource.h"
#include "win32/Gdi.h"

namespace Orchid {
namespace Graphics {

class IDrawSurface;

class IOffscreen
{
public:
  virtual HBITMAP GetHandle() = 0;
  virtual HBITMAP GetHandle() const = 0;
  virtual Core::C2DSize GetSize() const = 0;
  // A new surface over the offscreen, compatible with reference (the screen when null); null
  // without a handle. The caller deletes it.
  virtual IDrawSurface* CreateSurface(IDrawSurface* reference) const = 0;
  virtual IDrawSurface* CreateSurface(IDrawSurface* reference) = 0;
  virtual ~IOffscreen() = default;
};

class COffscreen : public virtual IOffscreen
{
public:
  explicit COffscreen(HBITMAP handle = nullptr);
  ~COffscreen() override;
  COffscreen(COffscreen const&) = delete;
  COffscreen& operator=(COffscreen const&) = delete;

  HBITMAP GetHandle() override;
  HBITMAP GetHandle() const override;
  Core::C2DSize GetSize() const override;
  IDrawSurface* CreateSurface(IDrawSurface* reference) const override;
  IDrawSurface* CreateSurface(IDrawSurface* reference) override;

  void SetHandle(HBITMAP handle);

private:
  CGraphicResource* m_holder;
};

// A device-dependent bitmap compatible with the reference surface (the screen when null);
// no handle when a side is 0.
class CDDBOffscreen : public COffscreen
{
public:
  CDDBOffscreen(Core::C2DSize const& size, IDrawSurface* reference);
};

}  // namespace Graphics
}  // namespace Orchid
