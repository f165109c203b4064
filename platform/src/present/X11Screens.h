// The screens of an X display (its Xinerama screens, else the whole screen) and the part of
// each that the desktop's panels leave free.
#pragma once

#include "Presenter.h"

#include <vector>

struct _XDisplay;

namespace platform {
namespace present {

// Fills areas, first screen first; the caller serialises its use of the connection.
void ReadScreenAreas(_XDisplay* display, int screen, std::vector<ScreenArea>* areas);

}  // namespace present
}  // namespace platform
