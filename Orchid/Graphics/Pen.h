// The line-and-point engine of a GDI draw surface: keeps the device context's pen in step
// with a colour and a style, saves and restores pens with the surface's SaveDC bracket, and
// draws anti-aliased lines (in the pen's dash or dot pattern) and points through GetPixel and
// SetPixel.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"
#include "Orchid/Graphics/2DFloatPoint.h"
#include "Orchid/Graphics/RGBColor.h"
#include "win32/Gdi.h"

#include <deque>

namespace Orchid {
namespace Graphics {

class CPen
{
public:
  // Colour and style are read from the pen selected in dc (black and solid without one).
  explicit CPen(HDC dc);
  virtual ~CPen();
  CPen(CPen const&) = delete;
  CPen& operator=(CPen const&) = delete;

  virtual void DrawLineAA(C2DFloatPoint const& a, C2DFloatPoint const& b);
  virtual void DrawLine(Core::C2DPoint const& a, Core::C2DPoint const& b);
  virtual void DrawPolylineAA(C2DFloatPoint const* points, int count);
  virtual void DrawPolyline(Core::C2DPoint const* points, int count);
  virtual void DrawPointAA(C2DFloatPoint const& p);
  virtual void DrawPoint(Core::C2DPoint const& p);
  virtual void DrawPointsAA(C2DFloatPoint const* points, int count);
  virtual void DrawPoints(Core::C2DPoint const* points, int count);
  virtual void DrawRectangle(Core::C2DRectangle const& rect);

  // Recreate the GDI pen only when the selected pen differs.
  void SetColor(CRGBColor const& color);
  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
  void SetStyle(int style);
  void PushPen();
  void PopPen();

  CRGBColor GetColor() const { return m_color; }
  int GetStyle() const { return m_style; }
  HPEN GetHandle() const { return m_pen; }

private:
  void RecreatePen();
  // Colour and style of the pen selected in the device context.
  void ReadSelectedPen(CRGBColor& color, int& style) const;
  // Deletes the object's own pen, first putting the stock pen into the device context when
  // the pen is still selected there.
  void DeleteOwnPen();

  HPEN m_pen;
  HDC m_dc;
  CRGBColor m_color;
  int m_style;
  std::deque<HPEN> m_savedPens;
};

}  // namespace Graphics
}  // namespace Orchid
