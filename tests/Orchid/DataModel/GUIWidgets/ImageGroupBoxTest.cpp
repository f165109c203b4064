// Layout, drawing, hit testing and transparency of the nine-image frame.
#include "Orchid/DataModel/GUIWidgets/GUIImageGroupBox.h"
#include "Orchid/DataModel/GUIWidgets/ImageGroupBoxGraphics.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Orchid::DataModel::GUIWidgets;
using namespace GUIWidgetsTest;
using Box = CImageGroupBoxGraphics;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;

// Part k is drawn in colour 0xFF000000 + k + 1.
std::uint32_t PartColour(int k) { return 0xFF000000u | std::uint32_t(k + 1); }

// Fixture that owns one box and the images it is given. Each part gets a solid image in its own
// colour, so a pixel read back names the part that painted it, and the image sizes decide the
// layout. A part that a test does not give stays without an image, which several tests rely on.
class ImageGroupBox : public ::testing::Test
{
protected:
  // The unique_ptr goes into images first and the box gets the raw pointer. Later calls may regrow
  // the vector, but that moves only the pointers, so addresses already handed over stay valid.
  void Give(int part, C2DSize size)
  {
    images.push_back(SolidImage(size, PartColour(part)));
    box.SetPartImage(part, images.back().get());
  }
  void GiveAll(C2DSize size)
  {
    for (int k = 0; k < Box::kPartCount; ++k)
      Give(k, size);
  }

  Box box;
  // Owns the images for the length of a test, since the box is only handed raw pointers.
  std::vector<std::unique_ptr<Orchid::Graphics::ISharedImage>> images;
};

TEST_F(ImageGroupBox, LaysOutNineEqualImages)
{
  GiveAll(C2DSize(10, 10));
  box.SetSize(C2DSize(100, 50));
  // Indexed by part number, as x, y, width, height: four corners, then top, left, right, bottom,
  // centre. The edges get what the corners leave: 100 - 10 - 10 = 80 wide and 50 - 10 - 10 = 30
  // high.
  const C2DRectangle expected[Box::kPartCount] = {
      {0, 0, 10, 10},  {90, 0, 10, 10},  {0, 40, 10, 10},  {90, 40, 10, 10}, {10, 0, 80, 10},
      {0, 10, 10, 30}, {90, 10, 10, 30}, {10, 40, 80, 10}, {10, 10, 80, 30},
  };
  for (int k = 0; k < Box::kPartCount; ++k) {
    const C2DRectangle r = box.GetPartRectangle(k);
    EXPECT_EQ(r.GetPosition(), expected[k].GetPosition()) << "part " << k;
    EXPECT_EQ(r.GetSize(), expected[k].GetSize()) << "part " << k;
  }
  EXPECT_FALSE(box.IsTransparent());
}

// Two corners of 10 need 20 pixels but the box has 15, so the span between them would be -5 and is
// held at 0. The corners keep their full size: the bottom-right one starts at 15 - 10 = 5 and
// overlaps the top-left one.
TEST_F(ImageGroupBox, SmallBoxClampsEdgesAndOverlapsCorners)
{
  GiveAll(C2DSize(10, 10));
  box.SetSize(C2DSize(15, 15));
  for (int k : {Box::kTop, Box::kBottom})
    EXPECT_EQ(box.GetPartRectangle(k).GetWidth(), 0) << k;
  for (int k : {Box::kLeft, Box::kRight})
    EXPECT_EQ(box.GetPartRectangle(k).GetHeight(), 0) << k;
  EXPECT_EQ(box.GetPartRectangle(Box::kCenter).GetSize(), C2DSize(0, 0));
  EXPECT_EQ(box.GetPartRectangle(Box::kBottomRight).GetPosition(), C2DPoint(5, 5));
}

// An edge runs between its neighbouring corners but keeps its own image's thickness. Top spans x 4
// to 40 - 5 = 35, so 31 wide and 2 high. Left starts below the 6-high corner and, with no
// bottom-left image, runs to the box's end: 30 - 6 = 24. The centre is bounded by the edges and
// not by the corners, so it starts at (8, 2) and reaches the far sides, where the edges are
// missing.
TEST_F(ImageGroupBox, EdgesTakeTheirOwnThickness)
{
  Give(Box::kTopLeft, C2DSize(4, 6));
  Give(Box::kTopRight, C2DSize(5, 7));
  Give(Box::kTop, C2DSize(3, 2));
  Give(Box::kLeft, C2DSize(8, 3));
  box.SetSize(C2DSize(40, 30));
  EXPECT_EQ(box.GetPartRectangle(Box::kTop), C2DRectangle(4, 0, 31, 2));
  EXPECT_EQ(box.GetPartRectangle(Box::kLeft), C2DRectangle(0, 6, 8, 24));
  EXPECT_EQ(box.GetPartRectangle(Box::kCenter), C2DRectangle(8, 2, 32, 28));
}

TEST_F(ImageGroupBox, CentreOnlyCoversTheBoxAndIsTransparent)
{
  // With no edge images nothing insets the centre, so a 3 x 3 image has to fill all of 12 x 9. The
  // two pixels read below are opposite corners of the box.
  Give(Box::kCenter, C2DSize(3, 3));
  box.SetSize(C2DSize(12, 9));
  EXPECT_EQ(box.GetPartRectangle(Box::kCenter), C2DRectangle(0, 0, 12, 9));
  EXPECT_TRUE(box.IsTransparent());  // the eight other parts have no image

  Orchid::Graphics::CDIBBitmap target(32, C2DSize(12, 9));
  target.Clear();
  std::unique_ptr<Orchid::Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
  box.Draw(*surface, nullptr);
  // The mask drops the top byte, so only the colour is compared and not the alpha left in the
  // bitmap.
  EXPECT_EQ(PixelAt(target, 0, 0) & 0xFFFFFFu, PartColour(Box::kCenter) & 0xFFFFFFu);
  EXPECT_EQ(PixelAt(target, 11, 8) & 0xFFFFFFu, PartColour(Box::kCenter) & 0xFFFFFFu);
}

TEST_F(ImageGroupBox, DrawsCornersOnceAndTilesOrStretchesTheRest)
{
  GiveAll(C2DSize(4, 4));
  box.SetSize(C2DSize(16, 12));
  Orchid::Graphics::CDIBBitmap target(32, C2DSize(16, 12));
  std::unique_ptr<Orchid::Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
  struct Probe
  {
    int x, y, part;
  };
  // With 4 x 4 images in a 16 x 12 box the middle column is x 4 to 11 and the middle row y 4 to 7.
  // The probe at (11, 7) is therefore the centre's last pixel, which a fill that stops short would
  // miss.
  const Probe probes[] = {{1, 1, Box::kTopLeft},       {14, 1, Box::kTopRight}, {1, 10, Box::kBottomLeft},
                          {14, 10, Box::kBottomRight}, {8, 1, Box::kTop},       {1, 6, Box::kLeft},
                          {14, 6, Box::kRight},        {8, 10, Box::kBottom},   {8, 6, Box::kCenter},
                          {11, 7, Box::kCenter}};
  for (int mode : {1, 2}) {
    box.SetStretch(mode);
    EXPECT_EQ(box.GetStretch(), mode);
    // Cleared for each mode, or the second pass could succeed on pixels the first one left behind.
    target.Clear();
    box.Draw(*surface, nullptr);
    for (Probe const& p : probes)
      EXPECT_EQ(PixelAt(target, p.x, p.y) & 0xFFFFFFu, PartColour(p.part) & 0xFFFFFFu)
          << "mode " << mode << " at " << p.x << "," << p.y;
  }
}

TEST_F(ImageGroupBox, ChangingTheFillModeRedrawsOnce)
{
  GiveAll(C2DSize(4, 4));
  // Attached after the images are set, so that only redraws caused by SetStretch are counted.
  CRectCounter redraws;
  box.AddRedrawListener(&redraws);
  // Mode 1 is already in force on a new box, so setting it is no change and must not redraw.
  box.SetStretch(1);
  EXPECT_EQ(redraws.count, 0);
  box.SetStretch(2);
  EXPECT_EQ(redraws.count, 1);
  // The counter is a local and dies before the fixture's box, so it has to be detached here.
  box.GetRedrawEvents().RemoveListener(&redraws);
}

// Without corners the top part spans the full width, x 0 to 19 and y 0 to 3. (10, 10) lies inside
// the box but in the centre, which has no image, and (-1, 2) is level with the top part but left
// of the box.
TEST_F(ImageGroupBox, HitsOnlyInsideTheParts)
{
  Give(Box::kTop, C2DSize(4, 4));
  box.SetStretch(2);
  box.SetSize(C2DSize(20, 20));
  EXPECT_TRUE(box.HitTest(C2DPoint(10, 2)));
  EXPECT_FALSE(box.HitTest(C2DPoint(10, 10)));
  EXPECT_FALSE(box.HitTest(C2DPoint(-1, 2)));
}

TEST(ImageGroupBoxTransparency, OpaqueOnlyWhenEveryPartHasAnOpaqueImage)
{
  struct Case
  {
    std::vector<int> filled;
    int alphaPart;  // -1: none
    bool transparent;
  };
  // Eight images are not enough: part 8, the centre, is still empty. With all nine filled, a
  // single alpha image makes the whole box transparent again.
  const Case cases[] = {
      {{}, -1, true},
      {{Box::kCenter}, -1, true},
      {{0, 1, 2, 3, 4, 5, 6, 7}, -1, true},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, -1, false},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, Box::kTop, true},
  };
  for (Case const& c : cases) {
    Box box;
    std::vector<std::unique_ptr<Orchid::Graphics::ISharedImage>> images;
    for (int k : c.filled) {
      images.push_back(SolidImage(C2DSize(2, 2), PartColour(k)));
      if (k == c.alphaPart)
        box.SetPartAlphaImage(k, images.back().get(), nullptr);
      else
        box.SetPartImage(k, images.back().get());
    }
    EXPECT_EQ(box.IsTransparent(), c.transparent) << c.filled.size() << " parts, alpha " << c.alphaPart;
  }
}

TEST(GUIImageGroupBox, TakesNoMouseInputAndSizesThroughItsDrawing)
{
  CGUIImageGroupBox widget;
  EXPECT_FALSE(widget.IsHitTestable());
  // The size is set on the drawing and read from the widget, which shows that the two share one
  // size.
  widget.GetBoxGraphics().SetSize(C2DSize(30, 20));
  EXPECT_EQ(widget.GetSize(), C2DSize(30, 20));
}

}  // namespace
