// A small composition on a per-pixel-alpha DIB: an image, one frame of a film strip and a
// rotated label, each where it was put and nothing anywhere else.
#include "Orchid/Core/Value.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/IImage.h"
#include "Orchid/Graphics/ImageDrawers.h"
#include "Orchid/Graphics/TextDrawer.h"
#include "TestBitmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace Orchid::Graphics;
using GraphicsTest::RawPixel;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;
using Orchid::Core::C2DVector;

// Fills a 32-bit DIB with value(x, y) and hands the caller an image made from it. The bitmap dies
// on return, so the image has to outlive it.
std::unique_ptr<ISharedImage> Image(C2DSize size, std::uint32_t (*value)(int, int))
{
  CDIBBitmap bitmap(32, size);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      GraphicsTest::SetRawPixel(bitmap, x, y, value(x, y));
  return std::unique_ptr<ISharedImage>(dynamic_cast<ISharedImage*>(bitmap.CreateImage()));
}

// Draws at the graphics' own origin, moved to (x, y). Without the save and restore the offsets
// would add up: after the picture at (4, 4), the strip meant for (30, 4) would land at (34, 8).
void DrawAt(IDrawSurface& surface, I2DGraphics& graphics, int x, int y)
{
  surface.SaveState();
  surface.OffsetOrigin(C2DVector(x, y));
  graphics.Draw(surface, nullptr);
  surface.RestoreState();
}

// The right and bottom edges are outside: a box at 4 with width 20 holds columns 4 to 23.
bool InBox(int x, int y, C2DRectangle const& box)
{
  return x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;
}

TEST(Composition, ImageFilmStripFrameAndRotatedLabel)
{
  CDIBBitmap target(32, C2DSize(120, 90));
  // The pixel check below expects 0 wherever nothing was drawn, so the target starts out cleared.
  target.Clear();
  std::unique_ptr<IDrawSurface> surface(target.CreateSurface(nullptr));

  // A half-transparent 20 × 20 image, premultiplied.
  auto picture = Image(C2DSize(20, 20), [](int, int) { return 0x80400020u; });
  CImageGraphics image;
  image.SetAlphaImage(picture.get(), nullptr);
  image.FitToImage();
  DrawAt(*surface, image, 4, 4);

  // Frame 3 of an 8-frame strip 16 × 128: rows 48 to 63 of the strip, whose pixels name their row.
  auto stripImage = Image(C2DSize(16, 128), [](int, int y) { return 0xFF000000u | std::uint32_t(y); });
  CMultiFilmStripDrawer strip;
  strip.GetCatalog().SetCount(1);
  strip.GetCatalog().SetAlphaImage(0, stripImage.get(), nullptr);
  // 128 rows over 8 frames make 16 rows each, so frame 3 starts at row 48. The image and the count
  // are both set before the size is updated, since the frame height depends on them.
  strip.SetFrameCount(8);
  strip.UpdateSize();
  strip.SetFrameIndex(3);
  DrawAt(*surface, strip, 30, 4);

  // A label turned a quarter turn, sized to its text.
  Orchid::Core::TValue<char const*> text("Output");
  CTextDrawer label(text);
  CFont font;
  font.SetFaceName("Arial");
  font.SetHeight(-14);
  font.SetAngle(90.0f);
  label.SetFont(font);
  label.SetTransparent(true);
  label.SetColor(CRGBColor(255, 255, 255));
  DrawAt(*surface, label, 60, 4);
  const C2DSize labelSize = label.GetSize();
  // A quarter turn puts the length of the word on the vertical axis. If the angle were ignored the
  // box would be wide instead, and the test stops here because the pixel checks rely on this box.
  ASSERT_GT(labelSize.height, labelSize.width);

  const C2DRectangle imageBox(4, 4, 20, 20), stripBox(30, 4, 16, 16);
  const C2DRectangle labelBox(60, 4, labelSize.width, labelSize.height);
  int labelInk = 0;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) {
      const std::uint32_t p = RawPixel(target, x, y);
      if (InBox(x, y, imageBox)) {
        // Premultiplied source-over on a zero pixel leaves the source as it was, so the value must
        // come back bit for bit.
        EXPECT_EQ(p, 0x80400020u) << x << "," << y;
      } else if (InBox(x, y, stripBox)) {
        // Target row 4 shows strip row 48 and target row 19 shows row 63; a wrong frame would be
        // off by a multiple of 16.
        EXPECT_EQ(p, 0xFF000000u | std::uint32_t(48 + y - 4)) << x << "," << y;
      } else if (InBox(x, y, labelBox)) {
        const std::uint32_t alpha = p >> 24;
        // In premultiplied data no channel may exceed alpha. Text written as colour with alpha
        // left at 0 would fail here.
        EXPECT_GE(alpha, std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF})) << x << "," << y;
        if (alpha > 0)
          ++labelInk;
      } else {
        EXPECT_EQ(p, 0u) << x << "," << y;
      }
    }
  // An empty label box would pass the checks above, so some ink has to be counted as well.
  EXPECT_GT(labelInk, 30);
}

}  // namespace
