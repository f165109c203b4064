/*
 * Keeps the list of screen areas and answers the monitor queries from it. Each query takes a fresh
 * copy from CurrentMonitors, and a monitor handle is just a position in that list plus one, so it
 * names a place in the list and not a particular screen. The first entry counts as the primary
 * monitor.
 */
#include "Monitors.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <mutex>

namespace platform {
namespace user {

namespace {

std::mutex replacementMutex;
std::vector<present::ScreenArea> replacement;  // guarded by replacementMutex

}  // namespace

// A replacement list comes first, then the screens the display reports, then one headless screen
// whose work area is all of it. The result is therefore never empty, which the uses of front() and
// HandleOf(0) below rely on.
std::vector<present::ScreenArea> CurrentMonitors()
{
  {
    std::lock_guard<std::mutex> guard(replacementMutex);
    if (!replacement.empty())
      return replacement;
  }
  std::vector<present::ScreenArea> areas;
  if (present::ScreenAreas(&areas) && !areas.empty())
    return areas;
  const RECT whole{0, 0, kHeadlessScreenWidth, kHeadlessScreenHeight};
  return {present::ScreenArea{whole, whole}};
}

void ReplaceMonitors(std::vector<present::ScreenArea> monitors)
{
  // An empty list ends the replacement, and CurrentMonitors goes back to the display's own
  // screens.
  std::lock_guard<std::mutex> guard(replacementMutex);
  replacement = std::move(monitors);
}

}  // namespace user
}  // namespace platform

namespace {

using platform::present::ScreenArea;
using platform::user::CurrentMonitors;

// Adding one keeps the first monitor's handle from being null, which means "no monitor".
HMONITOR HandleOf(std::size_t index) { return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(index + 1)); }

// The monitor for a point that none holds.
HMONITOR Fallback(const std::vector<ScreenArea>& monitors, POINT point, DWORD flags)
{
  if (flags == MONITOR_DEFAULTTOPRIMARY)
    return HandleOf(0);
  if (flags != MONITOR_DEFAULTTONEAREST)
    return nullptr;
  std::size_t nearest = 0;
  long long best = LLONG_MAX;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const RECT& r = monitors[i].monitor;
    // Zero within the monitor's span, else the distance to its nearest pixel. The right edge is
    // exclusive: for a monitor from 0 to 1920, x = 1925 is 1925 - 1919 = 6 away. Squared distances
    // are compared, and a tie goes to the earlier monitor.
    const long long dx = point.x < r.left ? r.left - point.x : point.x >= r.right ? point.x - (r.right - 1) : 0;
    const long long dy = point.y < r.top ? r.top - point.y : point.y >= r.bottom ? point.y - (r.bottom - 1) : 0;
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = i;
    }
  }
  return HandleOf(nearest);
}

}  // namespace

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
  const std::vector<ScreenArea> monitors = CurrentMonitors();
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const RECT& r = monitors[i].monitor;
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
      return HandleOf(i);
  }
  return Fallback(monitors, point, flags);
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags)
{
  if (rect == nullptr)
    return nullptr;
  const std::vector<ScreenArea> monitors = CurrentMonitors();
  // The list's size, one past the last index, stands for "no overlap found".
  std::size_t found = monitors.size();
  long long largest = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const RECT& r = monitors[i].monitor;
    const long long width = std::min<long long>(r.right, rect->right) - std::max<long long>(r.left, rect->left);
    const long long height = std::min<long long>(r.bottom, rect->bottom) - std::max<long long>(r.top, rect->top);
    // Both sides are tested because two negative ones would multiply to a positive area. Equal
    // areas keep the earlier monitor.
    if (width > 0 && height > 0 && width * height > largest) {
      largest = width * height;
      found = i;
    }
  }
  if (found < monitors.size())
    return HandleOf(found);
  // An empty rectangle or one off every screen is placed by its centre. The sum is made in 64 bits
  // because two large LONG values could overflow.
  const POINT centre{static_cast<LONG>((static_cast<long long>(rect->left) + rect->right) / 2),
                     static_cast<LONG>((static_cast<long long>(rect->top) + rect->bottom) / 2)};
  return Fallback(monitors, centre, flags);
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags)
{
  RECT rect{};
  // A window without a rectangle gets the primary monitor, even when the nearest was asked for.
  if (!GetWindowRect(window, &rect))
    return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(0);
  return MonitorFromRect(&rect, flags);
}

BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info)
{
  if (info == nullptr || info->cbSize < sizeof(MONITORINFO))
    return FALSE;
  const std::uintptr_t number = reinterpret_cast<std::uintptr_t>(monitor);
  const std::vector<ScreenArea> monitors = CurrentMonitors();
  // The list may have become shorter since the handle was given out, so the number is checked
  // against the present one.
  if (number < 1 || number > monitors.size())
    return FALSE;
  const ScreenArea& area = monitors[number - 1];
  info->rcMonitor = area.monitor;
  info->rcWork = area.work;
  info->dwFlags = number == 1 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

BOOL SystemParametersInfoA(UINT action, UINT, void* data, UINT)
{
  if (action != SPI_GETWORKAREA || data == nullptr)
    return FALSE;
  *static_cast<RECT*>(data) = CurrentMonitors().front().work;
  return TRUE;
}

RECT platform::user::WorkAreaNear(POINT point)
{
  // Starts zeroed, so the result is an empty rectangle if GetMonitorInfoA fails.
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

RECT platform::user::WorkAreaOf(HWND window)
{
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

void PlatformSetMonitors(const RECT* monitors, const RECT* workAreas, int count)
{
  std::vector<ScreenArea> areas;
  // Null `monitors` or a count of 0 leaves the list empty, which brings back the display's own
  // screens. Without work areas each monitor's full area is used.
  for (int i = 0; monitors != nullptr && i < count; ++i)
    areas.push_back(ScreenArea{monitors[i], workAreas != nullptr ? workAreas[i] : monitors[i]});
  platform::user::ReplaceMonitors(std::move(areas));
}
