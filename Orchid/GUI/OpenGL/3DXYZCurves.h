// Two curves combined into one space curve: x from the first, y from the second, z the mean
// of both abscissas; a translucent ribbon joins the curve to the axis through both defaults.
#pragma once

#include "Orchid/DataModel/Controls/CurveViewer.h"
#include "Orchid/GUI/OpenGL/3DObjectBase.h"
#include "Orchid/Graphics/RGBColor.h"

#include <cstdint>
#include <vector>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class C3DXYZCurves : public GUI::OpenGL::C3DObjectBase
{
public:
  // The curves are not owned and must outlive the object.
  C3DXYZCurves(Controls::IConstCaptureCurveObject& xCurve, Controls::IConstCaptureCurveObject& yCurve);
  ~C3DXYZCurves() override;

  // The sample count sizes the point buffer: a skin's "positions_count" is kept in 0..this, the
  // range to publish for it.
  static constexpr std::int32_t kMaxSampleCount = 65536;

  void Draw() override;
  void SetColor(Graphics::CRGBColor const& color);
  Graphics::CRGBColor const& GetColor() const { return m_color; }
  // Clamped to 0..kMaxSampleCount.
  void SetSampleCount(std::int32_t count);
  std::int32_t GetSampleCount() const { return m_positionsCount; }
  Controls::CCurveViewer& GetXViewer() { return m_xViewer; }
  Controls::CCurveViewer& GetYViewer() { return m_yViewer; }

private:
  Controls::CCurveViewer m_xViewer;
  Controls::CCurveViewer m_yViewer;
  Graphics::CRGBColor m_color;
  std::int32_t m_positionsCount = 1024;
  // x, y, z per point.
  std::vector<float> m_points;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
