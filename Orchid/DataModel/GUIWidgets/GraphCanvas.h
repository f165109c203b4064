// Where the graph widgets draw: straight onto a surface that writes DIB memory, or through one
// cached 32-bit bitmap that is composited onto the target afterwards. Also the pixel rounding
// the graphs share.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"

#include <climits>
#include <memory>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// True when the surface draws into a DIB whose pixels it writes itself (the rasteriser).
bool HasDirectPixelAccess(Graphics::IDrawSurface& surface);

// x + 1/2 truncated toward zero, saturated to the int range; NaN gives INT_MIN.
inline int RoundHalf(double x)
{
  const double r = x + 0.5;
  if (!(r > -2147483648.0))
    return INT_MIN;
  if (r >= 2147483647.0)
    return INT_MAX;
  return static_cast<int>(r);
}

// a - b - 1 without overflow, saturated to the int range: the row of a value rounded to b.
inline int RowFromBottom(int height, int rounded)
{
  const long long row = static_cast<long long>(height) - rounded - 1;
  return row < INT_MIN ? INT_MIN : (row > INT_MAX ? INT_MAX : static_cast<int>(row));
}

// A drawing pass over the update rectangle of a graph of the given size. With direct pixel access
// the target itself is drawn on; otherwise the cached bitmap (re-created only when the size
// changes), clipped to the update rectangle, starts either cleared to transparent black (then
// alpha-blended onto the target) or as a copy of the target's pixels (then copied back opaque).
class CGraphCanvas
{
public:
  enum EComposition
  {
    kBlendOverTarget,
    kCopyOfTarget
  };

  CGraphCanvas(Graphics::IDrawSurface& target, Graphics::CDIBBitmap& cache, Core::C2DSize const& size,
               Core::C2DRectangle const& update, EComposition composition);
  // Composites the cached bitmap onto the target when it was drawn on.
  ~CGraphCanvas();
  CGraphCanvas(CGraphCanvas const&) = delete;
  CGraphCanvas& operator=(CGraphCanvas const&) = delete;

  // Null when no surface could be made over the cache.
  Graphics::IDrawSurface* GetSurface() { return m_surface; }
  bool IsOffscreen() const { return m_offscreen != nullptr; }

private:
  Graphics::IDrawSurface& m_target;
  Graphics::CDIBBitmap& m_cache;
  Core::C2DRectangle m_update;
  EComposition m_composition;
  std::unique_ptr<Graphics::IDrawSurface> m_offscreen;
  Graphics::IDrawSurface* m_surface;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
