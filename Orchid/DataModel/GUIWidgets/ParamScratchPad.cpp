/*
 * Wires three parameter controls to one mouse and one keyboard handler, so that both edit the same
 * x, y and z. Each pixel range goes to both handlers, which keeps key steps and drags at the same
 * share of the range.
 */
#include "Orchid/DataModel/GUIWidgets/ParamScratchPad.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// The handlers keep the addresses of the axis members, which are declared before them and
// therefore outlive them on destruction.
CParamScratchPad::CParamScratchPad(Controls::ICaptureParamObject* x, Controls::ICaptureParamObject* y,
                                   Controls::ICaptureParamObject* z)
    : m_x(x), m_y(y), m_z(z), m_mouse(CLightWidget::GetMouseHandler(), this, SPadAxes{&m_x, &m_y, &m_z}),
      m_keys(CLightWidget::GetKeyboardHandler(), this, SPadAxes{&m_x, &m_y, &m_z})
{
  ConnectGraphics();
}

CParamScratchPad::~CParamScratchPad() { DisconnectGraphics(); }

void CParamScratchPad::SetPixelRangeX(int pixels)
{
  m_mouse.SetPixelRangeX(pixels);
  m_keys.SetStepsPerRangeX(pixels);
}

void CParamScratchPad::SetPixelRangeY(int pixels)
{
  m_mouse.SetPixelRangeY(pixels);
  m_keys.SetStepsPerRangeY(pixels);
}

void CParamScratchPad::SetPixelRangeZ(int pixels)
{
  m_mouse.SetPixelRangeZ(pixels);
  m_keys.SetStepsPerRangeZ(pixels);
}

void CParamScratchPad::DisableDialogs()
{
  m_mouse.DisableDialog();
  m_keys.DisableDialog();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
