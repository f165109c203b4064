/*
 * Draws a sampled surface as a grid of quadrilaterals coloured by height. Draw turns each axis
 * configuration into a sample count and a step, then walks along x holding two columns of samples,
 * so a grid point is evaluated once although up to four quads share it. Redraw events from the
 * viewer run the base class's change command, and the setters call NotifyChanged when a value
 * differs.
 */
#include "Orchid/GUI/OpenGL/3DColorSurface.h"

#include "win32/OpenGL.h"

#include <algorithm>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

bool SameColor(Graphics::CRGBColor const& a, Graphics::CRGBColor const& b)
{
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Sample count and step of an axis; 128 samples for a continuous axis. A count above the limit
// is cut to it with a step that spans the same range.
void AxisSampling(Controls::IParamViewerConfig const& config, int& count, double& step)
{
  int const positions = config.GetPositionsCount();
  count = positions == -1 ? 128 : positions;
  double const visible = config.GetVisiblePositions();
  // With 11 visible positions the step is 0.1. With one or fewer visible, the count divides the
  // range 0..1, so 128 samples give 1/127; a count of one gets step 0 instead of a division by
  // zero.
  step = visible > 1.0 ? 1.0 / (visible - 1.0) : count > 1 ? 1.0 / (count - 1) : 0.0;
  if (count > C3DColorSurface::kMaxSamplesPerAxis) {
    // Keeps (count - 1) * step unchanged: 2047 samples at 1/2046 become 1024 samples at 1/1023.
    step *= static_cast<double>(count - 1) / (C3DColorSurface::kMaxSamplesPerAxis - 1);
    count = C3DColorSurface::kMaxSamplesPerAxis;
  }
}

}  // namespace

C3DColorSurface::C3DColorSurface(Controls::IConstCaptureSurfaceObject& surface)
    : m_viewer(surface), m_low(0, 0, 0), m_high(255, 255, 255)
{
  // m_low and m_high serve the comparisons and getters while Sample reads m_range, so a colour has
  // to be set in both.
  m_range.SetLowColor(m_low);
  m_range.SetHighColor(m_high);
  m_viewer.GetRedrawEvents()->AddListener(GetChangeCommand());
}

C3DColorSurface::~C3DColorSurface() { m_viewer.GetRedrawEvents()->RemoveListener(GetChangeCommand()); }

void C3DColorSurface::SetLowColor(Graphics::CRGBColor const& color)
{
  if (SameColor(color, m_low))
    return;
  m_low = color;
  m_range.SetLowColor(color);
  NotifyChanged();
}

void C3DColorSurface::SetHighColor(Graphics::CRGBColor const& color)
{
  if (SameColor(color, m_high))
    return;
  m_high = color;
  m_range.SetHighColor(color);
  NotifyChanged();
}

void C3DColorSurface::SetDrawStyle(E3DDrawStyle style)
{
  if (style == m_style)
    return;
  m_style = style;
  NotifyChanged();
}

void C3DColorSurface::Sample(double x, double y, double& z, double rgb[3]) const
{
  z = m_viewer.GetSurfacePosition(x, y, false);
  // Only the colour position is clamped. A height of 1.2 is still drawn at 1.2, but with the
  // colour of height 1.
  double const t = std::max(std::min(z, 1.0), 0.0);
  m_range.InterpolateReal(t, rgb);
}

void C3DColorSurface::Vertex(double x, double y, double z, double const rgb[3]) const
{
  glColor4d(rgb[0], rgb[1], rgb[2], GetFloatProperty());
  glVertex3d(x, y, z);
}

void C3DColorSurface::Draw()
{
  Controls::IParamViewerConfig const& xAxis = *m_viewer.GetXConfig();
  Controls::IParamViewerConfig const& yAxis = *m_viewer.GetYConfig();
  int nx = 0, ny = 0;
  double dx = 0.0, dy = 0.0;
  AxisSampling(xAxis, nx, dx);
  AxisSampling(yAxis, ny, dy);
  if (nx < 2 || ny < 2)
    return;
  std::size_t const rows = static_cast<std::size_t>(ny);
  m_rowZ.assign(rows, 0.0);
  m_rowColors.assign(3 * rows, 0.0);
  m_columnZ.assign(rows, 0.0);
  m_columnColors.assign(3 * rows, 0.0);

  GLenum const mode = m_style == k3DDrawPoints ? GL_POINT : m_style == k3DDrawWireframe ? GL_LINE : GL_FILL;
  // Set before glBegin, because OpenGL does not accept this call between glBegin and glEnd.
  glPolygonMode(GL_FRONT_AND_BACK, mode);
  glBegin(GL_QUADS);
  double const yStart = yAxis.GetLowEndPosition(false);
  double x0 = xAxis.GetLowEndPosition(false);
  double y0 = yStart;
  for (std::size_t j = 0; j < rows; ++j, y0 += dy)
    Sample(x0, y0, m_rowZ[j], &m_rowColors[3 * j]);
  for (int i = 1; i < nx; ++i) {
    double const x1 = x0 + dx;
    double y = yStart;
    Sample(x1, y, m_columnZ[0], &m_columnColors[0]);
    // Each pass emits one quad, going round its corners (x0, y), (x1, y), (x1, y1), (x0, y1). The
    // new corner at (x1, y1) must be sampled before its vertex is emitted; the other three are
    // already in the buffers.
    for (std::size_t j = 1; j < rows; ++j) {
      double const y1 = y + dy;
      Vertex(x0, y, m_rowZ[j - 1], &m_rowColors[3 * (j - 1)]);
      Vertex(x1, y, m_columnZ[j - 1], &m_columnColors[3 * (j - 1)]);
      Sample(x1, y1, m_columnZ[j], &m_columnColors[3 * j]);
      Vertex(x1, y1, m_columnZ[j], &m_columnColors[3 * j]);
      Vertex(x0, y1, m_rowZ[j], &m_rowColors[3 * j]);
      y = y1;
    }
    // The column at x1 becomes the left edge of the next strip, and the old left column is
    // overwritten by the next samples.
    m_rowZ.swap(m_columnZ);
    m_rowColors.swap(m_columnColors);
    x0 = x1;
  }
  glEnd();
  // Objects drawn after this one expect filled polygons.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
