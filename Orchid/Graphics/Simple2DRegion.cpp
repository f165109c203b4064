/*
 * Wraps a GDI region handle and answers questions about it through its bounding box. Rectangles
 * are combined with it as temporary regions, deleted before returning. IntersectRect and Offset
 * change the wrapped handle in place, so a handle that is not owned changes for its other users
 * too.
 */
#include "Orchid/Graphics/Simple2DRegion.h"

namespace Orchid {
namespace Graphics {
namespace {

HRGN RegionOf(Core::C2DRectangle const& rect)
{
  // The right and bottom edges are exclusive: left 10 and width 30 cover columns 10 to 39.
  return ::CreateRectRgn(rect.left, rect.top, rect.left + rect.width, rect.top + rect.height);
}

Core::C2DRectangle BoundsOf(HRGN region)
{
  RECT box{0, 0, 0, 0};
  if (::GetRgnBox(region, &box) == ERROR)
    return Core::C2DRectangle();
  return Core::C2DRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

}  // namespace

CSimple2DRegion::CSimple2DRegion(Core::C2DRectangle const& rect) : m_handle(RegionOf(rect)), m_ownsHandle(true) {}

CSimple2DRegion::CSimple2DRegion(HRGN handle, bool ownsHandle) : m_handle(handle), m_ownsHandle(ownsHandle) {}

CSimple2DRegion::~CSimple2DRegion()
{
  if (m_ownsHandle && m_handle != nullptr)
    ::DeleteObject(m_handle);
}

Core::C2DRectangle CSimple2DRegion::GetBounds() const { return BoundsOf(m_handle); }

bool CSimple2DRegion::IsEmpty() const
{
  const Core::C2DRectangle bounds = GetBounds();
  // Also true when the region cannot be read, since its bounds are then zeros.
  return bounds.width == 0 || bounds.height == 0;
}

ISimple2DRegion* CSimple2DRegion::Clone() const
{
  // CombineRgn needs an existing region as its destination, so an empty one is made first.
  HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
  ::CombineRgn(copy, m_handle, nullptr, RGN_COPY);
  return new CSimple2DRegion(copy, true);
}

void CSimple2DRegion::IntersectRect(Core::C2DRectangle const& rect)
{
  HRGN other = RegionOf(rect);
  ::CombineRgn(m_handle, m_handle, other, RGN_AND);
  ::DeleteObject(other);
}

void CSimple2DRegion::Offset(Core::C2DVector const& delta) { ::OffsetRgn(m_handle, delta.x, delta.y); }

Core::C2DRectangle CSimple2DRegion::GetIntersectionBounds(Core::C2DRectangle const& rect) const
{
  // The temporary region doubles as the destination, which keeps m_handle unchanged.
  HRGN other = RegionOf(rect);
  ::CombineRgn(other, other, m_handle, RGN_AND);
  const Core::C2DRectangle bounds = BoundsOf(other);
  ::DeleteObject(other);
  return bounds;
}

bool IsRegionEmpty(HRGN region)
{
  RECT box{0, 0, 0, 0};
  if (::GetRgnBox(region, &box) == ERROR)
    return true;
  return box.right - box.left == 0 || box.bottom - box.top == 0;
}

}  // namespace Graphics
}  // namespace Orchid
