/*
 * Draws a curve viewer's function as a line or as bars, in whole-pixel or antialiased coordinates.
 * Draw works out the sample spacing, takes a canvas and hands over to one of four drawers. The
 * line drawers share the samples that Sample caches, refined at peaks and dips if asked, while the
 * bar drawers evaluate the curve directly. Places along the axis are in pixels (s) and values are
 * fractions of the other axis (e), scaled to pixels only when drawn. The cache holds until its key
 * differs or a curve, zoom or size event drops it.
 */
#include "Orchid/DataModel/GUIWidgets/CurveGraphics.h"

#include "Orchid/CoreUtilities/NumberConversion.h"
#include "Orchid/DataModel/GUIWidgets/GraphCanvas.h"
#include "Orchid/Graphics/IDrawSurface.h"

#include <cmath>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

using Core::C2DPoint;
using Graphics::C2DFloatPoint;

namespace {

// position / length, 0 along an axis of one pixel.
double Ratio(double position, int length) { return length > 0 ? position / length : 0.0; }

}  // namespace

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& viewer)
    : m_viewer(&viewer), m_penStyle(0), m_graphStyle(kCurve), m_clamp(false), m_sampleRate(1.0f), m_antiAlias(false),
      m_offscreen(32, Core::C2DSize(0, 0)), m_notifyCommand(this, &CCurveGraphics::NotifyChanged),
      m_invalidateCommand(this, &CCurveGraphics::OnCurveChanged)
{
  m_viewer->GetZoomEvents()->AddListener(&m_notifyCommand);
  GetSizeChangedEvents().AddListener(&m_notifyCommand);
  m_viewer->GetRedrawEvents()->AddListener(&m_invalidateCommand);
}

CCurveGraphics::~CCurveGraphics()
{
  m_viewer->GetZoomEvents()->RemoveListener(&m_notifyCommand);
  GetSizeChangedEvents().RemoveListener(&m_notifyCommand);
  m_viewer->GetRedrawEvents()->RemoveListener(&m_invalidateCommand);
}

// Repaints only on a real change, as the other setters do. Colour, pen style and graph style are
// not in the sample key because they leave the sampled values as they are.
void CCurveGraphics::SetColor(Graphics::CRGBColor const& color)
{
  if (color == m_color)
    return;
  m_color = color;
  Invalidate();
}

void CCurveGraphics::SetPenStyle(std::int32_t style)
{
  if (style == m_penStyle)
    return;
  m_penStyle = style;
  Invalidate();
}

void CCurveGraphics::SetGraphStyle(std::int32_t style)
{
  if (style == m_graphStyle)
    return;
  m_graphStyle = style;
  Invalidate();
}

void CCurveGraphics::SetSampleRate(float rate)
{
  // Written as a negation so that NaN also becomes 0. At rate 0 ComputeSampling returns false
  // unless the axis has its own positions count, so nothing is drawn.
  if (!(rate > 0.0f))
    rate = 0.0f;
  else if (rate > kMaxSampleRate)
    rate = kMaxSampleRate;
  if (rate == m_sampleRate)
    return;
  m_sampleRate = rate;
  Invalidate();
}

void CCurveGraphics::SetAntiAlias(bool antiAlias)
{
  if (antiAlias == m_antiAlias)
    return;
  m_antiAlias = antiAlias;
  Invalidate();
}

void CCurveGraphics::SetClampToEdges(bool clamp)
{
  if (clamp == m_clamp)
    return;
  m_clamp = clamp;
  Invalidate();
}

void CCurveGraphics::SetPeakSearch(bool search)
{
  if (search == m_peakSearch)
    return;
  m_peakSearch = search;
  Invalidate();
}

void CCurveGraphics::NotifyChanged()
{
  // The sample key holds neither the curve nor the zoom, so the cache has to be dropped here and
  // in OnCurveChanged; otherwise Sample would keep old values for the same geometry.
  m_samplesValid = false;
  m_changedEvents.Notify();
}

void CCurveGraphics::OnCurveChanged()
{
  m_samplesValid = false;
  Invalidate();
}

// Zoom 3 on a width of 200 gives 400 pixels out of sight; zoom 1 gives none.
double CCurveGraphics::GetXExtraPixels() const { return (m_viewer->GetXConfig()->GetZoom() - 1.0) * GetSize().width; }

double CCurveGraphics::GetYExtraPixels() const { return (m_viewer->GetYConfig()->GetZoom() - 1.0) * GetSize().height; }

// Settles how many samples are taken and how many pixels lie between them. False means there is
// nothing to draw; on true, count is above 1 and the step above 0, without which the bar drawers'
// loops would not end.
bool CCurveGraphics::ComputeSampling(int width, int height, SSampling& sampling) const
{
  const bool vertical = m_viewer->IsVertical();
  const int positions = CoreUtilities::TruncateToInt(m_viewer->GetXConfig()->GetVisiblePositions());
  const float step = m_sampleRate > 0.0f ? 1.0f / m_sampleRate : 0.0f;
  double horizontalStep = step, verticalStep = step;
  int count = 0;
  // Without a fixed count the rate is in samples per pixel: rate 0.5 over 300 pixels gives 150
  // samples 2 pixels apart.
  if (positions == -1) {
    // The rate is at most kMaxSampleRate, so the product stays far inside the int range.
    count = static_cast<int>(static_cast<float>(vertical ? height : width) * m_sampleRate + 0.5f);
  } else if (positions > 1) {
    // A fixed count spreads its positions from the first pixel to the last, whatever the sample
    // rate: 11 positions over 101 pixels stand 10 apart.
    horizontalStep = static_cast<double>(width - 1) / (positions - 1);
    verticalStep = static_cast<double>(height - 1) / (positions - 1);
    count = positions;
  } else {
    return false;
  }
  if (!(horizontalStep > 0.0 && count > 1 && verticalStep > 0.0))
    return false;
  double used = vertical ? verticalStep : horizontalStep;
  if (count > kMaxSampleCount) {
    // Fewer samples over the same travel.
    used = used * (count - 1) / (kMaxSampleCount - 1);
    count = kMaxSampleCount;
  }
  sampling.count = count;
  sampling.step = used;
  return true;
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  const Core::C2DSize size = GetSize();
  if (size.width <= 0 || size.height <= 0)
    return;
  const Core::C2DRectangle update =
      Core::C2DRectangle::Intersect(AreaOf(region), Core::C2DRectangle(Core::C2DPoint(0, 0), size));
  SSampling sampling{0, 0.0};
  if (update.IsEmpty() || !ComputeSampling(size.width, size.height, sampling))
    return;
  CGraphCanvas canvas(surface, m_offscreen, size, update, CGraphCanvas::kBlendOverTarget);
  Graphics::IDrawSurface* target = canvas.GetSurface();
  if (target == nullptr)
    return;
  target->SetTransparentText(true);
  target->SetTextColor(m_color);
  target->SetPenStyle(m_penStyle);
  if (m_graphStyle == kBarGraph) {
    if (m_antiAlias)
      DrawBarsAA(*target, size.width, size.height, sampling.step);
    else
      DrawBars(*target, size.width, size.height, sampling.step);
  } else if (m_antiAlias) {
    DrawCurveAA(*target, size.width, size.height, sampling);
  } else {
    DrawCurve(*target, size.width, size.height, sampling);
  }
}

// Finds a maximum or, by flipping the sign, a minimum between a and b, in pixels. It relies on a
// single extreme lying there; with several it closes in on one, not necessarily the greatest.
void CCurveGraphics::FindExtreme(double a, double b, int far, bool maximum, double& s, double& e) const
{
  // Golden-section search: 40 rounds narrow two pixels to far below a millionth of one.
  constexpr double kInverseGolden = 0.6180339887498949;
  const double sign = maximum ? 1.0 : -1.0;
  double c = b - (b - a) * kInverseGolden, d = a + (b - a) * kInverseGolden;
  double ec = sign * Evaluate(Ratio(c, far)), ed = sign * Evaluate(Ratio(d, far));
  for (int round = 0; round < 40; ++round) {
    if (ec >= ed) {
      // The maximum lies left of d, so d becomes the end and c serves as the new d; the golden
      // ratio makes it fall in that place, which leaves one evaluation a round. From 0 to 2, c =
      // 0.764 and d = 1.236; then b = 1.236, d = 0.764 and the new c is 0.472.
      b = d;
      d = c;
      ed = ec;
      c = b - (b - a) * kInverseGolden;
      ec = sign * Evaluate(Ratio(c, far));
    } else {
      a = c;
      c = d;
      ec = ed;
      d = a + (b - a) * kInverseGolden;
      ed = sign * Evaluate(Ratio(d, far));
    }
  }
  s = ec >= ed ? c : d;
  e = sign * (ec >= ed ? ec : ed);
}

void CCurveGraphics::Sample(int far, SSampling const& sampling)
{
  const SSampleKey key{far, sampling.count, sampling.step, m_peakSearch, m_clamp};
  if (m_samplesValid && key == m_sampleKey)
    return;
  m_sampleKey = key;
  m_samplesValid = true;
  // Taken apart from the samples because they may stop short of the far edge.
  m_endValue = Evaluate(1.0);
  m_samples.resize(static_cast<std::size_t>(sampling.count));
  double s = 0.0;
  for (SSample& sample : m_samples) {
    sample = {s, Evaluate(Ratio(s, far))};
    s += sampling.step;
  }
  // Recorded before peaks are inserted: the line drawers compare it with the far edge to see
  // whether a last stretch is missing.
  m_lastSampleAt = s - sampling.step;
  if (!m_peakSearch || m_samples.size() < 2)
    return;
  // Each sample higher (lower) than both its neighbours stands near a peak (dip) that lies
  // between them; an end sample beyond its one neighbour, near one at the end. What the search
  // finds goes into the line in its place along the axis.
  m_rawSamples.swap(m_samples);
  std::vector<SSample> const& samples = m_rawSamples;
  m_samples.clear();
  const std::size_t last = samples.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    const double e = samples[i].e;
    const double before = i > 0 ? samples[i - 1].e : e;
    const double after = i < last ? samples[i + 1].e : e;
    // The last test rules out flat runs: 2, 2, 2 has neither peak nor dip, while the first 3 in 1,
    // 3, 3 counts as a peak. NaN fails these comparisons and counts as neither.
    const bool peak = e >= before && e >= after && (e > before || e > after);
    const bool dip = e <= before && e <= after && (e < before || e < after);
    SSample found{samples[i].s, e};
    if ((peak || dip) && std::isfinite(e)) {
      const double a = i > 0 ? samples[i - 1].s : samples[i].s;
      const double b = i < last ? samples[i + 1].s : samples[i].s;
      FindExtreme(a, b, far, peak, found.s, found.e);
    }
    // The search result is used only if it beats the sample. Without a peak or dip, found.e equals
    // e and nothing is added.
    const bool better = peak ? found.e > e : found.e < e;
    // A point found at 10.6 goes before the sample at 11, one at 11.4 after it, so that the line
    // does not double back.
    if (better && found.s < samples[i].s)
      m_samples.push_back(found);
    m_samples.push_back(samples[i]);
    if (better && found.s >= samples[i].s)
      m_samples.push_back(found);
  }
}

void CCurveGraphics::DrawCurve(Graphics::IDrawSurface& surface, int width, int height, SSampling const& sampling)
{
  const bool vertical = m_viewer->IsVertical();
  const int far = (vertical ? height : width) - 1;
  Sample(far, sampling);
  m_points.resize(m_samples.size());
  for (std::size_t i = 0; i < m_samples.size(); ++i) {
    const double s = m_samples[i].s, e = m_samples[i].e;
    m_points[i] = vertical ? C2DPoint(RoundHalf(e * (width - 1)), RoundHalf(s))
                           : C2DPoint(RoundHalf(s), RowFromBottom(height, RoundHalf(e * (height - 1))));
  }
  surface.DrawPolyline(m_points.data(), static_cast<int>(m_points.size()));
  // With samples 2 apart over 300 pixels the last stands at 298 and far is 299, so one more
  // segment reaches the edge. back() is valid because ComputeSampling passes only counts above 1.
  if (far > m_lastSampleAt) {
    const double e = m_endValue;
    const C2DPoint last = vertical ? C2DPoint(RoundHalf(e * (width - 1)), height - 1)
                                   : C2DPoint(width - 1, RowFromBottom(height, RoundHalf(e * (height - 1))));
    surface.DrawLine(m_points.back(), last);
  }
}

void CCurveGraphics::DrawCurveAA(Graphics::IDrawSurface& surface, int width, int height, SSampling const& sampling)
{
  const bool vertical = m_viewer->IsVertical();
  const int far = (vertical ? height : width) - 1;
  const double across = vertical ? width - 1 : height - 1;
  Sample(far, sampling);
  m_floatPoints.resize(m_samples.size());
  for (std::size_t i = 0; i < m_samples.size(); ++i) {
    const double s = m_samples[i].s, e = m_samples[i].e;
    // Rows count down from the top, so a height of 101 and e = 0.25 give 100 - 25 = 75.
    m_floatPoints[i] = vertical ? C2DFloatPoint(static_cast<float>(e * across), static_cast<float>(s))
                                : C2DFloatPoint(static_cast<float>(s), static_cast<float>(across - e * across));
  }
  // The stretch to the far edge is part of the polyline, so that a dash pattern runs on into it.
  if (far > m_lastSampleAt && !m_floatPoints.empty()) {
    const double e = m_endValue;
    m_floatPoints.push_back(vertical ? C2DFloatPoint(static_cast<float>(e * across), static_cast<float>(far))
                                     : C2DFloatPoint(static_cast<float>(far), static_cast<float>(across - across * e)));
  }
  surface.DrawPolylineAA(m_floatPoints.data(), static_cast<int>(m_floatPoints.size()));
}

void CCurveGraphics::DrawBars(Graphics::IDrawSurface& surface, int width, int height, double step)
{
  const double base = m_viewer->GetYConfig()->GetDefaultPosition(false);
  if (m_viewer->IsVertical()) {
    const int z = RoundHalf(base * (width - 1));
    for (double s = 0.0; s < height; s += step) {
      const int r = RoundHalf(s);
      // Evaluated at the rounded row rather than at s, so that the bar shows the value of the very
      // pixel row it stands on.
      const int x = RoundHalf(Evaluate(Ratio(r, height - 1)) * (width - 1));
      if (x == z)
        surface.DrawPoint(C2DPoint(x, r));
      else
        surface.DrawLine(C2DPoint(z, r), C2DPoint(x, r));
    }
    return;
  }
  const int z = RowFromBottom(height, RoundHalf(base * (height - 1)));
  for (double s = 0.0; s < width; s += step) {
    const int c = RoundHalf(s);
    const int y = RowFromBottom(height, RoundHalf(Evaluate(Ratio(c, width - 1)) * (height - 1)));
    if (y == z)
      surface.DrawPoint(C2DPoint(c, y));
    else
      surface.DrawLine(C2DPoint(c, z), C2DPoint(c, y));
  }
}

// Unlike DrawBars it evaluates at the unrounded place, since antialiased bars can stand between
// pixels.
void CCurveGraphics::DrawBarsAA(Graphics::IDrawSurface& surface, int width, int height, double step)
{
  const double base = m_viewer->GetYConfig()->GetDefaultPosition(false);
  if (m_viewer->IsVertical()) {
    const float z = static_cast<float>(base * (width - 1));
    for (double s = 0.0; s < height; s += step) {
      const float y = static_cast<float>(s);
      const float x = static_cast<float>(Evaluate(Ratio(y, height - 1)) * (width - 1));
      if (x == z)
        surface.DrawPointAA(C2DFloatPoint(x, y));
      else
        surface.DrawLineAA(C2DFloatPoint(z, y), C2DFloatPoint(x, y));
    }
    return;
  }
  const double across = height - 1;
  const float z = static_cast<float>(across - base * across);
  for (double s = 0.0; s < width; s += step) {
    const float x = static_cast<float>(s);
    const float y = static_cast<float>(across - Evaluate(Ratio(x, width - 1)) * across);
    if (y == z)
      surface.DrawPointAA(C2DFloatPoint(x, y));
    else
      surface.DrawLineAA(C2DFloatPoint(x, z), C2DFloatPoint(x, y));
  }
}

bool CCurveGraphics::HitTest(Core::C2DPoint const& point)
{
  const Core::C2DSize size = GetSize();
  const double v = Evaluate(Ratio(point.x, size.width - 1));
  // long long because RoundHalf saturates at the int limits, where r - 2 or r + 2 would overflow
  // an int.
  const long long r = RoundHalf((1.0 - v) * (size.height - 1));
  const long long y = point.y;
  if (m_graphStyle == kBarGraph) {
    const long long z = RoundHalf((1.0 - m_viewer->GetYConfig()->GetDefaultPosition(false)) * (size.height - 1));
    // A bar is hit from its base to its value: with z = 50 and r = 20 rows 20 to 49 count, with r
    // = 80 rows 50 to 80.
    return y < z ? y > r - 1 : y < r + 1;
  }
  // The line has some slack around it: r = 40 takes rows 38 to 41.
  return r - 2 <= y && y < r + 2;
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
