// Loading a film-strip PNG, drawing one frame of it, and drawing a label.
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Image.h"
#include "Orchid/Graphics/ImageDrawers.h"
#include "Orchid/Graphics/ImageLoading.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orchid::Graphics;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;

// A 64 × 4096 RGBA strip of 64 frames, written once per run.
std::string const& StripPath()
{
  // The lambda initialises a static, so the strip is written on the first call only; later calls
  // just return the stored path. LoadFilmStripPng and DrawFilmStripFrame share the file.
  static std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "orchid-bench-strip.png").string();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this must stand before the first call that
    // writes. The path is returned on this way out as well.
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      std::fclose(out);
      return file;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, 64, 4096, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(64 * 4);
    for (int y = 0; y < 4096; ++y) {
      for (int x = 0; x < 64; ++x) {
        // Offsets from the centre of the current frame. The modulo restarts the disc every 64
        // rows: x = 32, y = 96 gives dx = 0 and dy = 0, the middle of the second frame.
        const int dx = x - 32, dy = (y % 64) - 32;
        const bool inside = dx * dx + dy * dy < 30 * 30;
        // The last row gives 4095 / 16 = 255, so red just fits a byte. It rises by 4 levels per
        // frame, which makes the frames differ.
        row[x * 4 + 0] = static_cast<png_byte>(y / 16);
        row[x * 4 + 1] = static_cast<png_byte>(x * 4);
        row[x * 4 + 2] = 128;
        // Outside the disc alpha stays between 0 and 63: dx = 5 gives 25, dx = -32 gives 1024 % 64
        // = 0. The strip therefore holds opaque, translucent and fully transparent pixels.
        row[x * 4 + 3] = inside ? 255 : static_cast<png_byte>(dx * dx % 64);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return file;
  }();
  return path;
}

void LoadFilmStripPng(benchmark::State& state)
{
  // Fetched before the loop, so that writing the strip is not timed.
  const std::string& path = StripPath();
  for (auto _ : state) {
    bool hasAlpha = false;
    HBITMAP bitmap = LoadPNG(path.c_str(), hasAlpha);
    benchmark::DoNotOptimize(bitmap);
    // Each load returns a new bitmap, which has to go before the next one or handles would pile up
    // over the iterations. Its deletion is part of the measured time.
    DeleteObject(bitmap);
  }
  state.SetItemsProcessed(state.iterations() * 64 * 4096);
}
BENCHMARK(LoadFilmStripPng)->Unit(benchmark::kMillisecond);

void DrawFilmStripFrame(benchmark::State& state)
{
  bool hasAlpha = false;
  // Declared before the drawer, whose catalog is given its address, so it is destroyed after the
  // drawer.
  CSharedImage strip(LoadPNG(StripPath().c_str(), hasAlpha));
  CMultiFilmStripDrawer drawer;
  drawer.GetCatalog().SetCount(1);
  drawer.GetCatalog().SetAlphaImage(0, &strip, nullptr);
  // Must match the strip: 4096 rows over 64 frames leave 64 rows a frame, the height of the target
  // below.
  drawer.SetFrameCount(64);
  drawer.UpdateSize();
  CDIBBitmap target(32, C2DSize(64, 64));
  std::unique_ptr<IDrawSurface> surface(target.CreateSurface(nullptr));
  int frame = 0;
  for (auto _ : state) {
    drawer.SetFrameIndex(frame);
    // Wraps from 63 to 0, so successive iterations draw different frames and the index stays
    // within the strip.
    frame = (frame + 1) % 64;
    drawer.Draw(*surface, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(DrawFilmStripFrame)->Unit(benchmark::kMicrosecond);

// A 40-character label at 12 pixels; argument: bits per pixel of the target (32 takes the
// per-pixel-alpha path).
void DrawLabel(benchmark::State& state)
{
  CFont font;
  font.SetFaceName("Arial");
  // By the GDI convention a negative height asks for the height of the characters, not of the
  // whole cell.
  font.SetHeight(-12);
  CDIBBitmap target(static_cast<int>(state.range(0)), C2DSize(300, 20));
  std::unique_ptr<IDrawSurface> surface(target.CreateSurface(nullptr));
  surface->SelectFont(font);
  // The target is not cleared between iterations, so each drawing blends over the previous one.
  surface->SetTransparentText(true);
  const char* label = "Low shelf 120 Hz, gain +3.5 dB, Q 0.7 ok";
  const CTextOptions options(CTextOptions::kSingleLine, CTextOptions::kVerticalCentre, CTextOptions::kLeft);
  for (auto _ : state)
    surface->DrawTextInRect(label, C2DRectangle(2, 0, 296, 20), options);
  // The 40 is the length of the label, spaces included; change both together.
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(DrawLabel)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

// A preset name of 18 Chinese, Japanese and Korean letters at 12 pixels on a 32-bit DIB, every
// letter drawn from the fallback face (the lookups of the first drawing are not timed apart).
void DrawFallbackLabel(benchmark::State& state)
{
  CFont font;
  font.SetFaceName("Arial");
  font.SetHeight(-12);
  CDIBBitmap target(32, C2DSize(300, 20));
  std::unique_ptr<IDrawSurface> surface(target.CreateSurface(nullptr));
  surface->SelectFont(font);
  surface->SetTransparentText(true);
  // Three groups of six letters make the 18 items counted below; the three spaces between the
  // words are left out. The literal needs a source encoding the drawing code understands.
  const char* label = "日本語の音色 中文预设名称 한국어 프리셋";
  const CTextOptions options(CTextOptions::kSingleLine, CTextOptions::kVerticalCentre, CTextOptions::kLeft);
  for (auto _ : state)
    surface->DrawTextInRect(label, C2DRectangle(2, 0, 296, 20), options);
  state.SetItemsProcessed(state.iterations() * 18);
}
BENCHMARK(DrawFallbackLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
