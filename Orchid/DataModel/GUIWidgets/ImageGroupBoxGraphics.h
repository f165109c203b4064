// A frame drawn from nine images: four corners drawn once, four edges and a centre tiled or
// stretched over what the box's size leaves them.
#pragma once

#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/ImageDrawers.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase
{
public:
  enum EPart
  {
    kTopLeft = 0,
    kTopRight,
    kBottomLeft,
    kBottomRight,
    kTop,
    kLeft,
    kRight,
    kBottom,
    kCenter,
    kPartCount
  };

  CImageGroupBoxGraphics();

  // Fill mode of the edges and the centre: 1 tile, 2 stretch.
  void SetStretch(int mode);
  int GetStretch() const { return m_fillMode; }
  // Nothing for an index outside 0..8.
  void SetPartImage(int index, Graphics::ISharedImage const* image);
  void SetPartAlphaImage(int index, Graphics::ISharedImage const* image, Graphics::ISharedBitmap const* mask);
  // (0, 0, 0, 0) for an index outside 0..8.
  Core::C2DRectangle GetPartRectangle(int index) const;

  // Lays the parts out over the new size.
  void SetSize(Core::C2DSize const& size) override;
  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const& point) override;
  bool IsTransparent() override;

private:
  static bool IsValidPart(int index) { return index >= 0 && index < kPartCount; }

  Graphics::CImageGraphics m_parts[kPartCount];
  Core::C2DPoint m_positions[kPartCount];
  Core::C2DSize m_sizes[kPartCount];
  int m_fillMode;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
