// The drawer of the XY curves graph: a parametric curve (X(t), Y(t)) from two curve viewers,
// sampled at the same argument t from 0 to 1 and drawn as dots or as a line, plain or
// anti-aliased. GUI thread only.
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

class CXYCurvesGraphics : public Graphics::C2DGraphicsBase
{
public:
  enum EGraphStyle : std::int32_t
  {
    kDots = 0,
    kCurve = 1
  };
  // The sample count sizes the point buffers: a skin's "positions_count" is kept in 0..this, the
  // range to publish for it.
  static constexpr std::int32_t kMaxSampleCount = 65536;

  // The viewers are not owned and must outlive the drawer; x gives the value across the widget
  // (its value axis, GetYConfig), y the value up the widget.
  CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer);
  ~CXYCurvesGraphics() override;
  CXYCurvesGraphics(CXYCurvesGraphics const&) = delete;
  CXYCurvesGraphics& operator=(CXYCurvesGraphics const&) = delete;

  // Each setter redraws when the value changes.
  void SetColor(Graphics::CRGBColor const& color);
  void SetPenStyle(std::int32_t style);
  std::int32_t GetPenStyle() const { return m_penStyle; }
  void SetGraphStyle(std::int32_t style);
  std::int32_t GetGraphStyle() const { return m_graphStyle; }
  void SetAntiAlias(bool antiAlias);
  bool GetAntiAlias() const { return m_antiAlias; }
  // Clamped to 0..kMaxSampleCount.
  void SetSampleCount(std::int32_t count);
  std::int32_t GetSampleCount() const { return m_positionsCount; }

  // (zoom of the x viewer's value axis - 1) x width, and of the y viewer's x height.
  double GetXExtraPixels() const;
  double GetYExtraPixels() const;
  Core::IEventProvider& GetChangedEvents() { return m_changedEvents; }

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const&) override { return true; }
  bool IsTransparent() override { return true; }

private:
  void NotifyChanged() { m_changedEvents.Notify(); }

  Controls::ICurveViewer* m_xViewer;
  Controls::ICurveViewer* m_yViewer;
  Graphics::CRGBColor m_color;
  std::int32_t m_penStyle;
  std::int32_t m_graphStyle;
  Core::CEventProvider m_changedEvents;
  bool m_clamp;
  bool m_antiAlias;
  std::int32_t m_positionsCount;
  Graphics::CDIBBitmap m_offscreen;
  Core::TCommand<CXYCurvesGraphics> m_notifyCommand;
  Core::TCommand<Graphics::C2DGraphicsBase> m_invalidateCommand;
  std::vector<Core::C2DPoint> m_points;
  std::vector<Graphics::C2DFloatPoint> m_floatPoints;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
