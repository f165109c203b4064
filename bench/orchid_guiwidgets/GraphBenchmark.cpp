// Redraw cost of the graph widgets (the drawing alone, not the parent's background): a 400 x 200
// curve graph of a three-band equaliser's response
// (one sample per pixel, anti-aliased and plain, on a 32-bit DIB and through the cached bitmap of
// a surface without direct pixel access, and dashed), each band's curve alone, a 256 x 256 surface colour
// map, and a 300 x 200 grid with a line in every column whose origin lies 0 to 10^6 widths away
// (the cost stays that of its pixels).
#include "Orchid/Audio/DSP/FilterProperties.h"
#include "Orchid/DataModel/GUIWidgets/GUICurveViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUIGrid.h"
#include "Orchid/DataModel/GUIWidgets/GUISurfaceColorMap.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Offscreen.h"
#include "Orchid/Graphics/Simple2DRegion.h"
#include "PluginsFilters/HalyardEQ.h"
#include "PluginsFilters/HalyardEQDescriptions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace Orchid;
using DataModel::GUIWidgets::CGUICurveViewer;
using DataModel::GUIWidgets::CGUISurfaceColorMap;

namespace {

// The equaliser with its three bands and pre-gain away from flat.
struct CEqualiser
{
  CEqualiser()
  {
    eq.SetupProcessing(44100.0, Audio::DSP::CProcessingSetup{true, -1, 2});
    Audio::DSP::CFilterProperties properties;
    properties.SetupFromFilter(eq);
    properties.GetParams().SetAt(PluginsFilters::kPreGainParam, -2.0);
    properties.GetParams().SetAt(PluginsFilters::kFrequencyParam, 900.0);
    properties.GetParams().SetAt(PluginsFilters::kBandwidthParam, 1.5);
    properties.GetParams().SetAt(PluginsFilters::kLowParam, 6.0);
    properties.GetParams().SetAt(PluginsFilters::kMidParam, -9.0);
    properties.GetParams().SetAt(PluginsFilters::kHighParam, 4.5);
    eq.SetFilterProperties(properties);
    eq.UpdateOutputObjects();
  }
  PluginsFilters::CHalyardEQ eq;
};

// One of the equaliser's dB curves over 20 Hz .. 20 kHz (log) and -24 .. 24 dB.
struct CResponse : DataModel::Objects::CConstCaptureCurve
{
  explicit CResponse(Math::IFunction const& curve) : CConstCaptureCurve(&curve, false)
  {
    info.XInfo().SetMinValue(20.0);
    info.XInfo().SetMaxValue(20000.0);
    info.YInfo().SetMinValue(-24.0);
    info.YInfo().SetMaxValue(24.0);
  }
};

enum ETarget
{
  kDIB,
  kDeviceBitmap
};

void CurveRedraw(benchmark::State& state, int curveIndex, bool antiAlias, ETarget target, int penStyle = 0)
{
  CEqualiser equaliser;
  CResponse curve(equaliser.eq.GetOutputCurves().GetAt(curveIndex));
  CGUICurveViewer graph(curve);
  graph.GetViewer().GetXConfig()->SetLogScale(true);
  graph.GetDrawer().SetAntiAlias(antiAlias);
  graph.GetDrawer().SetPenStyle(penStyle);
  graph.GetDrawer().SetColor(Graphics::CRGBColor(250, 180, 40));
  const Core::C2DSize size(400, 200);
  graph.GetDrawer().SetSize(size);
  Graphics::CDIBBitmap dib(32, size);
  Graphics::CDDBOffscreen device(size, nullptr);
  std::unique_ptr<Graphics::IDrawSurface> surface(target == kDIB ? dib.CreateSurface(nullptr)
                                                                 : device.CreateSurface(nullptr));
  Graphics::CSimple2DRegion region(Core::C2DRectangle(Core::C2DPoint(0, 0), size));
  surface->SetFillColor(Graphics::CRGBColor(20, 20, 30));
  for (auto _ : state) {
    // The background is the parent's to draw: it is not timed. The curve is told that it
    // changed, so that each drawing samples it anew.
    state.PauseTiming();
    surface->FillRect(Core::C2DRectangle(Core::C2DPoint(0, 0), size));
    graph.GetViewer().Update();
    state.ResumeTiming();
    graph.GetDrawer().Draw(*surface, &region);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * size.width);
}

// The total response: curve 1 of the equaliser (gain in dB).
void TotalAntiAliased(benchmark::State& state) { CurveRedraw(state, 1, true, kDIB); }
void TotalPlain(benchmark::State& state) { CurveRedraw(state, 1, false, kDIB); }
void TotalAntiAliasedOffscreen(benchmark::State& state) { CurveRedraw(state, 1, true, kDeviceBitmap); }
void TotalDashedAntiAliased(benchmark::State& state) { CurveRedraw(state, 1, true, kDIB, 1); }
// Curves 2 to 4: the low shelf, the mid peak and the high shelf, in dB.
void BandAntiAliased(benchmark::State& state) { CurveRedraw(state, static_cast<int>(state.range(0)), true, kDIB); }

void ColorMap256(benchmark::State& state)
{
  DataModel::Objects::CCaptureSurface surface;  // (x + y) / 2
  surface.info.XInfo().SetMaxValue(1.0);
  surface.info.YInfo().SetMaxValue(1.0);
  surface.info.ZInfo().SetMaxValue(1.0);
  CGUISurfaceColorMap map(surface);
  map.GetDrawer().SetLowColor(Graphics::CRGBColor(0, 0, 128));
  map.GetDrawer().SetHighColor(Graphics::CRGBColor(255, 64, 0));
  const Core::C2DSize size(256, 256);
  map.GetDrawer().SetSize(size);
  Graphics::CDIBBitmap dib(32, size);
  std::unique_ptr<Graphics::IDrawSurface> target(dib.CreateSurface(nullptr));
  for (auto _ : state) {
    map.GetDrawer().Draw(*target, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

// Zoom 2 and an offset of state.range(0): the origin stands that many widths left of the grid.
void GridFarOrigin(benchmark::State& state)
{
  DataModel::Objects::CParamInfo x, y;
  x.SetMaxValue(1.0);
  y.SetMaxValue(1.0);
  DataModel::GUIWidgets::CGUIGrid grid(x, y);
  // One visible position a column: 300 at zoom 2.
  grid.GetXAxis().SetPositionsCount(2 * 299 + 1);
  grid.GetXAxis().SetZoom(2.0);
  grid.GetXAxis().SetOffset(static_cast<double>(state.range(0)));
  grid.GetYAxis().SetPositionsCount(9);
  grid.GetDrawer().SetXSubdivCount(1);
  const Core::C2DSize size(300, 200);
  grid.GetDrawer().SetSize(size);
  Graphics::CDIBBitmap dib(32, size);
  std::unique_ptr<Graphics::IDrawSurface> target(dib.CreateSurface(nullptr));
  for (auto _ : state) {
    grid.GetDrawer().Draw(*target, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * size.width);
}

}  // namespace

BENCHMARK(TotalAntiAliased)->Unit(benchmark::kMicrosecond);
BENCHMARK(TotalPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(TotalAntiAliasedOffscreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(TotalDashedAntiAliased)->Unit(benchmark::kMicrosecond);
BENCHMARK(BandAntiAliased)->DenseRange(2, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(ColorMap256)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridFarOrigin)->Arg(0)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
