// The drawer of the rulers: the values of one axis as text labels along a strip, one at the
// origin (the parameter's default value) and further ones an axis position apart on both sides,
// each formatted by a parameter text viewer. A label at an end of the axis is moved into the
// strip where it would stand partly outside it. GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/GUIWidgets/AxisMarks.h"
#include "Orchid/DataModel/Controls/ParamTextViewer.h"
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/TextDrawer.h"

#include <cstdint>
#include <vector>

namespace Orchid {
namespace Graphics {
class IFont;
}
namespace DataModel {
namespace GUIWidgets {

class CGUIRulerGraphics : public Graphics::C2DGraphicsBase
{
public:
  enum EOrientation : std::int32_t
  {
    kHorizontal = 0,
    kVertical = 1
  };
  // One drawing makes at most this many labels, whatever positions count a skin gives the axis.
  static constexpr int kMaxLabelsPerDraw = 8192;

  // axis is not owned and must outlive the drawer.
  explicit CGUIRulerGraphics(Controls::IParamViewerConfig& axis);
  ~CGUIRulerGraphics() override;
  CGUIRulerGraphics(CGUIRulerGraphics const&) = delete;
  CGUIRulerGraphics& operator=(CGUIRulerGraphics const&) = delete;

  // Each setter redraws when the value changes.
  void SetOrientation(std::int32_t orientation);
  std::int32_t GetOrientation() const { return m_orientation; }
  // Pixels kept free at both ends of the strip.
  void SetMargin(std::int32_t margin);
  std::int32_t GetMargin() const { return m_margin; }
  // Labels centred on their position (horizontal) or on their row (vertical).
  void SetCentered(bool centered);
  bool IsCentered() const { return m_centered; }
  void SetTextColor(Graphics::CRGBColor const& color);
  Graphics::CRGBColor const& GetTextColor() const { return m_textDrawer.GetColor(); }
  void SetFont(Graphics::IFont const& font);
  // One label high: (current width, the label's height), unless the font has no height.
  void FitSizeToLabels();

  // The formatting of the labels (value format, suffix, significant digits, content).
  Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }

  // When they are set, labels stand at these marks only (each showing its own value), instead
  // of one axis position apart; changing them redraws.
  CAxisMarks& GetMarks() { return m_marks; }
  double GetMarkStep() const { return m_marks.GetStep(); }
  void SetMarkStep(double step) { m_marks.SetStep(step); }

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const&) override { return true; }
  bool IsTransparent() override { return true; }

private:
  // The text viewer's label with the sign of a zero dropped: a ruler writes "0", not "+0" (a
  // format with the '+' flag) or "-0" (a small negative value rounded).
  class CLabelText : public Core::TIConstValue<char const*>
  {
  public:
    explicit CLabelText(Controls::CParamTextViewer& viewer) : m_viewer(viewer) {}
    char const* GetValue() const override;
    Core::IEventProvider* GetValueChangedEvents() const override { return m_viewer.GetValueChangedEvents(); }

  private:
    Controls::CParamTextViewer& m_viewer;
  };

  // Formats the label of position and lays the text drawer out to it.
  void MakeLabel(double position);
  // The labels of the marks.
  void DrawMarks(Graphics::IDrawSurface& surface);
  // The place of the current label moved along the strip so that the label stands whole in it
  // (at its start when it is longer than the strip): for the labels at the axis's ends.
  Core::C2DPoint KeptInside(Core::C2DPoint at);

  std::int32_t m_orientation;
  Controls::IParamViewerConfig* m_axis;
  Objects::CCaptureParam m_label;
  std::int32_t m_margin;
  bool m_centered;
  Controls::CParamTextViewer m_textViewer;
  CLabelText m_labelText;
  Graphics::CTextDrawer m_textDrawer;
  Core::TCommand<Graphics::C2DGraphicsBase> m_invalidateCommand;
  CAxisMarks m_marks;
  std::vector<CAxisMarks::SMark> m_markList;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
