// halyard-host edit: the plug-in's editor in a window on the display, through the filter's
// property page as a host shows it, until the window is closed.
#pragma once

#include "PageHost.h"
#include "PluginHost.h"

#include <string>
#include <vector>

namespace HalyardHost {

struct CEditRequest
{
  // A skin file to try (empty: the editor's own choice).
  std::string skin;
  // A sound file played through the filter in a loop, in real time, while the window is open
  // (empty: none).
  std::string liveInput;
  ESampleFormat format = ESampleFormat::Float;
  int blockFrames = 512;
};

struct CEditResult
{
  int width = 0;
  int height = 0;
  CPageMessages messages;
  // An error was shown while the editor opened (its skin failed); errors met while it is used
  // are the user's to act on and do not count.
  bool openFailed = false;
  // Frames the live stream played.
  long long liveFrames = 0;
};

// The text a host without a display gives.
inline constexpr char kNoDisplayMessage[] =
    "edit needs a display: DISPLAY names none, or ORCHID_HEADLESS asks for headless windows";

// Runs the page sequence of `snapshot` (TakeSnapshot) in a frame window whose client area has
// the page's size, on the platform's own clock, and dispatches messages until the window is
// closed (the window manager's close button: WM_CLOSE); the page is deactivated and let go
// before the window goes. The frame follows the page's status: when the page asks for its new
// size (another skin), the client area takes the editor's size, kept on the frame's screen; while
// the page is dirty its title ends in " *". The editor's messages are printed as they come. False with a message
// when there is no display, the filter has no page, or the page or the live stream fails.
bool RunEditor(CPluginModule& module, IBaseFilter* filter, CEditRequest const& request, CEditResult* result,
               std::string* error);

}  // namespace HalyardHost
