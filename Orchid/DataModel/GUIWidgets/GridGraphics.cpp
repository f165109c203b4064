#include "Orchid/DataModel/GUIWidgets/GridGraphics.h"

#include "Orchid/DataModel/GUIWidgets/AxisWalk.h"
#include "Orchid/DataModel/GUIWidgets/GraphCanvas.h"
#include "Orchid/Graphics/IDrawSurface.h"

#include <algorithm>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

using Core::C2DPoint;

// One drawing: the pens, the line primitives and the line budget.
class CGridGraphics::CPass
{
public:
  CPass(CGridGraphics const& grid, Graphics::IDrawSurface& surface, int width, int height)
      : m_grid(grid), m_surface(surface), m_width(width), m_height(height), m_budget(kMaxLinesPerDraw)
  {
  }

  void MainPen() { Pen(m_grid.m_color, m_grid.m_penStyle); }
  void OriginPen() { Pen(m_grid.m_originColor, m_grid.m_originPenStyle); }
  void SubdivPen() { Pen(m_grid.m_subdivColor, m_grid.m_subdivPenStyle); }
  // Lines outside the widget would be clipped whole: they are left out. Only main and subdivision
  // lines spend the budget; the origin lines are always drawn.
  void Column(long long x, bool origin = false)
  {
    if (x >= 0 && x < m_width && (origin || Spend()))
      m_surface.DrawLine(C2DPoint(static_cast<int>(x), 0), C2DPoint(static_cast<int>(x), m_height));
  }
  void Row(long long y, bool origin = false)
  {
    if (y >= 0 && y < m_height && (origin || Spend()))
      m_surface.DrawLine(C2DPoint(0, static_cast<int>(y)), C2DPoint(m_width, static_cast<int>(y)));
  }
  bool Exhausted() const { return m_budget <= 0; }

private:
  void Pen(Graphics::CRGBColor const& color, int style)
  {
    m_surface.SetTextColor(color);
    m_surface.SetPenStyle(style);
  }
  bool Spend() { return m_budget-- > 0; }

  CGridGraphics const& m_grid;
  Graphics::IDrawSurface& m_surface;
  int m_width;
  int m_height;
  int m_budget;
};

namespace {

// An axis with unlimited positions has no evenly spaced lines: it shows its origin, and its
// main lines only at marks.
bool IsUnlimited(Controls::IParamViewerConfig const& axis) { return axis.GetVisiblePositions() == -1.0; }

// Offset of subdivision k of an interval: R(k x step / (S + 1) x L).
int SubdivOffset(int k, double step, int count, int length) { return RoundHalf(k * step / (count + 1) * length); }

}  // namespace

CGridGraphics::CGridGraphics(Controls::IParamViewerConfig& xAxis, Controls::IParamViewerConfig& yAxis)
    : m_xAxis(&xAxis), m_yAxis(&yAxis), m_showXLines(true), m_showYLines(true), m_penStyle(0), m_originPenStyle(0),
      m_subdivPenStyle(0), m_xSubdivCount(0), m_ySubdivCount(0), m_notifyCommand(this, &CGridGraphics::NotifyChanged),
      m_invalidateCommand(this, &Graphics::C2DGraphicsBase::Invalidate)
{
  for (Controls::IParamViewerConfig* axis : {m_xAxis, m_yAxis}) {
    axis->GetChangedEvents()->AddListener(&m_invalidateCommand);
    axis->GetZoomChangedEvents()->AddListener(&m_notifyCommand);
  }
  GetSizeChangedEvents().AddListener(&m_notifyCommand);
  m_xMarks.GetChangedEvents().AddListener(&m_invalidateCommand);
  m_yMarks.GetChangedEvents().AddListener(&m_invalidateCommand);
}

CGridGraphics::~CGridGraphics()
{
  for (Controls::IParamViewerConfig* axis : {m_xAxis, m_yAxis}) {
    axis->GetChangedEvents()->RemoveListener(&m_invalidateCommand);
    axis->GetZoomChangedEvents()->RemoveListener(&m_notifyCommand);
  }
  GetSizeChangedEvents().RemoveListener(&m_notifyCommand);
  m_xMarks.GetChangedEvents().RemoveListener(&m_invalidateCommand);
  m_yMarks.GetChangedEvents().RemoveListener(&m_invalidateCommand);
}

bool CGridGraphics::SetColorOf(Graphics::CRGBColor& field, Graphics::CRGBColor const& color)
{
  if (field == color)
    return false;
  field = color;
  Invalidate();
  return true;
}

bool CGridGraphics::SetIntOf(std::int32_t& field, std::int32_t value)
{
  if (field == value)
    return false;
  field = value;
  Invalidate();
  return true;
}

void CGridGraphics::SetColor(Graphics::CRGBColor const& color) { SetColorOf(m_color, color); }
void CGridGraphics::SetOriginColor(Graphics::CRGBColor const& color) { SetColorOf(m_originColor, color); }
void CGridGraphics::SetSubdivColor(Graphics::CRGBColor const& color) { SetColorOf(m_subdivColor, color); }
void CGridGraphics::SetPenStyle(std::int32_t style) { SetIntOf(m_penStyle, style); }
void CGridGraphics::SetOriginPenStyle(std::int32_t style) { SetIntOf(m_originPenStyle, style); }
void CGridGraphics::SetSubdivPenStyle(std::int32_t style) { SetIntOf(m_subdivPenStyle, style); }
void CGridGraphics::SetXSubdivCount(std::int32_t count) { SetIntOf(m_xSubdivCount, std::min(count, kMaxSubdivCount)); }
void CGridGraphics::SetYSubdivCount(std::int32_t count) { SetIntOf(m_ySubdivCount, std::min(count, kMaxSubdivCount)); }

void CGridGraphics::HideXLines()
{
  if (!m_showXLines)
    return;
  m_showXLines = false;
  Invalidate();
}

void CGridGraphics::HideYLines()
{
  if (!m_showYLines)
    return;
  m_showYLines = false;
  Invalidate();
}

double CGridGraphics::GetXExtraPixels() const { return (m_xAxis->GetZoom() - 1.0) * GetSize().width; }
double CGridGraphics::GetYExtraPixels() const { return (m_yAxis->GetZoom() - 1.0) * GetSize().height; }

void CGridGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
  const int width = GetSize().width, height = GetSize().height;
  if (width < 1 || height < 1)
    return;
  surface.SaveState();
  surface.SetTransparentText(true);
  CPass pass(*this, surface, width, height);

  // The main lines of one side of an origin, from the first that can show: in the walk's
  // direction, each interval's subdivisions (at line - direction x d(k)) come before the line
  // that closes it, then those of the interval that crosses the far edge. A line, with the
  // subdivisions before it, is drawn once per pixel: positions closer than a pixel share it.
  // draw(index, offset) draws at the pixel index R(p x L) + offset.
  auto side = [&](double origin, double step, int length, int extent, int direction, int subdivs, auto const& draw) {
    CAxisWalk walk(origin, step, length, direction);
    if (!walk.IsPlaceable())
      return;
    // An interval's subdivisions that fall on one pixel draw it once.
    auto subdivisions = [&](long long index) {
      pass.SubdivPen();
      int previous = 0;
      for (int k = 1; k <= subdivs && !pass.Exhausted(); ++k) {
        const int offset = SubdivOffset(k, step, subdivs, length);
        if (k > 1 && offset == previous)
          continue;
        previous = offset;
        draw(index, -direction * offset);
      }
    };
    // Lines more than a pixel before the first one show nothing, nor do their subdivisions.
    walk.StartAt(direction > 0 ? -1.5 / length : (extent + 1.0) / length);
    auto inside = [&](long long index) { return direction > 0 ? index < extent : index >= 0; };
    long long index = walk.GetPixel();
    while (inside(index) && !pass.Exhausted()) {
      subdivisions(index);
      pass.MainPen();
      draw(index, 0);
      walk.NextPixel();
      index = walk.GetPixel();
    }
    subdivisions(index);
  };

  // Between marks, each subdivision pixel once, before the main lines.
  auto subdivisionsBetweenMarks = [&](CAxisMarks const& marks, Controls::IParamViewerConfig const& axis, int count,
                                      int length, auto const& draw) {
    marks.ComputeBetween(axis, count, kMaxLinesPerDraw, m_subdivList);
    m_pixelList.clear();
    for (double position : m_subdivList)
      m_pixelList.push_back(RoundHalf(position * (length - 1)));
    std::sort(m_pixelList.begin(), m_pixelList.end());
    m_pixelList.erase(std::unique(m_pixelList.begin(), m_pixelList.end()), m_pixelList.end());
    pass.SubdivPen();
    for (int pixel : m_pixelList)
      draw(pixel);
  };

  const double nx = m_xAxis->GetVisiblePositions();
  const bool xUnlimited = IsUnlimited(*m_xAxis);
  const double ox = m_xAxis->GetDefaultPosition(false);
  if (m_xMarks.IsActive() && m_showXLines) {
    subdivisionsBetweenMarks(m_xMarks, *m_xAxis, m_xSubdivCount, width, [&](int x) { pass.Column(x); });
    m_xMarks.Compute(*m_xAxis, m_markList);
    pass.MainPen();
    for (CAxisMarks::SMark const& mark : m_markList)
      pass.Column(RoundHalf(mark.position * (width - 1)));
  } else if (nx > 1.0 && m_showXLines) {
    const double step = 1.0 / (nx - 1.0);
    auto column = [&](long long index, int offset) { pass.Column(index + offset); };
    side(ox, step, width - 1, width, +1, m_xSubdivCount, column);
    side(ox, step, width - 1, width, -1, m_xSubdivCount, column);
  }

  const double ny = m_yAxis->GetVisiblePositions();
  if (m_yMarks.IsActive() && m_showYLines) {
    const int origin = RowFromBottom(height, RoundHalf(m_yAxis->GetDefaultPosition(false) * (height - 1)));
    pass.OriginPen();
    pass.Row(origin, true);
    subdivisionsBetweenMarks(m_yMarks, *m_yAxis, m_ySubdivCount, height, [&](int y) {
      if (RowFromBottom(height, y) != origin)
        pass.Row(RowFromBottom(height, y));
    });
    m_yMarks.Compute(*m_yAxis, m_markList);
    pass.MainPen();
    for (CAxisMarks::SMark const& mark : m_markList) {
      const int y = RowFromBottom(height, RoundHalf(mark.position * (height - 1)));
      if (y != origin)
        pass.Row(y);
    }
  } else if (ny > 1.0 && m_showYLines) {
    const double step = 1.0 / (ny - 1.0);
    const double oy = m_yAxis->GetDefaultPosition(false);
    // Position 0 at the bottom: the row of pixel index i is H - i - 1, and an offset towards the
    // origin (down the rows when walking up) keeps its sign reversed.
    auto row = [&](long long index, int offset) { pass.Row(static_cast<long long>(height) - index - 1 - offset); };
    pass.OriginPen();
    pass.Row(RowFromBottom(height, RoundHalf(oy * (height - 1))), true);
    side(oy, step, height - 1, height, +1, m_ySubdivCount, row);
    side(oy, step, height - 1, height, -1, m_ySubdivCount, row);
  } else if (IsUnlimited(*m_yAxis) && m_showYLines) {
    pass.OriginPen();
    pass.Row(RowFromBottom(height, RoundHalf(m_yAxis->GetDefaultPosition(false) * (height - 1))), true);
  }

  // On top of everything.
  if ((nx > 0.0 || xUnlimited) && m_showXLines) {
    pass.OriginPen();
    pass.Column(RoundHalf(ox * (width - 1)), true);
  }
  surface.RestoreState();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
