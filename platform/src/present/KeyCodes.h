// Keys of the X keyboard as the platform names them.
#pragma once

#include <cstdint>

namespace platform {
namespace present {

// The virtual key of a keysym; 0 for keys that have none.
int VirtualKeyOf(unsigned long keysym);
// The character a keysym stands for (Latin-1 and Unicode keysyms, keypad digits and
// operators); 0 for none.
std::uint32_t KeysymToUnicode(unsigned long keysym);

}  // namespace present
}  // namespace platform
