// The monitors as the window manager sees them: the test's replacement, else the display's
// screens, else one screen of the headless size.
#pragma once

#include "../present/Presenter.h"

#include <vector>

namespace platform {
namespace user {

// The screen of a process without a display.
constexpr int kHeadlessScreenWidth = 1920;
constexpr int kHeadlessScreenHeight = 1080;

// Never empty; the primary monitor first.
std::vector<present::ScreenArea> CurrentMonitors();
// The work area of the monitor that holds the point (the nearest one when none does), and of
// the monitor that holds most of the window (the primary one for no window).
RECT WorkAreaNear(POINT point);
RECT WorkAreaOf(HWND window);
// The tests' monitors in place of the display's; none goes back to the display's.
void ReplaceMonitors(std::vector<present::ScreenArea> monitors);

}  // namespace user
}  // namespace platform
