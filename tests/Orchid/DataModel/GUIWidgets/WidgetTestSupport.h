// A root light widget whose hover and focus are driven through its own input targets, for the
// widget-state tests; the rest comes from the GUI test-support library.
#pragma once

#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/TestEvents.h"
#include "tests/Support/GUI/TestGraphics.h"
#include "tests/Support/GUI/TestInputManager.h"

namespace GUIWidgetsTest {

using namespace Orchid::GUI::Testing;

class CStateWidget : public Orchid::GUI::CLightWidget
{
public:
  CStateWidget()
  {
    m_graphics.SetSize(Orchid::Core::C2DSize(8, 8));
    ConnectGraphics();
    SetHost(nullptr, &m_input);
  }
  ~CStateWidget() override
  {
    SetHost(nullptr, nullptr);
    DisconnectGraphics();
  }

  Orchid::Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using CLightWidget::GetGraphics;

  void Hover(bool over)
  {
    CTestMouseEvent event(1, 1);
    if (over)
      GetMouseTarget()->OnMouseEnter(event);
    else
      GetMouseTarget()->OnMouseLeave(event);
  }
  void Focus(bool focus)
  {
    CTestEvent event;
    m_input.focus = focus ? this : nullptr;
    if (focus)
      GetKeyboardTarget()->OnSetFocus(event);
    else
      GetKeyboardTarget()->OnKillFocus(event);
  }

private:
  Orchid::Graphics::C2DEmptyGraphics m_graphics;
  CTestInputManager m_input;
};

}  // namespace GUIWidgetsTest
