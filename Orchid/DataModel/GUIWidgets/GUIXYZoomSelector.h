// The zoom selector: an invisible area over a graph. Moving over it reports the pointer's
// position in two parameters; a left drag draws a selection rectangle and its release zooms the
// graph onto it by writing the zoom and offset of both axes; a right click resets those four.
// Every press opens one gesture on the four zoom and offset parameters and its release (or the
// loss of the capture, which the adapter turns into a release, or the widget's destruction)
// closes it. GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/GUIXYZoomSelectorGraphics.h"
#include "Orchid/DataModel/GUIWidgets/MouseCoordinatesMouseControl.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUIXYZoomSelector;

class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl
{
public:
  CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, Graphics::IConst2DSize const& size,
                                 CGUIXYZoomSelector& selector);
  // Closes the gestures still open.
  ~CGUIXYZoomSelectorMouseControl() override;

  void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
  void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
  void OnRightButtonDown(GUI::IMouseEvent const& event) override;
  void OnRightButtonUp(GUI::IMouseEvent const& event) override;
  void OnMouseDrag(GUI::IMouseEvent const& event) override;

  bool IsSelecting() const { return m_selecting; }

private:
  // The rectangle spanning the anchor and point, both included.
  Core::C2DRectangle SelectionTo(Core::C2DPoint const& point) const;
  void Zoom(Core::C2DPoint const& release);
  void BeginCaptures();
  void EndCaptures();
  void ResetToDefaults();

  CGUIXYZoomSelector* m_selector;
  int m_anchorX;
  int m_anchorY;
  bool m_selecting;
  bool m_resetting;
};

class CGUIXYZoomSelector : public GUI::CLightWidget
{
public:
  // None is owned or null: the pointer position x and y, then the zoom and the offset of both
  // axes. The element binds the real parameters later through the controls' Connect.
  CGUIXYZoomSelector(Controls::ICaptureParamObject* x, Controls::ICaptureParamObject* y,
                     Controls::ICaptureParamObject* xZoom, Controls::ICaptureParamObject* yZoom,
                     Controls::ICaptureParamObject* xOffset, Controls::ICaptureParamObject* yOffset);
  ~CGUIXYZoomSelector() override;

  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }
  Controls::CParamControl& GetXZoomControl() { return m_xZoom; }
  Controls::CParamControl& GetYZoomControl() { return m_yZoom; }
  Controls::CParamControl& GetXOffsetControl() { return m_xOffset; }
  Controls::CParamControl& GetYOffsetControl() { return m_yOffset; }
  CGUIXYZoomSelectorGraphics& GetSelectorGraphics() { return m_graphics; }
  CGUIXYZoomSelectorMouseControl& GetMouseControl() { return m_mouse; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_mouse; }

private:
  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Controls::CParamControl m_xZoom;
  Controls::CParamControl m_yZoom;
  Controls::CParamControl m_xOffset;
  Controls::CParamControl m_yOffset;
  CGUIXYZoomSelectorGraphics m_graphics;
  CGUIXYZoomSelectorMouseControl m_mouse;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
