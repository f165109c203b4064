// A surface (a function of x and y) drawn as a height field whose colour follows the height
// from the low colour (z = 0) to the high colour (z = 1) in HSV.
#pragma once

#include "Orchid/DataModel/Controls/SurfaceViewer.h"
#include "Orchid/GUI/OpenGL/3DObjectBase.h"
#include "Orchid/Graphics/ColorConversions.h"

#include <cstdint>
#include <vector>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

enum E3DDrawStyle : std::int32_t
{
  k3DDrawPoints = 0,
  k3DDrawWireframe = 1,
  k3DDrawSolid = 2,
};

class C3DColorSurface : public GUI::OpenGL::C3DObjectBase
{
public:
  // A skin's positions counts give the samples along each axis; each is kept at most this
  // (over the same span), so one frame draws at most a million quadrilaterals.
  static constexpr int kMaxSamplesPerAxis = 1024;

  // The surface is not owned and must outlive the object.
  explicit C3DColorSurface(Controls::IConstCaptureSurfaceObject& surface);
  ~C3DColorSurface() override;

  void Draw() override;
  void SetLowColor(Graphics::CRGBColor const& color);
  void SetHighColor(Graphics::CRGBColor const& color);
  Graphics::CRGBColor const& GetLowColor() const { return m_low; }
  Graphics::CRGBColor const& GetHighColor() const { return m_high; }
  void SetDrawStyle(E3DDrawStyle style);
  E3DDrawStyle GetDrawStyle() const { return m_style; }
  Controls::CSurfaceViewer& GetViewer() { return m_viewer; }

private:
  // The sample at (x, y) into z and rgb.
  void Sample(double x, double y, double& z, double rgb[3]) const;
  void Vertex(double x, double y, double z, double const rgb[3]) const;

  Controls::CSurfaceViewer m_viewer;
  Graphics::CRGBColor m_low;
  Graphics::CRGBColor m_high;
  Graphics::HSVColorRange m_range;
  E3DDrawStyle m_style = k3DDrawSolid;
  // One column of samples: z and colour per row.
  std::vector<double> m_rowZ;
  std::vector<double> m_rowColors;
  std::vector<double> m_columnZ;
  std::vector<double> m_columnColors;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
