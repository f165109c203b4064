// The top-level window GUI tests create their widgets in, the message pump that drives them, the
// colour read back from a window, and a test fixture that gives each test a fresh host window
// with the platform's input state reset.
#pragma once

#include "Orchid/GUI/IWidget.h"
#include "win32/Input.h"
#include "win32/Windows.h"

#include <gtest/gtest.h>

namespace Orchid {
namespace GUI {
namespace Testing {

class CHostWindow
{
public:
  // A visible top-level window whose client area is width x height, at (x, y) on the screen.
  explicit CHostWindow(int width = 200, int height = 150, int x = 0, int y = 0);
  ~CHostWindow();
  CHostWindow(CHostWindow const&) = delete;
  CHostWindow& operator=(CHostWindow const&) = delete;

  HWND GetHandle() const { return m_window; }
  // The window as a widget (an adapter).
  IWidget& GetWidget();
  // The colour shown at a client point of the host, outside its children (0xBBGGRR).
  COLORREF PixelAt(int x, int y) const;
  // Makes the host the active window, as a click on its frame would.
  void Activate();

private:
  HWND m_window;
};

// Dispatches every waiting message of the calling thread, painting and due timers included.
void PumpMessages();

// The colour shown at a client point of a window (0xBBGGRR).
COLORREF PixelOf(HWND window, int x, int y);

// A fresh, active host window per test; the platform's input state is reset before and after.
// A fixture that wants another size passes it to the constructor.
class CHostWindowTest : public ::testing::Test
{
protected:
  explicit CHostWindowTest(int width = 300, int height = 200) : host(width, height) {}
  void SetUp() override
  {
    PlatformResetInput();
    host.Activate();
  }
  void TearDown() override { PlatformResetInput(); }

  CHostWindow host;
};

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
