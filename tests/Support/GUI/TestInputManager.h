// An input manager that only remembers the focus and capture widgets it is given, for light
// widgets tested without an adapter.
#pragma once

#include "Orchid/GUI/IInputManager.h"

namespace Orchid {
namespace GUI {
namespace Testing {

class CTestInputManager : public IInputManager
{
public:
  ILightWidget* SetFocusWidget(ILightWidget* widget) override
  {
    ILightWidget* old = focus;
    focus = widget;
    return old;
  }
  ILightWidget* GetFocusWidget() override { return focus; }
  ILightWidget* SetCaptureWidget(ILightWidget* widget) override
  {
    ILightWidget* old = capture;
    capture = widget;
    return old;
  }
  ILightWidget* GetCaptureWidget() override { return capture; }
  bool IsCaptureWidget(ILightWidget* widget) override { return widget == capture; }

  ILightWidget* focus = nullptr;
  ILightWidget* capture = nullptr;
};

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
