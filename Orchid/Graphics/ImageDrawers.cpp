/*
 * Draws catalog images through a surface, translating the requested region into source rectangles.
 * Region coordinates serve as both source and destination, so the image's corner lies at the
 * object's origin; tiling wraps the source, film strips shift it by the frame offset, and
 * stretching goes through a cached bitmap. Hit tests apply the matching wrap or shift before
 * asking the catalog. Owners of the multi-image drawers fill the catalog first and then call
 * UpdateSize, since catalog changes do not alter the object's size.
 */
#include "Orchid/Graphics/ImageDrawers.h"

#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Image.h"

#include <algorithm>
#include <memory>

namespace Orchid {
namespace Graphics {

namespace {

// a mod b for b > 0, never negative.
int Modulo(int a, int b)
{
  // The remainder takes the sign of a in C++: -3 % 10 is -3, which becomes 7.
  const int m = a % b;
  return m < 0 ? m + b : m;
}

Core::C2DSize LargestImage(CImageCatalog const& catalog)
{
  Core::C2DSize largest(0, 0);
  for (int i = 0; i < catalog.GetCount(); ++i) {
    const Core::C2DSize size = catalog.GetImageSize(i);
    // The two maxima are independent: images of 10 by 40 and 30 by 20 give 30 by 40, a size
    // neither of them has.
    largest.width = std::max(largest.width, size.width);
    largest.height = std::max(largest.height, size.height);
  }
  return largest;
}

}  // namespace

CImageGraphics::CImageGraphics() : m_catalog(1), m_mode(kPlain), m_cache(32, Core::C2DSize(0, 0)), m_cacheDirty(true)
{
  // Fills slot 0 so that it holds an element from the start. The element keeps its own result of
  // Share, so this local object may go at the end of the constructor.
  CSharedImage empty;
  m_catalog.SetAlphaImage(0, &empty, nullptr);
}

void CImageGraphics::SetAlphaImage(ISharedImage const* image, ISharedBitmap const* mask)
{
  m_catalog.SetAlphaImage(0, image, mask);
  // The cache is rebuilt only at the next stretched draw or hit test, so several changes in a row
  // cost one stretch.
  m_cacheDirty = true;
}

void CImageGraphics::SetNormalImage(ISharedImage const* image, ISharedBitmap const* mask)
{
  m_catalog.SetNormalImage(0, image, mask);
  m_cacheDirty = true;
}

void CImageGraphics::SetMode(int mode)
{
  if (mode == m_mode)
    return;
  // The cache flag needs no change here: it stays set from image changes made in other modes, and
  // RefreshStretchCache compares the size itself. Values outside EMode behave as plain.
  m_mode = mode;
  Invalidate();
}

void CImageGraphics::DrawTiled(IDrawSurface& surface, Core::C2DRectangle const& area)
{
  const Core::C2DSize image = m_catalog.GetImageSize(0);
  if (image.width <= 0 || image.height <= 0 || area.height < 1)
    return;
  // Starts inside a tile so that the pattern stays fixed to the object's origin whichever part is
  // redrawn. For an image 10 wide and an area at left 23 with width 15, the source starts at 3 and
  // the columns are 7 and 8 wide.
  int sourceY = Modulo(area.top, image.height);
  int y = area.top;
  int remainingHeight = area.height;
  while (remainingHeight > 0) {
    const int rowHeight = std::min(remainingHeight, image.height - sourceY);
    int sourceX = Modulo(area.left, image.width);
    int x = area.left;
    int remainingWidth = area.width;
    while (remainingWidth > 0) {
      const int columnWidth = std::min(remainingWidth, image.width - sourceX);
      m_catalog.DrawElementPart(0, surface, Core::C2DRectangle(sourceX, sourceY, columnWidth, rowHeight),
                                Core::C2DPoint(x, y));
      x += columnWidth;
      remainingWidth -= columnWidth;
      // Only the first column can start inside the image; later ones start at its left edge.
      sourceX = 0;
    }
    y += rowHeight;
    remainingHeight -= rowHeight;
    sourceY = 0;
  }
}

void CImageGraphics::RefreshStretchCache()
{
  const Core::C2DSize size = GetSize();
  // Catches size changes at the time of use, so resizing the object needs no hook to mark the
  // cache stale.
  if (m_cache.GetSize() != size) {
    m_cache.SetSize(size);
    m_cacheDirty = true;
  }
  if (!m_cacheDirty)
    return;
  CImageElement* element = m_catalog.GetElement(0);
  if (element != nullptr && element->GetImage() != nullptr) {
    std::unique_ptr<IDrawSurface> surface(m_cache.CreateSurface(nullptr));
    if (surface) {
      const Core::C2DSize image = element->GetImageSize();
      surface->StretchBitmapOpaque(*element->GetImage(), Core::C2DRectangle(0, 0, image.width, image.height),
                                   Core::C2DRectangle(0, 0, size.width, size.height));
    }
  }
  m_cacheDirty = false;
}

void CImageGraphics::Draw(IDrawSurface& surface, ISimple2DRegion const* region)
{
  const Core::C2DRectangle area = AreaOf(region);
  switch (m_mode) {
  case kTiled: DrawTiled(surface, area); break;
  case kStretched:
    RefreshStretchCache();
    // The cache has the object's size, so the same position serves as source and destination. A
    // transparent element must be blended, since a plain copy would overwrite the background.
    if (m_catalog.GetElement(0) != nullptr && !m_catalog.IsTransparent(0))
      surface.BlitBitmap(m_cache, area.GetPosition(), area.GetPosition(), area.GetSize());
    else
      surface.AlphaBlendBitmapAt(m_cache, area.GetPosition(), area.GetPosition(), area.GetSize(), 255);
    break;
  default: m_catalog.DrawElementPart(0, surface, area, area.GetPosition()); break;
  }
}

bool CImageGraphics::HitTest(Core::C2DPoint const& point)
{
  if (m_mode == kTiled) {
    const Core::C2DSize image = m_catalog.GetImageSize(0);
    // Modulo would divide by zero for an image without size.
    if (image.width <= 0 || image.height <= 0)
      return false;
    // Folding the point into one tile repeats the hit mask with the picture: x = 23 on a width of
    // 10 tests column 3.
    return m_catalog.HitTestElement(0, Core::C2DPoint(Modulo(point.x, image.width), Modulo(point.y, image.height)),
                                    Core::C2DPoint(0, 0));
  }
  if (m_mode == kStretched) {
    RefreshStretchCache();
    return true;
  }
  return m_catalog.HitTestElement(0, point, Core::C2DPoint(0, 0));
}

void CMultiImageDrawer::SetIndex(int index)
{
  if (index == m_index)
    return;
  // The index is stored unchecked; one outside the catalog draws nothing and is never hit.
  m_index = index;
  Invalidate();
}

void CMultiImageDrawer::UpdateSize() { SetSize(LargestImage(m_catalog)); }

void CMultiImageDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const* region)
{
  const Core::C2DRectangle area = AreaOf(region);
  m_catalog.DrawElementPart(m_index, surface, area, area.GetPosition());
}

bool CMultiImageDrawer::HitTest(Core::C2DPoint const& point)
{
  return m_catalog.HitTestElement(m_index, point, Core::C2DPoint(0, 0));
}

void CMultiFilmStripDrawer::SetImageIndex(int index)
{
  if (index == m_imageIndex)
    return;
  const int old = m_imageIndex;
  m_imageIndex = index;
  // A missing element or image at either index counts as different and also causes a redraw.
  if (!m_catalog.IsSameImage(old, index))
    Invalidate();
}

void CMultiFilmStripDrawer::SetFrameIndex(int frame)
{
  if (frame == m_frameIndex)
    return;
  m_frameIndex = frame;
  Invalidate();
}

void CMultiFilmStripDrawer::SetFrameCount(int count)
{
  // Keeps the count at 1 or more, which the divisions in UpdateSize and GetFrameOffset rely on.
  count = std::max(count, 1);
  if (count == m_frameCount)
    return;
  m_frameCount = count;
  Invalidate();
}

void CMultiFilmStripDrawer::UpdateSize()
{
  Core::C2DSize size = LargestImage(m_catalog);
  if (m_vertical)
    size.height /= m_frameCount;
  else
    size.width /= m_frameCount;
  SetSize(size);
}

int CMultiFilmStripDrawer::GetStripLength() const
{
  const Core::C2DSize size = LargestImage(m_catalog);
  return m_vertical ? size.height : size.width;
}

int CMultiFilmStripDrawer::GetFrameOffset() const
{
  const Core::C2DSize image = m_catalog.GetImageSize(m_imageIndex);
  const long long side = m_vertical ? image.height : image.width;
  // Multiplying before dividing spreads the rounding over the strip: side 100 with 6 frames puts
  // frame 5 at 83, where 5 times the rounded 16 would give 80. The 64-bit side keeps the product
  // from overflowing.
  return static_cast<int>(side * m_frameIndex / m_frameCount);
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const* region)
{
  const Core::C2DRectangle area = AreaOf(region);
  Core::C2DRectangle source = area;
  // Only the source moves along the strip; the destination stays at the requested area.
  if (m_vertical)
    source.top += GetFrameOffset();
  else
    source.left += GetFrameOffset();
  m_catalog.DrawElementPart(m_imageIndex, surface, source, area.GetPosition());
}

bool CMultiFilmStripDrawer::HitTest(Core::C2DPoint const& point)
{
  Core::C2DPoint moved = point;
  if (m_vertical)
    moved.y += GetFrameOffset();
  else
    moved.x += GetFrameOffset();
  return m_catalog.HitTestElement(m_imageIndex, moved, Core::C2DPoint(0, 0));
}

}  // namespace Graphics
}  // namespace Orchid
