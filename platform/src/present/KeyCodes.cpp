/*
 * Two independent, stateless translations of an X keysym: one to the virtual key that names the
 * key, one to the character it types. Each tries contiguous ranges by offset first and then a
 * switch, and gives 0 when nothing matches.
 */
#include "KeyCodes.h"

#include "win32/Input.h"

#include <X11/keysym.h>

namespace platform {
namespace present {

int VirtualKeyOf(unsigned long keysym)
{
  // Small and capital letters give the same virtual key, the capital's character code: XK_c is 2
  // past XK_a, so it becomes 'A' + 2, 'C'.
  if (keysym >= XK_a && keysym <= XK_z)
    return static_cast<int>('A' + (keysym - XK_a));
  if (keysym >= XK_A && keysym <= XK_Z)
    return static_cast<int>('A' + (keysym - XK_A));
  if (keysym >= XK_0 && keysym <= XK_9)
    return static_cast<int>('0' + (keysym - XK_0));
  // The offset relies on both sets being consecutive: XK_F5 is 4 past XK_F1 and gives VK_F1 + 4.
  if (keysym >= XK_F1 && keysym <= XK_F12)
    return static_cast<int>(VK_F1 + (keysym - XK_F1));
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
    return static_cast<int>(VK_NUMPAD0 + (keysym - XK_KP_0));
  switch (keysym) {
  case XK_BackSpace: return VK_BACK;
  case XK_Tab:
  // X commonly reports Tab with Shift held as this separate keysym, so without it Shift+Tab would
  // have no virtual key.
  case XK_ISO_Left_Tab: return VK_TAB;
  case XK_Clear: return VK_CLEAR;
  case XK_Return:
  case XK_KP_Enter: return VK_RETURN;
  case XK_Pause: return VK_PAUSE;
  case XK_Caps_Lock: return VK_CAPITAL;
  case XK_Escape: return VK_ESCAPE;
  case XK_space:
  case XK_KP_Space: return VK_SPACE;
  case XK_Prior:
  // The XK_KP_ navigation keysyms come from the keypad when Num Lock is off; they share the
  // virtual keys of the main block.
  case XK_KP_Prior: return VK_PRIOR;
  case XK_Next:
  case XK_KP_Next: return VK_NEXT;
  case XK_End:
  case XK_KP_End: return VK_END;
  case XK_Home:
  case XK_KP_Home: return VK_HOME;
  case XK_Left:
  case XK_KP_Left: return VK_LEFT;
  case XK_Up:
  case XK_KP_Up: return VK_UP;
  case XK_Right:
  case XK_KP_Right: return VK_RIGHT;
  case XK_Down:
  case XK_KP_Down: return VK_DOWN;
  case XK_Select: return VK_SELECT;
  case XK_Print: return VK_SNAPSHOT;
  case XK_Insert:
  case XK_KP_Insert: return VK_INSERT;
  case XK_Delete:
  case XK_KP_Delete: return VK_DELETE;
  case XK_Help: return VK_HELP;
  case XK_Super_L: return VK_LWIN;
  case XK_Super_R: return VK_RWIN;
  case XK_Menu: return VK_APPS;
  case XK_KP_Multiply: return VK_MULTIPLY;
  case XK_KP_Add: return VK_ADD;
  case XK_KP_Separator: return VK_SEPARATOR;
  case XK_KP_Subtract: return VK_SUBTRACT;
  case XK_KP_Decimal: return VK_DECIMAL;
  case XK_KP_Divide: return VK_DIVIDE;
  case XK_Num_Lock: return VK_NUMLOCK;
  case XK_Scroll_Lock: return VK_SCROLL;
  case XK_Shift_L: return VK_LSHIFT;
  case XK_Shift_R: return VK_RSHIFT;
  case XK_Control_L: return VK_LCONTROL;
  case XK_Control_R: return VK_RCONTROL;
  case XK_Alt_L:
  case XK_Meta_L: return VK_LMENU;
  case XK_Alt_R:
  case XK_Meta_R:
  // This is the usual keysym of AltGr, which sits at the right Alt key.
  case XK_ISO_Level3_Shift: return VK_RMENU;
  // Only these unshifted punctuation keysyms are listed; a shifted one such as XK_colon falls
  // through to 0, so a caller has to pass the key's unshifted keysym.
  case XK_semicolon: return VK_OEM_1;
  case XK_equal: return VK_OEM_PLUS;
  case XK_comma: return VK_OEM_COMMA;
  case XK_minus: return VK_OEM_MINUS;
  case XK_period: return VK_OEM_PERIOD;
  case XK_slash: return VK_OEM_2;
  case XK_grave: return VK_OEM_3;
  case XK_bracketleft: return VK_OEM_4;
  case XK_backslash: return VK_OEM_5;
  case XK_bracketright: return VK_OEM_6;
  case XK_apostrophe: return VK_OEM_7;
  default: return 0;
  }
}

std::uint32_t KeysymToUnicode(unsigned long keysym)
{
  // Keysyms in these two ranges equal their Latin-1 code points; the gap from 0x7F to 0x9F holds
  // control codes and is left out.
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
    return static_cast<std::uint32_t>(keysym);
  // Unicode keysyms carry the code point in the low 24 bits: 0x010020AC gives 0x20AC, the euro
  // sign.
  if ((keysym & 0xFF000000ul) == 0x01000000ul)
    return static_cast<std::uint32_t>(keysym & 0x00FFFFFFul);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
    return static_cast<std::uint32_t>('0' + (keysym - XK_KP_0));
  switch (keysym) {
  case XK_KP_Space: return ' ';
  case XK_KP_Multiply: return '*';
  case XK_KP_Add: return '+';
  case XK_KP_Subtract: return '-';
  case XK_KP_Decimal: return '.';
  case XK_KP_Divide: return '/';
  case XK_KP_Equal: return '=';
  // Keys such as Return, BackSpace and the arrows end here, and so do the older keysyms of other
  // alphabets that lie outside the ranges above.
  default: return 0;
  }
}

}  // namespace present
}  // namespace platform
