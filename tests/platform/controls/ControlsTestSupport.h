// A parent window that records what its controls tell it, and helpers to make controls in it.
#pragma once

#include "win32/Controls.h"
#include "win32/Input.h"

#include <string>
#include <vector>

namespace ControlsTest {

struct Notification
{
  HWND from;
  UINT message;  // WM_COMMAND, WM_NOTIFY, WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC or WM_CTLCOLORBTN
  int code;      // the notification code; 0 for colour requests
};

// A visible 300 x 200 top-level window at (0, 0) of its own class; the controls' classes are
// registered. Input state is reset before and after.
class Parent
{
public:
  Parent();
  ~Parent();
  Parent(const Parent&) = delete;
  Parent& operator=(const Parent&) = delete;

  HWND Handle() const { return window_; }
  HWND MakeControl(const char* className, DWORD style, int x, int y, int width, int height, const char* text = nullptr,
                   int id = 7);

  // The codes control sent with message, in order.
  std::vector<int> Codes(HWND control, UINT message) const;
  int Count(HWND control, UINT message, int code) const;
  void Clear() { notifications.clear(); }

  std::vector<Notification> notifications;
  LRESULT notifyAnswer = 0;       // answer to WM_NOTIFY
  HBRUSH colourAnswer = nullptr;  // answer to the colour requests

private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_;
};

// Dispatches every waiting message.
inline void Pump() { PlatformProcessMessages(); }

// The centre of a control in screen coordinates.
POINT CentreOf(HWND control);

}  // namespace ControlsTest
