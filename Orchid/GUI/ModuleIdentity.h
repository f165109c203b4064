// The module that holds the toolkit, and the window-class names made unique per loaded module.
#pragma once

#include "Orchid/Core/CharString.h"
#include "win32/Types.h"

namespace Orchid {
namespace GUI {

struct SModuleIdentity
{
  HINSTANCE base = nullptr;  // null: the program itself
  Core::CCharString path;
};

// The module holding this code: its base address and file path.
SModuleIdentity GetModuleIdentity();

// The module base in upper-case hexadecimal, zero-padded to the width of a pointer, followed
// by the suffix; two loaded copies of the module never share a name.
Core::CCharString MakeWindowClassName(char const* suffix);

extern char const* const kChildWindowClassSuffix;
extern char const* const kDoubleClickChildWindowClassSuffix;
extern char const* const kDialogWindowClassSuffix;
extern char const* const kFrameWindowClassSuffix;
extern char const* const kThreadInvokerWindowClassSuffix;

}  // namespace GUI
}  // namespace Orchid
