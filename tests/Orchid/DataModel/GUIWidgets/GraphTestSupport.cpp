/*
 * Drawing helpers for the widget tests, which check both what was asked of a surface and which
 * pixels came out. The recording surface turns each overridden call into a line of text and then
 * passes the same arguments to the rasteriser, so log and bitmap describe one drawing. One canvas
 * puts that surface over a DIB whose pixels can be read at once; the other draws on an offscreen
 * and copies it to a DIB when a pixel is asked for. DrawWhole runs a graphics object against
 * either of them.
 */
#include "GraphTestSupport.h"

#include "Orchid/Graphics/Simple2DRegion.h"
#include "tests/Orchid/Graphics/TestBitmaps.h"
#include "tests/Support/GUI/TestGraphics.h"

#include <cmath>
#include <sstream>

namespace GUIWidgetsTest {

using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;
using Orchid::Graphics::C2DFloatPoint;
using Base = Orchid::Graphics::TDIBSurface<Orchid::Graphics::CDIB32BGRIterator>;

namespace {

std::string Text(C2DPoint const& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// A stream keeps the text short: 1.5 gives "1.5" and 2.0 gives "2", where std::to_string would pad
// both to six decimals.
std::string Text(C2DFloatPoint const& p)
{
  std::ostringstream out;
  out << p.x << "," << p.y;
  return out.str();
}

}  // namespace

// Logged even when the colour stays the same; the grid tests name each line by the latest colour
// entry before it.
void CRecordingSurface::SetTextColor(Orchid::Graphics::CRGBColor const& color)
{
  calls.push_back("color " + std::to_string(color.red) + "," + std::to_string(color.green) + "," +
                  std::to_string(color.blue));
  Base::SetTextColor(color);
}

void CRecordingSurface::SetPenStyle(int style)
{
  calls.push_back("pen " + std::to_string(style));
  Base::SetPenStyle(style);
}

void CRecordingSurface::DrawLine(C2DPoint const& a, C2DPoint const& b)
{
  calls.push_back("line " + Text(a) + " " + Text(b));
  Base::DrawLine(a, b);
}

void CRecordingSurface::DrawLineAA(C2DFloatPoint const& a, C2DFloatPoint const& b)
{
  calls.push_back("lineAA " + Text(a) + " " + Text(b));
  Base::DrawLineAA(a, b);
}

void CRecordingSurface::DrawPolyline(C2DPoint const* points, int count)
{
  polyline.assign(points, points + count);
  // Only the end points go into the text: no points give "polyline 0", a single one is written
  // once.
  calls.push_back("polyline " + std::to_string(count) + (count > 0 ? " " + Text(points[0]) : "") +
                  (count > 1 ? " " + Text(points[count - 1]) : ""));
  Base::DrawPolyline(points, count);
}

void CRecordingSurface::DrawPolylineAA(C2DFloatPoint const* points, int count)
{
  polylineAA.assign(points, points + count);
  // Rebuilt from the rounded points so tests can compare whole pixels; lround takes halves away
  // from zero, so 2.5 becomes 3 and -0.5 becomes -1.
  polyline.clear();
  for (int i = 0; i < count; ++i)
    polyline.emplace_back(static_cast<int>(std::lround(points[i].x)), static_cast<int>(std::lround(points[i].y)));
  calls.push_back("polylineAA " + std::to_string(count) + (count > 0 ? " " + Text(points[0]) : "") +
                  (count > 1 ? " " + Text(points[count - 1]) : ""));
  Base::DrawPolylineAA(points, count);
}

void CRecordingSurface::DrawPoint(C2DPoint const& p)
{
  calls.push_back("point " + Text(p));
  Base::DrawPoint(p);
}

void CRecordingSurface::DrawPointAA(C2DFloatPoint const& p)
{
  calls.push_back("pointAA " + Text(p));
  Base::DrawPointAA(p);
}

void CRecordingSurface::DrawPoints(C2DPoint const* points, int count)
{
  calls.push_back("points " + std::to_string(count));
  polyline.assign(points, points + count);
  Base::DrawPoints(points, count);
}

void CRecordingSurface::DrawPointsAA(C2DFloatPoint const* points, int count)
{
  calls.push_back("pointsAA " + std::to_string(count));
  // Unlike DrawPolylineAA, this leaves polyline as an earlier call set it.
  polylineAA.assign(points, points + count);
  Base::DrawPointsAA(points, count);
}

void CRecordingSurface::DrawTextInRect(char const* text, C2DRectangle const& rect,
                                       Orchid::Graphics::CTextOptions const& options)
{
  // The rectangle is relative to the surface's origin: left 5 under an origin of 20,0 is logged as
  // 25.
  const C2DPoint origin = GetOrigin();
  calls.push_back(std::string("text ") + text + " at " + Text(C2DPoint(rect.left + origin.x, rect.top + origin.y)) +
                  " size " + std::to_string(rect.width) + "x" + std::to_string(rect.height));
  Base::DrawTextInRect(text, rect, options);
}

std::vector<std::string> CRecordingSurface::Calls(std::string const& prefix) const
{
  std::vector<std::string> found;
  for (std::string const& call : calls)
    if (call == prefix || call.rfind(prefix + " ", 0) == 0)
      found.push_back(call);
  return found;
}

CDIBCanvas::CDIBCanvas(int width, int height, std::uint32_t background) : m_bitmap(32, C2DSize(width, height))
{
  Orchid::GUI::Testing::FillPixels(m_bitmap, background);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ previous = ::SelectObject(dc, m_bitmap.GetHandle());
  m_surface.reset(new CRecordingSurface(m_bitmap.GetHandle(), dc));
  m_surface->SetPreviousObject(previous);
}

// Members are destroyed in reverse order of declaration, so the surface goes while its bitmap
// still exists.
CDIBCanvas::~CDIBCanvas() = default;

std::uint32_t CDIBCanvas::Pixel(int x, int y) const { return Orchid::GUI::Testing::PixelAt(m_bitmap, x, y); }

bool CDIBCanvas::Save(char const* path) const { return GraphicsTest::WritePng(m_bitmap.GetHandle(), path); }

CDeviceCanvas::CDeviceCanvas(int width, int height, std::uint32_t background)
    : m_offscreen(C2DSize(width, height), nullptr), m_readBack(32, C2DSize(width, height))
{
  m_surface.reset(m_offscreen.CreateSurface(nullptr));
  // The background is painted through the surface, and its alpha byte is dropped.
  m_surface->SetFillColor(Orchid::Graphics::CRGBColor(static_cast<unsigned char>(Red(background)),
                                                      static_cast<unsigned char>(Green(background)),
                                                      static_cast<unsigned char>(Blue(background))));
  m_surface->FillRect(C2DRectangle(0, 0, width, height));
}

CDeviceCanvas::~CDeviceCanvas() = default;

// Surface() marks the copy stale when called, not when something is drawn. After a Pixel call,
// fetch the surface again before drawing more, or later reads return the old copy.
std::uint32_t CDeviceCanvas::Pixel(int x, int y)
{
  if (m_stale) {
    std::unique_ptr<Orchid::Graphics::IDrawSurface> reader(m_readBack.CreateSurface(nullptr));
    reader->BlitSurface(*m_surface, C2DPoint(0, 0), C2DPoint(0, 0), m_offscreen.GetSize());
    m_stale = false;
  }
  return Orchid::GUI::Testing::PixelAt(m_readBack, x, y) & 0x00FFFFFFu;
}

// The region comes from the graphics' current size, so set that first. Saving and restoring keeps
// state changes made by Draw from reaching the next drawing.
void DrawWhole(Orchid::Graphics::I2DGraphics& graphics, Orchid::Graphics::IDrawSurface& surface)
{
  Orchid::Graphics::CSimple2DRegion region(C2DRectangle(C2DPoint(0, 0), graphics.GetSize()));
  surface.SaveState();
  graphics.Draw(surface, &region);
  surface.RestoreState();
}

}  // namespace GUIWidgetsTest
