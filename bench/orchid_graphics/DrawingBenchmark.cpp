// Drawing hot paths: blending a premultiplied image onto a 32-bit DIB, an anti-aliased line
// written by the rasteriser, and an area-averaging stretch.
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/DrawSurface.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>

using namespace Orchid::Graphics;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;

namespace {

// Premultiplied pixels whose alpha runs through every value, so that few take the opaque or
// transparent shortcut.
void FillPremultiplied(CDIBBitmap& bitmap)
{
  const C2DSize size = bitmap.GetSize();
  std::uint32_t* pixels = static_cast<std::uint32_t*>(bitmap.GetBits());
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const std::uint32_t a = static_cast<std::uint32_t>((x + y) & 0xFF);
      const std::uint32_t r = a * 200 / 255, g = a * ((x * 7) & 0xFF) / 255, b = a * ((y * 3) & 0xFF) / 255;
      pixels[y * size.width + x] = a << 24 | r << 16 | g << 8 | b;
    }
}

void FillOpaque(CDIBBitmap& bitmap, std::uint32_t value)
{
  const C2DSize size = bitmap.GetSize();
  std::uint32_t* pixels = static_cast<std::uint32_t*>(bitmap.GetBits());
  for (int i = 0; i < size.width * size.height; ++i)
    pixels[i] = value;
}

struct SelectedDIB
{
  explicit SelectedDIB(CDIBBitmap& bitmap) : dc(::CreateCompatibleDC(nullptr))
  {
    previous = ::SelectObject(dc, bitmap.GetHandle());
  }
  ~SelectedDIB()
  {
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
  }
  HDC dc;
  HGDIOBJ previous;
};

void AlphaBlendPremultiplied256(benchmark::State& state)
{
  CDIBBitmap source(32, C2DSize(256, 256));
  CDIBBitmap target(32, C2DSize(256, 256));
  FillPremultiplied(source);
  FillOpaque(target, 0xFF204060u);
  SelectedDIB from(source), to(target);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  for (auto _ : state) {
    ::AlphaBlend(to.dc, 0, 0, 256, 256, from.dc, 0, 0, 256, 256, blend);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(AlphaBlendPremultiplied256);

// The same through the draw surface, which selects the image into a memory context per call.
void SurfaceAlphaBlendBitmap256(benchmark::State& state)
{
  CDIBBitmap source(32, C2DSize(256, 256));
  CDIBBitmap target(32, C2DSize(256, 256));
  FillPremultiplied(source);
  FillOpaque(target, 0xFF204060u);
  std::unique_ptr<IDrawSurface> surface(target.CreateSurface(nullptr));
  for (auto _ : state) {
    surface->AlphaBlendBitmapAt(source, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(256, 256), 255);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(SurfaceAlphaBlendBitmap256);

// A shallow anti-aliased line 500 pixels long on the 32-bit rasteriser.
void AntiAliasedLine500(benchmark::State& state)
{
  CDIBBitmap target(32, C2DSize(600, 200));
  std::unique_ptr<IDrawSurface> surface(target.CreateSurface(nullptr));
  surface->SetTextColor(CRGBColor(255, 200, 20));
  for (auto _ : state) {
    surface->DrawLineAA(C2DFloatPoint(10.3f, 20.7f), C2DFloatPoint(510.3f, 140.2f));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(AntiAliasedLine500);

// The same line dashed: the weights scaled by the drawn part of each pixel's length.
void DashedAntiAliasedLine500(benchmark::State& state)
{
  CDIBBitmap target(32, C2DSize(600, 200));
  std::unique_ptr<IDrawSurface> surface(target.CreateSurface(nullptr));
  surface->SetTextColor(CRGBColor(255, 200, 20));
  surface->SetPenStyle(1);
  for (auto _ : state) {
    surface->DrawLineAA(C2DFloatPoint(10.3f, 20.7f), C2DFloatPoint(510.3f, 140.2f));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(DashedAntiAliasedLine500);

void HalftoneStretch256To300(benchmark::State& state)
{
  CDIBBitmap source(32, C2DSize(256, 256));
  CDIBBitmap target(32, C2DSize(300, 300));
  FillPremultiplied(source);
  SelectedDIB from(source), to(target);
  ::SetStretchBltMode(to.dc, HALFTONE);
  for (auto _ : state) {
    ::StretchBlt(to.dc, 0, 0, 300, 300, from.dc, 0, 0, 256, 256, SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 300 * 300);
}
BENCHMARK(HalftoneStretch256To300);

}  // namespace
