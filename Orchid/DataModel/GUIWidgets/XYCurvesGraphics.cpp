/*
 * Plots the curve by stepping t and asking both viewers for a position at each step, one giving
 * the column and the other the height. Redraw events of the viewers and changed settings
 * invalidate the drawing, while zoom and size changes are passed on through the changed event.
 * Draw works through a canvas over m_offscreen and refills the point vectors, which are kept
 * between calls.
 */
#include "Orchid/DataModel/GUIWidgets/XYCurvesGraphics.h"

#include "Orchid/DataModel/GUIWidgets/GraphCanvas.h"
#include "Orchid/Graphics/IDrawSurface.h"

#include <algorithm>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer)
    : m_xViewer(&xViewer), m_yViewer(&yViewer), m_penStyle(0), m_graphStyle(kDots), m_clamp(false), m_antiAlias(false),
      m_positionsCount(1024), m_offscreen(32, Core::C2DSize(0, 0)),
      m_notifyCommand(this, &CXYCurvesGraphics::NotifyChanged),
      m_invalidateCommand(this, &Graphics::C2DGraphicsBase::Invalidate)
{
  for (Controls::ICurveViewer* viewer : {m_xViewer, m_yViewer}) {
    viewer->GetZoomEvents()->AddListener(&m_notifyCommand);
    viewer->GetRedrawEvents()->AddListener(&m_invalidateCommand);
  }
  // The extra pixels are zoom times size, so a resize changes them just as a zoom does.
  GetSizeChangedEvents().AddListener(&m_notifyCommand);
}

CXYCurvesGraphics::~CXYCurvesGraphics()
{
  // The viewers outlive this object, so they must let go of its member commands here.
  for (Controls::ICurveViewer* viewer : {m_xViewer, m_yViewer}) {
    viewer->GetZoomEvents()->RemoveListener(&m_notifyCommand);
    viewer->GetRedrawEvents()->RemoveListener(&m_invalidateCommand);
  }
  GetSizeChangedEvents().RemoveListener(&m_notifyCommand);
}

void CXYCurvesGraphics::SetColor(Graphics::CRGBColor const& color)
{
  if (color == m_color)
    return;
  m_color = color;
  Invalidate();
}

void CXYCurvesGraphics::SetPenStyle(std::int32_t style)
{
  if (style == m_penStyle)
    return;
  m_penStyle = style;
  Invalidate();
}

void CXYCurvesGraphics::SetGraphStyle(std::int32_t style)
{
  if (style == m_graphStyle)
    return;
  m_graphStyle = style;
  Invalidate();
}

void CXYCurvesGraphics::SetAntiAlias(bool antiAlias)
{
  if (antiAlias == m_antiAlias)
    return;
  m_antiAlias = antiAlias;
  Invalidate();
}

void CXYCurvesGraphics::SetSampleCount(std::int32_t count)
{
  // Clamping comes before the comparison: 70000 becomes 65536, and asking for it again causes no
  // second redraw.
  count = std::max(0, std::min(count, kMaxSampleCount));
  if (count == m_positionsCount)
    return;
  m_positionsCount = count;
  Invalidate();
}

double CXYCurvesGraphics::GetXExtraPixels() const
{
  // A zoom of 1.5 on a width of 200 gives 100 extra pixels; a zoom of 1 gives none.
  return (m_xViewer->GetYConfig()->GetZoom() - 1.0) * GetSize().width;
}

double CXYCurvesGraphics::GetYExtraPixels() const
{
  return (m_yViewer->GetYConfig()->GetZoom() - 1.0) * GetSize().height;
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  const Core::C2DSize size = GetSize();
  const int count = m_positionsCount;
  const Core::C2DRectangle update =
      Core::C2DRectangle::Intersect(AreaOf(region), Core::C2DRectangle(Core::C2DPoint(0, 0), size));
  // A single sample would make dt below a division by zero, so at least two are needed.
  if (count <= 1 || update.IsEmpty())
    return;
  CGraphCanvas canvas(surface, m_offscreen, size, update, CGraphCanvas::kCopyOfTarget);
  Graphics::IDrawSurface* target = canvas.GetSurface();
  // Leaves before SaveState, so that saves and restores stay paired.
  if (target == nullptr)
    return;
  target->SaveState();
  target->SetTransparentText(true);
  target->SetTextColor(m_color);
  target->SetPenStyle(m_penStyle);
  // The last pixel is at size - 1: with a width of 101, x from 0 to 1 covers columns 0 to 100.
  const double across = size.width - 1, up = size.height - 1;
  // The gaps are one fewer than the samples: a count of 5 gives dt = 0.25 and t = 0, 0.25, 0.5,
  // 0.75, 1.
  const double dt = 1.0 / (count - 1);
  double t = 0.0;
  if (m_antiAlias) {
    m_floatPoints.resize(static_cast<std::size_t>(count));
    for (Graphics::C2DFloatPoint& point : m_floatPoints) {
      const double x = m_xViewer->GetCurvePosition(t, m_clamp), y = m_yViewer->GetCurvePosition(t, m_clamp);
      // Rows grow downwards, so y = 1 lands on row 0 and y = 0 on the bottom row. Fractions of a
      // pixel are kept, so no sample is dropped here.
      point = Graphics::C2DFloatPoint(static_cast<float>(x * across), static_cast<float>(up - y * up));
      t += dt;
    }
    if (m_graphStyle == kCurve)
      target->DrawPolylineAA(m_floatPoints.data(), count);
    else
      target->DrawPointsAA(m_floatPoints.data(), count);
  } else {
    // A sample on the pixel of the one kept before it adds nothing to plain dots, nor to a plain
    // line, whose pattern moves on by nothing between them; it is left out, except the last, so
    // that a line that stays on one pixel still has two points.
    m_points.clear();
    // Room for the case where no sample is left out.
    m_points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const double x = m_xViewer->GetCurvePosition(t, m_clamp), y = m_yViewer->GetCurvePosition(t, m_clamp);
      const Core::C2DPoint point(RoundHalf(x * across), RowFromBottom(size.height, RoundHalf(y * up)));
      // Four samples on pixels A, A, B, B are stored as A, B, B: the second A is skipped and the
      // last B is kept for being last.
      if (m_points.empty() || point != m_points.back() || i == count - 1)
        m_points.push_back(point);
      t += dt;
    }
    const int kept = static_cast<int>(m_points.size());
    if (m_graphStyle == kCurve)
      target->DrawPolyline(m_points.data(), kept);
    else
      target->DrawPoints(m_points.data(), kept);
  }
  target->RestoreState();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
