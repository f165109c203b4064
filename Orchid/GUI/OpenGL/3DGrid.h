// Three grid planes (z = rz, y = ry, x = rx) through the reference point given by the axes'
// default values, one line per axis position.
#pragma once

#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/GUI/OpenGL/3DObjectBase.h"
#include "Orchid/Graphics/RGBColor.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class C3DGrid : public GUI::OpenGL::C3DObjectBase
{
public:
  // Lines drawn per axis direction and side of the origin, whatever positions count a skin
  // gives the axis.
  static constexpr int kMaxLinesPerWalk = 4096;

  C3DGrid(Objects::IConstParamInfo const& x, Objects::IConstParamInfo const& y, Objects::IConstParamInfo const& z);
  ~C3DGrid() override;

  void Draw() override;
  void SetColor(Graphics::CRGBColor const& color);
  Controls::CParamViewerConfig& GetXAxis() { return m_x; }
  Controls::CParamViewerConfig& GetYAxis() { return m_y; }
  Controls::CParamViewerConfig& GetZAxis() { return m_z; }

private:
  Controls::CParamViewerConfig m_x;
  Controls::CParamViewerConfig m_y;
  Controls::CParamViewerConfig m_z;
  Graphics::CRGBColor m_color;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
