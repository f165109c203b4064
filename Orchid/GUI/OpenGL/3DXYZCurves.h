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

  void Draw() override;
  void SetColor(Graphics::CRGBColor const& color);
  void SetPositionsCount(std::int32_t count);
  std::int32_t GetPositionsCount() const { return m_positionsCount; }
  Controls::ICurveViewer& GetXViewer() { return m_xViewer; }
  Controls::ICurveViewer& GetYViewer() { return m_yViewer; }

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
