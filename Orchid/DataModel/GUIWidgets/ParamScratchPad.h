// The scratch pad: an invisible area where a drag moves x and y, the wheel moves z and keys move
// all three (ScratchPadControls.h). GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/ScratchPadControls.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/2DGraphicsBase.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CParamScratchPad : public GUI::CLightWidget
{
public:
  // None is owned or null; the element binds the real parameters later through the controls'
  // Connect. The pad's size is its (empty) graphics' size.
  CParamScratchPad(Controls::ICaptureParamObject* x, Controls::ICaptureParamObject* y,
                   Controls::ICaptureParamObject* z);
  ~CParamScratchPad() override;

  // Each sets the pixels of drag (wheel notches for z) and the arrow steps over the range.
  void SetPixelRangeX(int pixels);
  void SetPixelRangeY(int pixels);
  void SetPixelRangeZ(int pixels);
  int GetPixelRangeX() const { return m_mouse.GetPixelRangeX(); }
  int GetPixelRangeY() const { return m_mouse.GetPixelRangeY(); }
  int GetPixelRangeZ() const { return m_mouse.GetPixelRangeZ(); }
  // No fine-edit dialog for z (the pad has no z parameter).
  void DisableDialogs();

  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }
  Controls::CParamControl& GetZControl() { return m_z; }
  CScratchPadMouseControl& GetMouseControl() { return m_mouse; }
  CScratchPadKeyboardControl& GetKeyboardControl() { return m_keys; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_mouse; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_keys; }

private:
  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Controls::CParamControl m_z;
  Graphics::C2DEmptyGraphics m_graphics;
  CScratchPadMouseControl m_mouse;
  CScratchPadKeyboardControl m_keys;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
