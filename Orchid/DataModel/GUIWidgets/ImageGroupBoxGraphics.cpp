/*
 * Lays out and paints nine images as a resizable frame. SetSize turns the box size and the image
 * sizes into one rectangle per part, and drawing, hit testing and GetPartRectangle all work from
 * these stored rectangles. The image setters leave the rectangles alone, so a new image's size
 * counts from the next SetSize on. Draw and HitTest translate into a part's own coordinates before
 * handing over to it, while IsTransparent judges by which images are present.
 */
#include "Orchid/DataModel/GUIWidgets/ImageGroupBoxGraphics.h"

#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include <algorithm>
#include <memory>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Brings a 64-bit length back into 0..0x7FFFFFFF. A box 10 wide with two corners 8 wide leaves its
// top edge 10 - 8 - 8 = -6, which becomes 0.
int NonNegative(long long value) { return static_cast<int>(std::max(0LL, std::min<long long>(value, 0x7FFFFFFF))); }

}  // namespace

CImageGroupBoxGraphics::CImageGroupBoxGraphics() : m_fillMode(0) { SetStretch(Graphics::CImageGraphics::kTiled); }

void CImageGroupBoxGraphics::SetStretch(int mode)
{
  const bool changed = mode != m_fillMode;
  m_fillMode = mode;
  // Starts at kTop, the first part after the four corners, so the corners keep their own mode.
  for (int i = kTop; i < kPartCount; ++i)
    m_parts[i].SetMode(mode);  // invalidates the part only when its mode changes
  if (changed)
    Invalidate();
}

void CImageGroupBoxGraphics::SetPartImage(int index, Graphics::ISharedImage const* image)
{
  if (!IsValidPart(index))
    return;
  m_parts[index].SetNormalImage(image, nullptr);
  Invalidate();
}

void CImageGroupBoxGraphics::SetPartAlphaImage(int index, Graphics::ISharedImage const* image,
                                               Graphics::ISharedBitmap const* mask)
{
  if (!IsValidPart(index))
    return;
  m_parts[index].SetAlphaImage(image, mask);
  Invalidate();
}

Core::C2DRectangle CImageGroupBoxGraphics::GetPartRectangle(int index) const
{
  if (!IsValidPart(index))
    return Core::C2DRectangle();
  return Core::C2DRectangle(m_positions[index], m_sizes[index]);
}

void CImageGroupBoxGraphics::SetSize(Core::C2DSize const& size)
{
  C2DGraphicsBase::SetSize(size);
  const Core::C2DSize box = GetSize();
  // Kept in 64 bits so that the sums and differences below can't overflow an int.
  const long long W = box.width;
  const long long H = box.height;

  long long w[kPartCount];
  long long h[kPartCount];
  for (int i = 0; i < kPartCount; ++i) {
    const Core::C2DSize image = m_parts[i].GetImageSize();
    w[i] = std::max(0, image.width);
    h[i] = std::max(0, image.height);
    m_parts[i].SetSize(Core::C2DSize(static_cast<int>(w[i]), static_cast<int>(h[i])));
  }

  auto place = [&](int i, long long x, long long y, long long width, long long height) {
    // Positions may be negative when the box is smaller than its corners.
    m_positions[i] = Core::C2DPoint(static_cast<int>(std::max<long long>(x, -0x7FFFFFFF)),
                                    static_cast<int>(std::max<long long>(y, -0x7FFFFFFF)));
    m_sizes[i] = Core::C2DSize(NonNegative(width), NonNegative(height));
  };
  // Corners take their image's size. An edge takes only its thickness from its image, and its
  // length is what the two corners beside it leave: in a box 100 wide with corners 10 wide, the
  // top edge starts at 10 and is 80 wide. The centre is bounded by the edges' thickness, not by
  // the corners.
  place(kTopLeft, 0, 0, w[0], h[0]);
  place(kTopRight, W - w[1], 0, w[1], h[1]);
  place(kBottomLeft, 0, H - h[2], w[2], h[2]);
  place(kBottomRight, W - w[3], H - h[3], w[3], h[3]);
  place(kTop, w[0], 0, W - w[0] - w[1], h[4]);
  place(kLeft, 0, h[0], w[5], H - h[0] - h[2]);
  place(kRight, W - w[6], h[1], w[6], H - h[1] - h[3]);
  place(kBottom, w[2], H - h[7], W - w[2] - w[3], h[7]);
  place(kCenter, w[5], h[4], W - w[5] - w[6], H - h[4] - h[7]);

  for (int i = 0; i < kPartCount; ++i)
    m_parts[i].SetSize(m_sizes[i]);
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  // Without a region the whole box is drawn; this pointer keeps the substitute alive until the
  // loop ends.
  std::unique_ptr<Graphics::ISimple2DRegion> own;
  if (region == nullptr) {
    own.reset(new Graphics::CSimple2DRegion(Core::C2DRectangle(Core::C2DPoint(0, 0), GetSize())));
    region = own.get();
  }
  for (int k = 0; k < kPartCount; ++k) {
    const Core::C2DPoint& position = m_positions[k];
    std::unique_ptr<Graphics::ISimple2DRegion> part(region->Clone());
    if (part == nullptr)
      continue;
    part->IntersectRect(Core::C2DRectangle(position, m_sizes[k]));
    if (part->IsEmpty())
      continue;
    // Region and origin shift by opposite amounts: for a part at (10, 0), box pixel (15, 3)
    // becomes (5, 3) in the part. The origin is moved back after each part, since the next offset
    // counts from the box's corner.
    part->Offset(Core::C2DVector(-position.x, -position.y));
    surface.OffsetOrigin(Core::C2DVector(position.x, position.y));
    m_parts[k].Draw(surface, part.get());
    surface.OffsetOrigin(Core::C2DVector(-position.x, -position.y));
  }
}

bool CImageGroupBoxGraphics::HitTest(Core::C2DPoint const& point)
{
  for (int k = 0; k < kPartCount; ++k) {
    // Tiled and stretched parts hit outside their own rectangle, and stretched ones without an
    // image too; keep each to its rectangle and its image.
    const Core::C2DPoint local(point.x - m_positions[k].x, point.y - m_positions[k].y);
    const Core::C2DSize image = m_parts[k].GetImageSize();
    if (image.width <= 0 || image.height <= 0)
      continue;
    if (local.x < 0 || local.y < 0 || local.x >= m_sizes[k].width || local.y >= m_sizes[k].height)
      continue;
    if (m_parts[k].HitTest(local))
      return true;
  }
  return false;
}

bool CImageGroupBoxGraphics::IsTransparent()
{
  bool empty[kPartCount];
  int emptyCount = 0;
  for (int k = 0; k < kPartCount; ++k) {
    if (m_parts[k].IsTransparent())
      return true;
    const Core::C2DSize image = m_parts[k].GetImageSize();
    empty[k] = image.width <= 0 || image.height <= 0;
    emptyCount += empty[k] ? 1 : 0;
  }
  // No image at all leaves the whole box see-through. A centre image alone fills it, because edges
  // without images have no thickness; the line test below would wrongly call that case
  // transparent.
  if (emptyCount == kPartCount)
    return true;
  if (emptyCount == kPartCount - 1 && !empty[kCenter])
    return false;
  // The three rows, then the three columns, as part indices. A line with some images present and
  // some absent has a gap; one wholly absent has none, as its neighbours take over its room.
  static const int kLines[6][3] = {{0, 4, 1}, {5, 8, 6}, {2, 7, 3}, {0, 5, 2}, {4, 8, 7}, {1, 6, 3}};
  for (auto const& line : kLines)
    if (empty[line[0]] != empty[line[1]] || empty[line[1]] != empty[line[2]])
      return true;
  return false;
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
