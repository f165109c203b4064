// A small GDI region used for invalidation and clipping.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"
#include "win32/Gdi.h"

namespace Orchid {
namespace Graphics {

class ISimple2DRegion
{
public:
  // (0, 0, 0, 0) when the region cannot be read.
  virtual Core::C2DRectangle GetBounds() const = 0;
  virtual bool IsEmpty() const = 0;
  // A new region owning a copy; the caller deletes it.
  virtual ISimple2DRegion* Clone() const = 0;
  virtual void IntersectRect(Core::C2DRectangle const& rect) = 0;
  virtual void Offset(Core::C2DVector const& delta) = 0;
  // Bounds of rect and this region in common; the region is not changed.
  virtual Core::C2DRectangle GetIntersectionBounds(Core::C2DRectangle const& rect) const = 0;
  virtual ~ISimple2DRegion() = default;
};

class CSimple2DRegion : public ISimple2DRegion
{
public:
  explicit CSimple2DRegion(Core::C2DRectangle const& rect);
  // Wraps handle; deleted with the region when owned.
  CSimple2DRegion(HRGN handle, bool ownsHandle);
  ~CSimple2DRegion() override;
  CSimple2DRegion(CSimple2DRegion const&) = delete;
  CSimple2DRegion& operator=(CSimple2DRegion const&) = delete;

  Core::C2DRectangle GetBounds() const override;
  bool IsEmpty() const override;
  ISimple2DRegion* Clone() const override;
  void IntersectRect(Core::C2DRectangle const& rect) override;
  void Offset(Core::C2DVector const& delta) override;
  Core::C2DRectangle GetIntersectionBounds(Core::C2DRectangle const& rect) const override;

  HRGN GetHandle() const { return m_handle; }

private:
  HRGN m_handle;
  bool m_ownsHandle;
};

// True when the box cannot be read or has no width or no height.
bool IsRegionEmpty(HRGN region);

}  // namespace Graphics
}  // namespace Orchid
