// The drawer of the grids: origin lines at the axes' default values, main lines one axis position
// apart on both sides, and subdivision lines between them. GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/DataModel/GUIWidgets/AxisMarks.h"
#include "Orchid/Graphics/2DGraphicsBase.h"

#include <cstdint>
#include <vector>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGridGraphics : public Graphics::C2DGraphicsBase
{
public:
  // Subdivision counts from a skin are kept at most this, and one drawing draws at most
  // kMaxLinesPerDraw lines, so that no skin number can stall the GUI thread.
  static constexpr std::int32_t kMaxSubdivCount = 1024;
  static constexpr int kMaxLinesPerDraw = 65536;

  // The axes are not owned and must outlive the drawer: x gives the vertical lines, y the
  // horizontal ones.
  CGridGraphics(Controls::IParamViewerConfig& xAxis, Controls::IParamViewerConfig& yAxis);
  ~CGridGraphics() override;
  CGridGraphics(CGridGraphics const&) = delete;
  CGridGraphics& operator=(CGridGraphics const&) = delete;

  // Each setter redraws when the value changes. Pen styles: 0 solid, 1 dash, 2 dot, 3 dash-dot,
  // 4 dash-dot-dot.
  void SetColor(Graphics::CRGBColor const& color);
  void SetOriginColor(Graphics::CRGBColor const& color);
  void SetSubdivColor(Graphics::CRGBColor const& color);
  void SetPenStyle(std::int32_t style);
  void SetOriginPenStyle(std::int32_t style);
  void SetSubdivPenStyle(std::int32_t style);
  std::int32_t GetPenStyle() const { return m_penStyle; }
  std::int32_t GetOriginPenStyle() const { return m_originPenStyle; }
  std::int32_t GetSubdivPenStyle() const { return m_subdivPenStyle; }
  // Clamped to at most kMaxSubdivCount; negative counts draw no subdivision.
  void SetXSubdivCount(std::int32_t count);
  void SetYSubdivCount(std::int32_t count);
  std::int32_t GetXSubdivCount() const { return m_xSubdivCount; }
  std::int32_t GetYSubdivCount() const { return m_ySubdivCount; }
  void HideXLines();
  void HideYLines();

  // (zoom - 1) x width, and x height.
  double GetXExtraPixels() const;
  double GetYExtraPixels() const;
  // Fired when the size or an axis zoom changed.
  // When they are set, the main lines of an axis stand at these marks only, instead of one axis
  // position apart, and the subdivisions split the values between neighbouring marks; the
  // origin lines stay. Changing them redraws. An axis with unlimited positions and no marks
  // draws its origin line alone.
  CAxisMarks& GetXMarks() { return m_xMarks; }
  CAxisMarks& GetYMarks() { return m_yMarks; }
  double GetXMarkStep() const { return m_xMarks.GetStep(); }
  void SetXMarkStep(double step) { m_xMarks.SetStep(step); }
  double GetYMarkStep() const { return m_yMarks.GetStep(); }
  void SetYMarkStep(double step) { m_yMarks.SetStep(step); }

  Core::IEventProvider& GetChangedEvents() { return m_changedEvents; }

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const&) override { return true; }
  bool IsTransparent() override { return true; }

private:
  class CPass;

  void NotifyChanged() { m_changedEvents.Notify(); }
  bool SetColorOf(Graphics::CRGBColor& field, Graphics::CRGBColor const& color);
  bool SetIntOf(std::int32_t& field, std::int32_t value);

  Controls::IParamViewerConfig* m_xAxis;
  Controls::IParamViewerConfig* m_yAxis;
  bool m_showXLines;
  bool m_showYLines;
  Graphics::CRGBColor m_color;
  std::int32_t m_penStyle;
  Graphics::CRGBColor m_originColor;
  std::int32_t m_originPenStyle;
  Graphics::CRGBColor m_subdivColor;
  std::int32_t m_subdivPenStyle;
  Core::CEventProvider m_changedEvents;
  std::int32_t m_xSubdivCount;
  std::int32_t m_ySubdivCount;
  Core::TCommand<CGridGraphics> m_notifyCommand;
  Core::TCommand<Graphics::C2DGraphicsBase> m_invalidateCommand;
  CAxisMarks m_xMarks;
  CAxisMarks m_yMarks;
  std::vector<CAxisMarks::SMark> m_markList;
  std::vector<double> m_subdivList;
  std::vector<int> m_pixelList;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
