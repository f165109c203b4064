/*
 * Samples two curves in step, joins the results into a space curve and draws it as a line with a
 * ribbon at half its opacity. Draw refills m_points on each call, and both drawing passes read
 * from it. Redraw events from the two viewers run the base class's change command.
 */
#include "Orchid/GUI/OpenGL/3DXYZCurves.h"

#include "win32/OpenGL.h"

#include <algorithm>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

C3DXYZCurves::C3DXYZCurves(Controls::IConstCaptureCurveObject& xCurve, Controls::IConstCaptureCurveObject& yCurve)
    : m_xViewer(xCurve), m_yViewer(yCurve), m_color(0, 0, 0)
{
  m_xViewer.GetRedrawEvents()->AddListener(GetChangeCommand());
  m_yViewer.GetRedrawEvents()->AddListener(GetChangeCommand());
}

C3DXYZCurves::~C3DXYZCurves()
{
  m_xViewer.GetRedrawEvents()->RemoveListener(GetChangeCommand());
  m_yViewer.GetRedrawEvents()->RemoveListener(GetChangeCommand());
}

void C3DXYZCurves::SetColor(Graphics::CRGBColor const& color)
{
  if (color.red == m_color.red && color.green == m_color.green && color.blue == m_color.blue)
    return;
  m_color = color;
  NotifyChanged();
}

void C3DXYZCurves::SetSampleCount(std::int32_t count)
{
  // Clamping comes before the comparison, so going from 70000 to 80000 leaves 65536 in place and
  // notifies nobody.
  count = std::max(0, std::min(count, kMaxSampleCount));
  if (count == m_positionsCount)
    return;
  m_positionsCount = count;
  NotifyChanged();
}

void C3DXYZCurves::Draw()
{
  int const n = m_positionsCount;
  if (n < 2)
    return;
  double const xs = m_xViewer.GetXConfig()->GetLowEndPosition(false);
  double const xe = m_xViewer.GetXConfig()->GetHighEndPosition(false);
  double const ys = m_yViewer.GetXConfig()->GetLowEndPosition(false);
  double const ye = m_yViewer.GetXConfig()->GetHighEndPosition(false);
  // n points make n - 1 intervals, so both ends are sampled: 1024 points over 0..1 step by 1/1023.
  // Each curve has its own step because their visible ranges can differ.
  double const xStep = (xe - xs) / (n - 1);
  double const yStep = (ye - ys) / (n - 1);
  m_points.resize(3 * static_cast<std::size_t>(n));
  double sx = xs, sy = ys;
  for (int i = 0; i < n; ++i) {
    m_points[3 * i] = static_cast<float>(m_xViewer.GetCurvePosition(sx, false));
    m_points[3 * i + 1] = static_cast<float>(m_yViewer.GetCurvePosition(sy, false));
    m_points[3 * i + 2] = static_cast<float>((sx + sy) / 2.0);
    sx += xStep;
    sy += yStep;
  }
  float const scale = 0.003921569f;
  float const r = m_color.red * scale, g = m_color.green * scale, b = m_color.blue * scale;
  float const opacity = GetFloatProperty();
  auto point = [this](int i) { glVertex3fv(&m_points[3 * i]); };

  glBegin(GL_LINES);
  glColor4f(r, g, b, opacity);
  point(0);
  // GL_LINES takes vertices in pairs, so inner points are given twice; n = 4 yields the segments
  // 0-1, 1-2 and 2-3.
  for (int i = 1; i < n - 1; ++i) {
    point(i);
    point(i);
  }
  point(n - 1);
  glEnd();

  float const x0 = static_cast<float>(m_xViewer.GetYConfig()->GetDefaultPosition(false));
  float const y0 = static_cast<float>(m_yViewer.GetYConfig()->GetDefaultPosition(false));
  auto axis = [&](int i) { glVertex3f(x0, y0, m_points[3 * i + 2]); };
  glBegin(GL_QUADS);
  glColor4f(r, g, b, opacity * 0.5f);
  axis(0);
  point(0);
  // Each pass closes a quad with point(i), axis(i) and opens the next with axis(i), point(i). The
  // last pass leaves two vertices over, which OpenGL ignores as an incomplete quad.
  for (int i = 1; i < n; ++i) {
    point(i);
    axis(i);
    axis(i);
    point(i);
  }
  glEnd();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
