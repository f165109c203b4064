/*
 * Gives a drawing pass a surface to draw on and brings the result to the target. The constructor
 * picks the target itself or prepares the cached bitmap, and the destructor composites that
 * bitmap, so the result appears on the target only when the canvas goes out of scope.
 */
#include "Orchid/DataModel/GUIWidgets/GraphCanvas.h"

#include "Orchid/Graphics/IBitmap.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

bool HasDirectPixelAccess(Graphics::IDrawSurface& surface)
{
  Graphics::IBitmap* bitmap = surface.GetTargetBitmap();
  if (bitmap == nullptr || bitmap->GetBits() == nullptr)
    return false;
  switch (bitmap->GetBitsPerPixel()) {
  case 8:
  case 16:
  case 24:
  case 32: return true;
  default: return false;
  }
}

CGraphCanvas::CGraphCanvas(Graphics::IDrawSurface& target, Graphics::CDIBBitmap& cache, Core::C2DSize const& size,
                           Core::C2DRectangle const& update, EComposition composition)
    : m_target(target), m_cache(cache), m_update(update), m_composition(composition), m_surface(nullptr)
{
  if (HasDirectPixelAccess(target)) {
    // m_offscreen stays null, which tells the destructor that there is nothing to composite.
    m_surface = &target;
    return;
  }
  if (m_cache.GetSize() != size)
    m_cache.SetSize(size);
  m_offscreen.reset(m_cache.CreateSurface(&target));
  if (!m_offscreen)
    return;
  // Paired with RestoreState in the destructor, which takes the clip off again.
  m_offscreen->SaveState();
  m_offscreen->IntersectClip(update);
  if (composition == kBlendOverTarget)
    m_cache.Clear();
  else
    m_offscreen->BlitSurface(target, update.GetPosition(), update.GetPosition(), update.GetSize());
  m_surface = m_offscreen.get();
}

CGraphCanvas::~CGraphCanvas()
{
  if (!m_offscreen)
    return;
  m_offscreen->RestoreState();
  // The surface over the cache is released before the bitmap is used as a source.
  m_offscreen.reset();
  if (m_composition == kBlendOverTarget)
    m_target.AlphaBlendBitmapAt(m_cache, m_update.GetPosition(), m_update.GetPosition(), m_update.GetSize(), 255);
  else
    m_target.BlitBitmap(m_cache, m_update.GetPosition(), m_update.GetPosition(), m_update.GetSize());
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
