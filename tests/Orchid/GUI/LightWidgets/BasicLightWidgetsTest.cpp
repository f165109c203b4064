// The ready-made light widgets: a text in the system colours, an owned graphics object and an
// image, each repainting its place when its graphics changes.
#include "tests/Support/GUI/FakeHost.h"
#include "tests/Support/GUI/TestEvents.h"
#include "tests/Support/GUI/TestInputManager.h"
#include "tests/Support/GUI/TestWidgets.h"

#include "Orchid/GUI/LightWidgets/BitmapLightWidget.h"
#include "Orchid/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orchid/GUI/LightWidgets/TextLightWidget.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/IImage.h"
#include "win32/Windows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Orchid::GUI::Testing;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;
using Orchid::GUI::LightWidgets::CBitmapLightWidget;
using Orchid::GUI::LightWidgets::CGraphicsLightWidget;
using Orchid::GUI::LightWidgets::CTextLightWidget;

// Converts a system colour to the pixel value read back from a 32-bit bitmap. COLORREF keeps red
// in its lowest byte and the pixel keeps blue there, so the outer bytes swap: 0x00563412 becomes
// 0x00123456.
std::uint32_t SystemColorPixel(int index)
{
  // GDI leaves alpha 0; the DIB holds 0x00RRGGBB.
  const COLORREF color = ::GetSysColor(index);
  return static_cast<std::uint32_t>(GetRValue(color)) << 16 | static_cast<std::uint32_t>(GetGValue(color)) << 8 |
         GetBValue(color);
}

TEST(TextLightWidget, StartsEmptyInTheSystemWindowColours)
{
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    CTextLightWidget widget(transparent);
    EXPECT_STREQ(widget.GetText().GetValue(), "");
    EXPECT_EQ(widget.GetDrawer().GetColor(),
              Orchid::Graphics::CRGBColor::FromColorRef(::GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_EQ(widget.IsTranslucent(), transparent);

    // Auto size goes off first, so that the 8 x 8 set next is not replaced by the size of the
    // empty text.
    widget.GetDrawer().SetAutoSize(false, false);
    widget.SetSize(C2DSize(8, 8));
    Orchid::Graphics::CDIBBitmap target(32, C2DSize(8, 8));
    // A known pattern shows whether the background was painted: the transparent widget must leave
    // it as it is, the opaque one must replace it with the window colour.
    FillPixels(target, 0x12345678u);
    std::unique_ptr<Orchid::Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
    widget.GetRecursiveGraphics()->Draw(*surface, nullptr);
    EXPECT_EQ(PixelAt(target, 4, 4), transparent ? 0x12345678u : SystemColorPixel(COLOR_WINDOW));
  }
}

TEST(TextLightWidget, ChangingTheTextRepaintsTheWidget)
{
  CFakeHost host;
  CTextLightWidget widget(false);
  widget.SetHost(&host, nullptr);
  widget.GetDrawer().SetAutoSize(false, false);
  widget.SetSize(C2DSize(50, 10));
  // Drops whatever the setup calls above invalidated, so that only the text change can satisfy the
  // checks below.
  host.invalidated.clear();
  widget.GetText().SetValue("Gain");
  ASSERT_FALSE(host.invalidated.empty());
  EXPECT_EQ(host.invalidated.back(), C2DRectangle(0, 0, 50, 10));

  // With auto size the widget follows its text.
  widget.GetDrawer().EnableAutoSize();
  // The size fitted to "Gain", kept as a copy to compare with the longer text.
  const C2DSize shortText = widget.GetSize();
  widget.GetText().SetValue("Gain and frequency");
  EXPECT_GT(widget.GetSize().width, shortText.width);
}

// Reports its destruction through a counter owned by the test, which must outlive it.
class CCountedGraphics : public CPaintGraphics
{
public:
  explicit CCountedGraphics(int& deletions) : CPaintGraphics(C2DSize(6, 7), 0xFF00FF00u), m_deletions(deletions) {}
  ~CCountedGraphics() override { ++m_deletions; }

private:
  int& m_deletions;
};

TEST(GraphicsLightWidget, ShowsAndOwnsItsGraphics)
{
  int deletions = 0;
  // Never deleted by the test: the widget takes it over, and the inner scope ends the widget's
  // life before the counter is checked.
  auto* graphics = new CCountedGraphics(deletions);
  {
    CFakeHost host;
    // Declared after the host, so it is destroyed first and never outlives the host it points to.
    CGraphicsLightWidget widget(graphics);
    widget.SetHost(&host, nullptr);
    EXPECT_EQ(widget.GetGraphics(), graphics);
    EXPECT_EQ(widget.GetSize(), C2DSize(6, 7));
    graphics->Invalidate();
    // Exactly one entry, without clearing the list first, so attaching the host must not
    // invalidate anything by itself.
    ASSERT_EQ(host.invalidated.size(), 1u);
    EXPECT_EQ(host.invalidated[0], C2DRectangle(0, 0, 6, 7));
    EXPECT_EQ(deletions, 0);
  }
  // One means the widget deleted its graphics once; zero would be a leak.
  EXPECT_EQ(deletions, 1);
}

TEST(BitmapLightWidget, TakesItsSizeFromTheImage)
{
  CFakeHost host;
  CBitmapLightWidget widget;
  widget.SetHost(&host, nullptr);
  EXPECT_EQ(widget.GetSize(), C2DSize(0, 0));

  Orchid::Graphics::CDIBBitmap pixels(32, C2DSize(4, 3));
  FillPixels(pixels, 0xFF804020u);
  std::unique_ptr<Orchid::Graphics::ISharedImage> image(
      dynamic_cast<Orchid::Graphics::ISharedImage*>(pixels.CreateImage()));
  // Also catches a failed dynamic_cast, which leaves the pointer null.
  ASSERT_TRUE(image);
  widget.GetImageGraphics().SetAlphaImage(image.get(), nullptr);
  widget.GetImageGraphics().FitToImage();
  EXPECT_EQ(widget.GetSize(), C2DSize(4, 3));
  ASSERT_FALSE(host.invalidated.empty());
  EXPECT_EQ(host.invalidated.back(), C2DRectangle(0, 0, 4, 3));

  Orchid::Graphics::CDIBBitmap target(32, C2DSize(4, 3));
  std::unique_ptr<Orchid::Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
  widget.GetRecursiveGraphics()->Draw(*surface, nullptr);
  // (3, 2) is the last pixel of the 4 x 3 image, so the drawing reaches the far corner. With alpha
  // 0xFF the colour arrives unblended.
  EXPECT_EQ(PixelAt(target, 3, 2), 0xFF804020u);
}

}  // namespace
