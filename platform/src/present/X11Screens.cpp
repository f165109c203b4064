#include "X11Screens.h"

#include "../LibraryEntry.h"

#include <algorithm>
#include <mutex>
#include <string>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Library.h"

#include <X11/extensions/Xinerama.h>

namespace platform {
namespace present {
namespace {

// Xinerama is loaded with the first question about the screens; a display without it, or a
// system without its library, has one screen.
struct Xinerama
{
  decltype(&::XineramaIsActive) isActive = nullptr;
  decltype(&::XineramaQueryScreens) queryScreens = nullptr;
};

const Xinerama& TheXinerama()
{
  static Xinerama loaded;
  static std::once_flag once;
  std::call_once(once, [] {
    void* library = dlopen("libXinerama.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
      return;
    std::string error;
    Xinerama table;
    if (ResolveEntry(table.isActive, library, "XineramaIsActive", "Xinerama library", error) &&
        ResolveEntry(table.queryScreens, library, "XineramaQueryScreens", "Xinerama library", error))
      loaded = table;
  });
  return loaded;
}

// The CARDINALs of a root window property, at most `most`; false when it is missing. The whole
// property is read from its start: an offset beyond its end would be an error of the server.
bool ReadCardinals(Display* display, ::Window root, const char* name, long most, std::vector<long>* values)
{
  const Atom property = XInternAtom(display, name, True);
  if (property == 0)
    return false;
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, root, property, 0, most, False, XA_CARDINAL, &type, &format, &items, &after, &data) !=
          Success ||
      data == nullptr)
    return false;
  // Format 32 comes as longs, whatever their size.
  if (type == XA_CARDINAL && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values->assign(longs, longs + items);
  }
  XFree(data);
  return !values->empty();
}

// The current desktop's work area from _NET_WORKAREA (x, y, width, height per desktop).
bool WorkArea(Display* display, ::Window root, RECT* area)
{
  constexpr long kMostDesktops = 64;
  std::vector<long> desktop;
  const long current = ReadCardinals(display, root, "_NET_CURRENT_DESKTOP", 1, &desktop) ? desktop[0] : 0;
  std::vector<long> values;
  if (current < 0 || current >= kMostDesktops ||
      !ReadCardinals(display, root, "_NET_WORKAREA", 4 * kMostDesktops, &values) ||
      values.size() < static_cast<std::size_t>(4 * current + 4))
    return false;
  const long* v = values.data() + 4 * current;
  if (v[2] <= 0 || v[3] <= 0)
    return false;
  *area = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
               static_cast<LONG>(v[1] + v[3])};
  return true;
}

}  // namespace

void ReadScreenAreas(_XDisplay* display, int screen, std::vector<ScreenArea>* areas)
{
  areas->clear();
  const Xinerama& xinerama = TheXinerama();
  if (xinerama.isActive != nullptr && xinerama.isActive(display)) {
    int count = 0;
    XineramaScreenInfo* screens = xinerama.queryScreens(display, &count);
    for (int i = 0; screens != nullptr && i < count && i < 64; ++i) {
      const XineramaScreenInfo& s = screens[i];
      if (s.width <= 0 || s.height <= 0)
        continue;
      const RECT r{s.x_org, s.y_org, s.x_org + s.width, s.y_org + s.height};
      areas->push_back(ScreenArea{r, r});
    }
    if (screens != nullptr)
      XFree(screens);
  }
  if (areas->empty()) {
    const RECT whole{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    areas->push_back(ScreenArea{whole, whole});
  }
  // The desktop's work area spans the screens; each screen keeps its own part of it.
  RECT work{};
  if (!WorkArea(display, RootWindow(display, screen), &work))
    return;
  for (ScreenArea& area : *areas) {
    const RECT part{std::max(area.monitor.left, work.left), std::max(area.monitor.top, work.top),
                    std::min(area.monitor.right, work.right), std::min(area.monitor.bottom, work.bottom)};
    if (part.right > part.left && part.bottom > part.top)
      area.work = part;
  }
}

}  // namespace present
}  // namespace platform
