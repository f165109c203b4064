// A top-level window that the tests create widgets in, and the message pump that drives them.
#pragma once

#include "Orchid/GUI/IWidget.h"
#include "win32/Input.h"
#include "win32/Windows.h"

namespace Orchid {
namespace GUI {
namespace Testing {

class CHostWindow
{
public:
  // A visible top-level window whose client area is width x height, at (0, 0).
  CHostWindow(int width = 200, int height = 150);
  ~CHostWindow();
  CHostWindow(CHostWindow const&) = delete;
  CHostWindow& operator=(CHostWindow const&) = delete;

  HWND GetHandle() const { return m_window; }
  // The window as a widget (an adapter).
  IWidget& GetWidget();

private:
  HWND m_window;
};

// Dispatches every waiting message of the calling thread, painting included.
void PumpMessages();

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
