// The drawer of the colour scale: a strip whose colour runs from a low to a high colour, in HSV,
// linearly with the parameter value along one axis; the legend of colour-mapped displays.
// GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/ColorConversions.h"

#include <cstdint>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CColorScaleGraphics : public Graphics::C2DGraphicsBase
{
public:
  enum EOrientation : std::int32_t
  {
    kHorizontal = 0,  // low end at the left
    kVertical = 1     // low end at the bottom
  };
  // The strip's length comes from the axis's positions count: it is kept at most this.
  static constexpr int kMaxStripLength = 65536;

  // axis is not owned and must outlive the drawer.
  explicit CColorScaleGraphics(Controls::IParamViewerConfig& axis);
  ~CColorScaleGraphics() override;
  CColorScaleGraphics(CColorScaleGraphics const&) = delete;
  CColorScaleGraphics& operator=(CColorScaleGraphics const&) = delete;

  void SetLowColor(Graphics::CRGBColor const& color);
  void SetHighColor(Graphics::CRGBColor const& color);
  void MakeVertical();
  std::int32_t GetOrientation() const { return m_orientation; }

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const&) override { return true; }
  // The scale covers its whole rectangle.
  bool IsTransparent() override { return false; }

private:
  Core::TCommand<Graphics::C2DGraphicsBase> m_invalidateCommand;
  std::int32_t m_orientation;
  Controls::IParamViewerConfig* m_axis;
  Graphics::HSVColorRange m_colors;
  Graphics::CDIBBitmap m_strip;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
