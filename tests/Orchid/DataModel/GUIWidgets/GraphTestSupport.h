// What the graph, grid, ruler and colour-map tests share: a function object from a lambda, a
// 32-bit canvas that records the drawing calls it rasterises, and one without direct pixel
// access (a device-dependent offscreen) whose pixels are read back through a DIB.
#pragma once

#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/DIBSurface.h"
#include "Orchid/Graphics/I2DGraphics.h"
#include "Orchid/Graphics/Offscreen.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Math/IBinaryFunction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GUIWidgetsTest {

class CLambdaFunction : public virtual Orchid::Math::IFunction
{
public:
  explicit CLambdaFunction(std::function<double(double)> f) : m_f(std::move(f)) {}
  double Evaluate(double x) const override { return m_f(x); }
  Orchid::Math::IFunction* Clone() const override { return new CLambdaFunction(m_f); }
  char const* GetTypeId() const override { return "{00000000-0000-0000-0000-00000000A11A}"; }
  bool SerializeTo(Orchid::Serialization::IWriteDataStream&) const override { return false; }
  bool DeSerializeFrom(Orchid::Serialization::IReadDataStream const&) override { return false; }

private:
  std::function<double(double)> m_f;
};

class CLambdaSurface : public virtual Orchid::Math::IBinaryFunction
{
public:
  explicit CLambdaSurface(std::function<double(double, double)> f) : m_f(std::move(f)) {}
  double Evaluate(double x, double y) const override { return m_f(x, y); }
  Orchid::Math::IBinaryFunction* Clone() const override { return new CLambdaSurface(m_f); }
  char const* GetTypeId() const override { return "{00000000-0000-0000-0000-00000000A11B}"; }
  bool SerializeTo(Orchid::Serialization::IWriteDataStream&) const override { return false; }
  bool DeSerializeFrom(Orchid::Serialization::IReadDataStream const&) override { return false; }

private:
  std::function<double(double, double)> m_f;
};

// The rasteriser over a 32-bit DIB, logging every line, polyline and point call ("line 0,5
// 3,5", "polyline 100 0,9 99,0", "pointAA 1.5,2", "pen 1", "color 255,0,0") before drawing it.
class CRecordingSurface : public Orchid::Graphics::TDIBSurface<Orchid::Graphics::CDIB32BGRIterator>
{
public:
  CRecordingSurface(HBITMAP bitmap, HDC dc) : TDIBSurface(bitmap, dc) {}

  void SetTextColor(Orchid::Graphics::CRGBColor const& color) override;
  void SetPenStyle(int style) override;
  void DrawLine(Orchid::Core::C2DPoint const& a, Orchid::Core::C2DPoint const& b) override;
  void DrawLineAA(Orchid::Graphics::C2DFloatPoint const& a, Orchid::Graphics::C2DFloatPoint const& b) override;
  void DrawPolyline(Orchid::Core::C2DPoint const* points, int count) override;
  void DrawPolylineAA(Orchid::Graphics::C2DFloatPoint const* points, int count) override;
  void DrawPoint(Orchid::Core::C2DPoint const& p) override;
  void DrawPointAA(Orchid::Graphics::C2DFloatPoint const& p) override;
  void DrawPoints(Orchid::Core::C2DPoint const* points, int count) override;
  void DrawPointsAA(Orchid::Graphics::C2DFloatPoint const* points, int count) override;
  // "text 0.25 at 25,0 size 24x13": the text and its rectangle in device pixels.
  void DrawTextInRect(char const* text, Orchid::Core::C2DRectangle const& rect,
                      Orchid::Graphics::CTextOptions const& options) override;

  std::vector<std::string> calls;
  // The points of the last polyline (plain or anti-aliased, the latter rounded to ints).
  std::vector<Orchid::Core::C2DPoint> polyline;
  std::vector<Orchid::Graphics::C2DFloatPoint> polylineAA;
  // Only the calls whose text starts with prefix.
  std::vector<std::string> Calls(std::string const& prefix) const;
};

// A white 32-bit DIB and a recording surface over it.
class CDIBCanvas
{
public:
  CDIBCanvas(int width, int height, std::uint32_t background = 0xFFFFFFFFu);
  ~CDIBCanvas();

  CRecordingSurface& Surface() { return *m_surface; }
  // 0xAARRGGBB, y downwards.
  std::uint32_t Pixel(int x, int y) const;
  Orchid::Graphics::CDIBBitmap& Bitmap() { return m_bitmap; }
  // Writes the bitmap as a PNG (for looking at a failure).
  bool Save(char const* path) const;

private:
  Orchid::Graphics::CDIBBitmap m_bitmap;
  std::unique_ptr<CRecordingSurface> m_surface;
};

// A surface without direct pixel access: an offscreen compatible with the screen, filled with
// the background; Pixel copies it into a DIB first.
class CDeviceCanvas
{
public:
  CDeviceCanvas(int width, int height, std::uint32_t background = 0xFFFFFFFFu);
  ~CDeviceCanvas();

  Orchid::Graphics::IDrawSurface& Surface()
  {
    m_stale = true;
    return *m_surface;
  }
  // 0xRRGGBB, y downwards; read back once after each use of Surface.
  std::uint32_t Pixel(int x, int y);

private:
  bool m_stale = true;
  Orchid::Graphics::CDDBOffscreen m_offscreen;
  std::unique_ptr<Orchid::Graphics::IDrawSurface> m_surface;
  Orchid::Graphics::CDIBBitmap m_readBack;
};

// The red, green and blue of 0xAARRGGBB.
inline int Red(std::uint32_t p) { return (p >> 16) & 0xFF; }
inline int Green(std::uint32_t p) { return (p >> 8) & 0xFF; }
inline int Blue(std::uint32_t p) { return p & 0xFF; }

// Draws graphics whole on the surface.
void DrawWhole(Orchid::Graphics::I2DGraphics& graphics, Orchid::Graphics::IDrawSurface& surface);

}  // namespace GUIWidgetsTest
