// A bar filled from one end in proportion to a ratio, drawn from two image lists (the unselected
// and the selected look of the bar), one image of each list per image index, with margins at both
// ends that are not part of the travel. GUI thread only.
#pragma once

#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/ImageCatalog.h"

#include <cstdint>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase
{
public:
  CMultiBitmapLinearDrawer();

  Graphics::CImageCatalog& GetUnselected() { return m_unselected; }
  Graphics::CImageCatalog& GetSelected() { return m_selected; }

  // Each setter redraws when the value changes.
  void SetRatio(float ratio);
  float GetRatio() const { return m_ratio; }
  void SetImageIndex(std::int32_t index);
  std::int32_t GetImageIndex() const { return m_imageIndex; }
  // The two lists exchange roles.
  void SetReversed(bool reversed);
  // Along x (true) or along y, filled from the bottom (false).
  void SetHorizontal(bool horizontal);
  bool IsHorizontal() const { return m_horizontal; }
  // Length at the position-0 end (left, or bottom) that is not part of the travel.
  void SetMarginBefore(std::int32_t margin);
  std::int32_t GetMarginBefore() const { return m_marginBefore; }
  // Length at the position-1 end (right, or top).
  void SetMarginAfter(std::int32_t margin);
  std::int32_t GetMarginAfter() const { return m_marginAfter; }
  // The travel: the length along the axis less both margins.
  int GetTravel() const;

  // The largest width and the largest height over the images of both lists.
  Core::C2DSize GetImageSize() const;

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  // Against the image of the piece drawn at the point.
  bool HitTest(Core::C2DPoint const& point) override;
  // Unless both lists hold an opaque image at the current index.
  bool IsTransparent() override;

private:
  struct SPiece
  {
    Core::C2DRectangle area;
    bool selected;
  };
  // The four pieces in drawing order (start or top margin first).
  void Layout(SPiece pieces[4]) const;

  Graphics::CDynamicImageCatalog m_unselected;
  Graphics::CDynamicImageCatalog m_selected;
  float m_ratio;
  std::int32_t m_imageIndex;
  bool m_reversed;
  bool m_horizontal;
  std::int32_t m_marginBefore;
  std::int32_t m_marginAfter;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
