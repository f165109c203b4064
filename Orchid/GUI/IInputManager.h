// Keyboard focus and mouse capture among the light widgets of one tree, kept by their host.
#pragma once

namespace Orchid {
namespace GUI {

class ILightWidget;

class IInputManager
{
public:
  // Returns the previous focus widget.
  virtual ILightWidget* SetFocusWidget(ILightWidget* widget) = 0;
  virtual ILightWidget* GetFocusWidget() = 0;
  // A plain exchange; returns the previous capture widget.
  virtual ILightWidget* SetCaptureWidget(ILightWidget* widget) = 0;
  virtual ILightWidget* GetCaptureWidget() = 0;
  virtual bool IsCaptureWidget(ILightWidget* widget) = 0;
  virtual ~IInputManager() = default;
};

}  // namespace GUI
}  // namespace Orchid
