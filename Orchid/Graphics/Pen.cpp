/*
 * Draws lines and points in two ways: the plain calls use the GDI pen selected in the device
 * context, while the AA calls blend pixel by pixel from m_color and m_style. The setters store the
 * value, compare it with the selected pen and replace that pen on a difference. PushPen only
 * remembers the current handle, and PopPen rereads the context without selecting the saved pen, so
 * the context must be restored before PopPen runs.
 */
#include "Orchid/Graphics/Pen.h"

#include "Orchid/Graphics/AntiAliasedDrawing.h"

#include <algorithm>
#include <vector>

namespace Orchid {
namespace Graphics {
namespace {

// Blends through GetPixel and SetPixel: each channel becomes old + floor((pen - old) x w / 256).
class CDCPlotter
{
public:
  CDCPlotter(HDC dc, CRGBColor const& color) : m_dc(dc), m_color(color) {}

  void Blend(int x, int y, int w)
  {
    const COLORREF old = ::GetPixel(m_dc, x, y);
    // Outside the clip region GetPixel gives CLR_INVALID, which would otherwise be blended as
    // white.
    if (old == CLR_INVALID)
      return;
    // Ints keep the differences signed: old 200, pen 100 and w 128 give 200 + (-12800 >> 8) = 150.
    const int r = GetRValue(old), g = GetGValue(old), b = GetBValue(old);
    ::SetPixel(m_dc, x, y,
               RGB(r + (((m_color.red - r) * w) >> 8), g + (((m_color.green - g) * w) >> 8),
                   b + (((m_color.blue - b) * w) >> 8)));
  }
  void Write(int x, int y) { ::SetPixel(m_dc, x, y, m_color.ToColorRef()); }

private:
  HDC m_dc;
  CRGBColor m_color;
};

SClipBoundsF ClipBoundsOf(HDC dc)
{
  RECT box{0, 0, 0, 0};
  ::GetClipBox(dc, &box);
  // The right and bottom of GetClipBox are exclusive, these bounds inclusive: 0 to 100 becomes 0
  // to 99. An empty box stays 0 to 0 instead of ending at -1.
  return SClipBoundsF{static_cast<float>(box.left), static_cast<float>(std::max<LONG>(box.right - 1, 0)),
                      static_cast<float>(box.top), static_cast<float>(std::max<LONG>(box.bottom - 1, 0))};
}

// PS_NULL and other styles outside 1 to 4, negative ones included once cast, count as solid.
int MapStyle(UINT style) { return style >= PS_DASH && style <= PS_DASHDOTDOT ? static_cast<int>(style) : 0; }

}  // namespace

CPen::CPen(HDC dc) : m_pen(nullptr), m_dc(dc), m_style(0) { ReadSelectedPen(m_color, m_style); }

CPen::~CPen()
{
  while (!m_savedPens.empty())
    PopPen();
  // With the stack empty, this last PopPen deletes the pen the object still owns.
  if (m_pen != nullptr)
    PopPen();
}

void CPen::ReadSelectedPen(CRGBColor& color, int& style) const
{
  LOGPEN log{};
  HGDIOBJ current = ::GetCurrentObject(m_dc, OBJ_PEN);
  if (current == nullptr || ::GetObjectA(current, sizeof log, &log) != sizeof log) {
    color = CRGBColor();
    style = 0;
    return;
  }
  color = CRGBColor::FromColorRef(log.lopnColor);
  style = MapStyle(log.lopnStyle);
}

void CPen::SetColor(CRGBColor const& color)
{
  CRGBColor selected;
  int style = 0;
  ReadSelectedPen(selected, style);
  m_color = color;
  // The selected pen decides, not the old m_color, because restoring the context can change the
  // pen behind this object.
  if (selected == color)
    return;
  RecreatePen();
}

void CPen::SetStyle(int style)
{
  CRGBColor color;
  int selected = 0;
  ReadSelectedPen(color, selected);
  m_style = style;
  if (selected == style)
    return;
  RecreatePen();
}

void CPen::RecreatePen()
{
  const LOGPEN log{static_cast<UINT>(MapStyle(static_cast<UINT>(m_style))), {1, 1}, m_color.ToColorRef()};
  HPEN created = ::CreatePenIndirect(&log);
  if (created == nullptr)
    return;
  ::SelectObject(m_dc, created);
  // The old pen is deleted only after the new one is selected, as a pen still selected cannot be
  // deleted.
  HPEN previous = m_pen;
  m_pen = created;
  // The pen on top of the saved stack is still needed by PopPen.
  if (previous != nullptr && (m_savedPens.empty() || m_savedPens.back() != previous))
    ::DeleteObject(previous);
}

void CPen::PushPen() { m_savedPens.push_back(m_pen); }

void CPen::DeleteOwnPen()
{
  if (m_pen == nullptr)
    return;
  if (::GetCurrentObject(m_dc, OBJ_PEN) == m_pen)
    ::SelectObject(m_dc, ::GetStockObject(BLACK_PEN));
  ::DeleteObject(m_pen);
  m_pen = nullptr;
}

void CPen::PopPen()
{
  if (m_savedPens.empty()) {
    DeleteOwnPen();
    ReadSelectedPen(m_color, m_style);
    return;
  }
  HPEN saved = m_savedPens.back();
  m_savedPens.pop_back();
  // Equal handles mean that no pen was created since the push, so the pen lives on. Otherwise the
  // newer pen goes; a saved null means the object owned none at the push.
  if (saved != m_pen)
    DeleteOwnPen();
  m_pen = saved;
  ReadSelectedPen(m_color, m_style);
}

void CPen::DrawLine(Core::C2DPoint const& a, Core::C2DPoint const& b)
{
  ::MoveToEx(m_dc, a.x, a.y, nullptr);
  ::LineTo(m_dc, b.x, b.y);
}

void CPen::DrawPolyline(Core::C2DPoint const* points, int count)
{
  if (points == nullptr || count < 2)
    return;
  std::vector<POINT> gdiPoints(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    gdiPoints[static_cast<std::size_t>(i)] = POINT{points[i].x, points[i].y};
  ::Polyline(m_dc, gdiPoints.data(), count);
}

// LineTo leaves out its end point, so a line from (5, 7) to (5, 8) paints just (5, 7).
void CPen::DrawPoint(Core::C2DPoint const& p)
{
  ::MoveToEx(m_dc, p.x, p.y, nullptr);
  ::LineTo(m_dc, p.x, p.y + 1);
}

void CPen::DrawPoints(Core::C2DPoint const* points, int count)
{
  for (int i = 0; points != nullptr && i < count; ++i)
    DrawPoint(points[i]);
}

void CPen::DrawRectangle(Core::C2DRectangle const& rect)
{
  // The null brush leaves the interior unpainted.
  HGDIOBJ previous = ::SelectObject(m_dc, ::GetStockObject(NULL_BRUSH));
  ::Rectangle(m_dc, rect.left, rect.top, rect.left + rect.width, rect.top + rect.height);
  if (previous != nullptr)
    ::SelectObject(m_dc, previous);
}

void CPen::DrawLineAA(C2DFloatPoint const& a, C2DFloatPoint const& b)
{
  CDCPlotter plotter(m_dc, m_color);
  DrawAntiAliasedLine(plotter, a, b, ClipBoundsOf(m_dc), CDashPattern(m_style), 0.0);
}

void CPen::DrawPolylineAA(C2DFloatPoint const* points, int count)
{
  if (points == nullptr || count < 2)
    return;
  CDCPlotter plotter(m_dc, m_color);
  DrawAntiAliasedPolyline(plotter, points, count, ClipBoundsOf(m_dc), CDashPattern(m_style));
}

void CPen::DrawPointAA(C2DFloatPoint const& p)
{
  CDCPlotter plotter(m_dc, m_color);
  DrawAntiAliasedPoint(plotter, p, ClipBoundsOf(m_dc));
}

void CPen::DrawPointsAA(C2DFloatPoint const* points, int count)
{
  if (points == nullptr || count < 1)
    return;
  CDCPlotter plotter(m_dc, m_color);
  const SClipBoundsF bounds = ClipBoundsOf(m_dc);
  for (int i = 0; i < count; ++i)
    DrawAntiAliasedPoint(plotter, points[i], bounds);
}

}  // namespace Graphics
}  // namespace Orchid
