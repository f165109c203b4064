// The drawer of a curve graph: samples a curve through a curve viewer, which does the mathematics
// of both axes, and rasterises it as a line or as bars, plain or anti-aliased.
// GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Controls/CurveViewer.h"
#include "Orchid/Graphics/2DFloatPoint.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/Bitmap.h"

#include <cstdint>
#include <vector>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CCurveGraphics : public Graphics::C2DGraphicsBase
{
public:
  enum EGraphStyle : std::int32_t
  {
    kCurve = 0,
    kBarGraph = 1
  };

  // Samples per pixel of the position axis are kept in [0, kMaxSampleRate], and one drawing
  // never takes more than kMaxSampleCount samples: a skin cannot size the point buffers freely.
  static constexpr float kMaxSampleRate = 16.0f;
  static constexpr std::int32_t kMaxSampleCount = 65536;

  // viewer is not owned and must outlive the drawer.
  explicit CCurveGraphics(Controls::ICurveViewer& viewer);
  ~CCurveGraphics() override;
  CCurveGraphics(CCurveGraphics const&) = delete;
  CCurveGraphics& operator=(CCurveGraphics const&) = delete;

  // Each setter redraws the whole graph when the value changes.
  void SetColor(Graphics::CRGBColor const& color);
  Graphics::CRGBColor const& GetColor() const { return m_color; }
  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
  void SetPenStyle(std::int32_t style);
  std::int32_t GetPenStyle() const { return m_penStyle; }
  void SetGraphStyle(std::int32_t style);
  std::int32_t GetGraphStyle() const { return m_graphStyle; }
  // Clamped to [0, kMaxSampleRate]; not a number gives 0 (nothing is drawn).
  void SetSampleRate(float rate);
  float GetSampleRate() const { return m_sampleRate; }
  void SetAntiAlias(bool antiAlias);
  bool GetAntiAlias() const { return m_antiAlias; }
  // Values beyond the y axis drawn along the widget's edge instead of being clipped away.
  void SetClampToEdges(bool clamp);
  bool GetClampToEdges() const { return m_clamp; }
  // The line routines look between the samples for the top of every peak and the bottom of every
  // dip that the samples show, and draw it: a peak narrower than a pixel keeps its height.
  void SetPeakSearch(bool search);
  bool GetPeakSearch() const { return m_peakSearch; }

  // How far the zoomed curve reaches beyond the widget, in pixels: (zoom - 1) x width (height).
  double GetXExtraPixels() const;
  double GetYExtraPixels() const;
  // Fired when the size or an axis zoom changed, so the extra pixels may have.
  Core::IEventProvider& GetChangedEvents() { return m_changedEvents; }

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const& point) override;
  // Pixels between the lines stay untouched.
  bool IsTransparent() override { return true; }

private:
  struct SSampling
  {
    int count;
    double step;
  };

  // False when nothing is to be drawn.
  bool ComputeSampling(int width, int height, SSampling& sampling) const;
  double Evaluate(double position) const { return m_viewer->GetCurvePosition(position, m_clamp); }
  // The samples of the line routines along the position axis (s in pixels, e the curve's
  // position), with the extremes between them when the peak search is on.
  void Sample(int far, SSampling const& sampling);
  // The extreme of the curve between pixels a and b (a < b), a maximum or a minimum.
  void FindExtreme(double a, double b, int far, bool maximum, double& s, double& e) const;
  void DrawCurve(Graphics::IDrawSurface& surface, int width, int height, SSampling const& sampling);
  void DrawCurveAA(Graphics::IDrawSurface& surface, int width, int height, SSampling const& sampling);
  void DrawBars(Graphics::IDrawSurface& surface, int width, int height, double step);
  void DrawBarsAA(Graphics::IDrawSurface& surface, int width, int height, double step);
  void NotifyChanged();
  // The curve, an axis or the sampling changed: the next drawing samples the curve again.
  void OnCurveChanged();

  Controls::ICurveViewer* m_viewer;
  Graphics::CRGBColor m_color;
  std::int32_t m_penStyle;
  std::int32_t m_graphStyle;
  Core::CEventProvider m_changedEvents;
  bool m_clamp;
  float m_sampleRate;
  bool m_antiAlias;
  bool m_peakSearch = false;
  Graphics::CDIBBitmap m_offscreen;
  Core::TCommand<CCurveGraphics> m_notifyCommand;
  Core::TCommand<CCurveGraphics> m_invalidateCommand;
  // Reused between drawings; never longer than twice kMaxSampleCount.
  struct SSample
  {
    double s, e;
  };
  std::vector<SSample> m_samples;
  std::vector<SSample> m_rawSamples;
  double m_lastSampleAt = 0.0;  // where the last evenly spaced sample lies, accumulated
  double m_endValue = 0.0;      // the curve's position at the axis's end
  // m_samples and m_endValue hold the curve as last sampled for these settings, while
  // m_samplesValid stays set: a drawing for another reason (a widget above or below it was
  // redrawn) reuses them.
  struct SSampleKey
  {
    int far;
    int count;
    double step;
    bool peakSearch;
    bool clamp;
    bool operator==(SSampleKey const& other) const
    {
      return far == other.far && count == other.count && step == other.step && peakSearch == other.peakSearch &&
             clamp == other.clamp;
    }
  };
  SSampleKey m_sampleKey{0, 0, 0.0, false, false};
  bool m_samplesValid = false;
  std::vector<Core::C2DPoint> m_points;
  std::vector<Graphics::C2DFloatPoint> m_floatPoints;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
