/*
 * Draws a widget into a given surface by sending its window WM_PRINT. At full opacity the window
 * prints straight into the surface's device context; otherwise it prints into a 32-bit bitmap that
 * is then blended onto the surface. The bitmap is kept between draws, replaced when the widget's
 * size changes and dropped when the opacity returns to 1. Hit tests are likewise answered by the
 * window itself.
 */
#include "Orchid/GUI/Widgets/WidgetDrawer.h"

#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/Widgets/Widget.h"
#include "Orchid/GUI/Widgets/WindowFunctions.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include <cstdint>

namespace Orchid {
namespace GUI {

namespace {

constexpr LPARAM kPrintFlags = PRF_CHECKVISIBLE | PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND;

// The printed image lies over black: every pixel of it is opaque before it is blended with the
// widget's opacity (drawing writes no alpha).
void MakeOpaque(Graphics::CDIBBitmap& dib)
{
  auto* pixels = static_cast<std::uint32_t*>(dib.GetBits());
  Core::C2DSize const size = dib.GetSize();
  if (!pixels || dib.GetBitsPerPixel() != 32)
    return;
  // Widened before multiplying, so a large bitmap cannot overflow int.
  std::size_t const count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
  for (std::size_t i = 0; i < count; ++i)
    pixels[i] |= 0xFF000000u;
}

}  // namespace

CWidgetDrawer::CWidgetDrawer(IWidget& widget)
    : m_widget(widget), m_opacityListener(this, &CWidgetDrawer::OnOpacityChanged)
{
  // The drawer is a member of CWidgetBase, so the root base class exists before it and outlives
  // it.
  m_widget.GetOpacityChangedEvents().AddListener(&m_opacityListener);
}

CWidgetDrawer::~CWidgetDrawer() { m_widget.GetOpacityChangedEvents().RemoveListener(&m_opacityListener); }

void CWidgetDrawer::OnOpacityChanged()
{
  if (m_widget.GetOpacity() == 1.0f)
    m_cachedDIB.reset();
}

void CWidgetDrawer::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  if (!m_widget.IsVisible())
    return;
  HWND window = m_widget.GetHandle();
  Core::C2DSize const size = m_widget.GetSize();
  // Only the region's bounding box clips, not its shape; without a region the whole widget is
  // drawn.
  Core::C2DRectangle const clip = region ? region->GetBounds() : Core::C2DRectangle(Core::C2DPoint(), size);
  surface.SaveState();
  surface.IntersectClip(clip);
  LPARAM const flags = kPrintFlags | (m_printChildren ? PRF_CHILDREN : 0);
  // Rounds to nearest: 0.5 gives 128, and 0.999 already gives 255 and takes the direct path.
  int const alpha = static_cast<int>(m_widget.GetOpacity() * 255.0f + 0.5f);
  if (alpha >= 255) {
    SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(surface.GetDC()), flags);
  } else {
    if (m_cachedDIB && m_cachedDIB->GetSize() != size)
      m_cachedDIB.reset();
    if (!m_cachedDIB)
      m_cachedDIB = std::make_unique<Graphics::CDIBBitmap>(32, size);
    if (m_cachedDIB->GetHandle()) {
      if (Graphics::IDrawSurface* print = m_cachedDIB->CreateSurface(nullptr)) {
        // The cached bitmap still holds the previous image, so all of it is cleared before the
        // clip narrows drawing.
        print->SetFillColor(Graphics::CRGBColor(0, 0, 0));
        print->FillRect(Core::C2DRectangle(Core::C2DPoint(), m_cachedDIB->GetSize()));
        // The window paints what its clipping shows: the part asked for.
        print->IntersectClip(clip);
        SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(print->GetDC()), flags);
        delete print;
        MakeOpaque(*m_cachedDIB);
        surface.AlphaBlendBitmapAt(*m_cachedDIB, Core::C2DPoint(), Core::C2DPoint(), size,
                                   static_cast<unsigned char>(alpha < 0 ? 0 : alpha));
      }
    }
  }
  surface.RestoreState();
}

bool CWidgetDrawer::HitTest(Core::C2DPoint const& point)
{
  HWND window = m_widget.GetHandle();
  if (!window)
    return false;
  LRESULT const hit = SendMessageA(window, WM_NCHITTEST, 0, PointToLParam(point));
  // Other codes, borders and caption included, count as a hit.
  return hit != HTERROR && hit != HTTRANSPARENT && hit != HTNOWHERE;
}

}  // namespace GUI
}  // namespace Orchid
