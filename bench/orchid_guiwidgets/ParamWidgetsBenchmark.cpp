// Redrawing the editor's controls: a knob showing a frame of a 128-frame 64 x 64 strip, and a
// parameter text control (64 x 20, opaque) showing its value's text, drawn with their subtree
// into a 32-bit DIB as the host window's paint does. The *Redraw benchmarks write the parameter
// first in each iteration (so the frame or the text changes: the work of one automation step);
// the *Repaint ones draw an unchanged widget again (an expose). RulerRedraw draws a 400 x 16
// ruler of eleven value labels, each formatted, measured and drawn as transparent text.
#include "Orchid/DataModel/GUIWidgets/GUIImageParamKnob.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamTextControl.h"
#include "Orchid/DataModel/GUIWidgets/GUIRuler.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Image.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Orchid;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

// Sets the strip's height, the knob's frame count and the step from frame to value, so these agree
// by construction.
constexpr int kFrames = 128;
constexpr int kSide = 64;

// A 0..1 parameter.
struct CUnitParam : DataModel::Objects::CCaptureParam
{
  CUnitParam() { info.SetMaxValue(1.0); }
};

// A strip of kFrames opaque frames, each of its own colour.
std::unique_ptr<Graphics::ISharedImage> Strip()
{
  // The frames are stacked downwards: 64 * 128 = 8192 rows of 64 pixels.
  Graphics::CDIBBitmap bitmap(32, C2DSize(kSide, kSide * kFrames));
  auto* pixels = static_cast<std::uint32_t*>(bitmap.GetBits());
  // Red holds the frame number and green the column. Row 130, column 5 belongs to frame 130 / 64 =
  // 2 and gets 0xFF020500. With 128 frames and 64 columns neither value can spill into the next
  // channel.
  for (int y = 0; y < kSide * kFrames; ++y)
    for (int x = 0; x < kSide; ++x)
      pixels[y * kSide + x] = 0xFF000000u | std::uint32_t(y / kSide) << 16 | std::uint32_t(x) << 8;
  // The caller owns the image. The cast is checked at run time and gives null if the created image
  // does not implement ISharedImage.
  return std::unique_ptr<Graphics::ISharedImage>(dynamic_cast<Graphics::ISharedImage*>(bitmap.CreateImage()));
}

void KnobFrameRedraw(benchmark::State& state)
{
  CUnitParam param;
  // The strip and the parameter are declared before the knob, which is given pointers to both, so
  // they are destroyed after it.
  std::unique_ptr<Graphics::ISharedImage> strip = Strip();
  DataModel::GUIWidgets::CGUIImageParamKnob knob(&param);
  knob.GetKnobGraphics().SetFramesCount(kFrames);
  // The same strip goes into every state slot, so the image does not depend on which state the
  // knob is drawn in.
  for (int s = 0; s < DataModel::GUIWidgets::CParamKnobGraphics::kStateSlots; ++s)
    knob.GetKnobGraphics().GetCatalog().SetNormalImage(s, strip.get(), nullptr);
  // Has to come before the target and the region are made, as both take their size from the knob.
  knob.GetKnobGraphics().FitSizeToImages();
  Graphics::CDIBBitmap target(32, knob.GetSize());
  std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
  Graphics::CSimple2DRegion region(C2DRectangle(C2DPoint(0, 0), knob.GetSize()));
  int frame = 0;
  for (auto _ : state) {
    // Advanced before drawing, so the first iteration already moves from frame 0 to 1 and each one
    // after it changes the frame; 127 wraps to 0.
    frame = (frame + 1) % kFrames;
    // Dividing by 127 rather than 128 lets the last frame reach exactly 1.0, the parameter's
    // maximum; frame 64 gives about 0.504.
    param.SetValue(static_cast<double>(frame) / (kFrames - 1));
    knob.GetRecursiveGraphics()->Draw(*surface, &region);
    benchmark::DoNotOptimize(target.GetBits());
  }
  // The variable still holds the last frame requested. A knob that showed another one would mean
  // the loop had timed something other than frame changes, so the result is rejected.
  if (knob.GetKnobGraphics().GetFrame() != frame)
    state.SkipWithError("the knob did not follow its parameter");
}
BENCHMARK(KnobFrameRedraw);

void KnobRepaint(benchmark::State& state)
{
  CUnitParam param;
  // Written once, before the knob exists; nothing in the loop changes it.
  param.SetValue(0.5);
  std::unique_ptr<Graphics::ISharedImage> strip = Strip();
  DataModel::GUIWidgets::CGUIImageParamKnob knob(&param);
  knob.GetKnobGraphics().SetFramesCount(kFrames);
  // Only the normal slot is filled here, unlike in KnobFrameRedraw, since the knob's state is
  // never changed.
  knob.GetKnobGraphics().GetCatalog().SetNormalImage(DataModel::GUIWidgets::PushableWidget::Normal, strip.get(),
                                                     nullptr);
  knob.GetKnobGraphics().FitSizeToImages();
  Graphics::CDIBBitmap target(32, knob.GetSize());
  std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
  Graphics::CSimple2DRegion region(C2DRectangle(C2DPoint(0, 0), knob.GetSize()));
  for (auto _ : state) {
    knob.GetRecursiveGraphics()->Draw(*surface, &region);
    benchmark::DoNotOptimize(target.GetBits());
  }
}
BENCHMARK(KnobRepaint);

void ParamTextControlRedraw(benchmark::State& state)
{
  CUnitParam param;
  DataModel::GUIWidgets::CGUIParamTextControl control(&param, false);
  // Turned off before the size is set, so that the text does not resize the control away from the
  // 64 x 20 of the target.
  control.GetTextGraphics().GetTextDrawer().SetAutoSize(false, false);
  control.SetSize(C2DSize(kSide, 20));
  Graphics::CDIBBitmap target(32, C2DSize(kSide, 20));
  std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
  Graphics::CSimple2DRegion region(C2DRectangle(0, 0, kSide, 20));
  int step = 0;
  for (auto _ : state) {
    // The values run from 0.001 to 0.999 and then start again at 0.
    step = (step + 1) % 1000;
    param.SetValue(step / 1000.0);
    control.GetRecursiveGraphics()->Draw(*surface, &region);
    benchmark::DoNotOptimize(target.GetBits());
  }
  char expected[32];
  // Rebuilds the text for the last value written: step 123 gives 0.123 and so "0.12 ". The
  // trailing space belongs to the control's text, and the comparison is exact.
  std::snprintf(expected, sizeof expected, "%.2f ", step / 1000.0);
  if (std::strcmp(control.GetTextViewer().GetValue(), expected) != 0)
    state.SkipWithError("the text did not follow its parameter");
}
BENCHMARK(ParamTextControlRedraw);

void ParamTextControlRepaint(benchmark::State& state)
{
  CUnitParam param;
  // Set ahead of the loop, so every iteration draws the same text.
  param.SetValue(0.5);
  DataModel::GUIWidgets::CGUIParamTextControl control(&param, false);
  control.GetTextGraphics().GetTextDrawer().SetAutoSize(false, false);
  control.SetSize(C2DSize(kSide, 20));
  Graphics::CDIBBitmap target(32, C2DSize(kSide, 20));
  std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
  Graphics::CSimple2DRegion region(C2DRectangle(0, 0, kSide, 20));
  for (auto _ : state) {
    control.GetRecursiveGraphics()->Draw(*surface, &region);
    benchmark::DoNotOptimize(target.GetBits());
  }
}
BENCHMARK(ParamTextControlRepaint);

void RulerRedraw(benchmark::State& state)
{
  DataModel::Objects::CParamInfo info;
  info.SetMinValue(0.0);
  info.SetMaxValue(100.0);
  info.SetDefaultValue(0.0);
  DataModel::GUIWidgets::CGUIRuler ruler(info);
  // Eleven positions include both ends of the range, which leaves ten intervals between 0 and 100.
  ruler.GetAxis().SetPositionsCount(11);
  ruler.GetDrawer().SetSize(C2DSize(400, 16));
  Graphics::CDIBBitmap target(32, C2DSize(400, 16));
  std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
  Graphics::CSimple2DRegion region(C2DRectangle(0, 0, 400, 16));
  for (auto _ : state) {
    ruler.GetRecursiveGraphics()->Draw(*surface, &region);
    benchmark::DoNotOptimize(target.GetBits());
  }
  // Looks for labels along row 8, the middle of the 16 rows, by counting pixels that are not zero.
  // This relies on the DIB starting out as zeros and on the ruler being the only thing drawn into
  // it.
  int drawn = 0;
  for (int x = 0; x < 400; ++x)
    drawn += static_cast<std::uint32_t const*>(target.GetBits())[8 * 400 + x] != 0 ? 1 : 0;
  if (drawn == 0)
    state.SkipWithError("the ruler drew no labels");
}
BENCHMARK(RulerRedraw);

}  // namespace
