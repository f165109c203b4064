#include "../user/Desktop.h"
#include "KeyCodes.h"

#include "win32/Input.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Keys.h"

namespace platform {
namespace present {
namespace {

// The first code point of UTF-8 text; 0 when there is none or it is malformed.
std::uint32_t FirstCodePoint(const char* text, int length)
{
  if (length <= 0)
    return 0;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  if (s[0] < 0x80)
    return s[0];
  int extra = 0;
  std::uint32_t code = 0;
  if ((s[0] & 0xE0) == 0xC0) {
    extra = 1;
    code = s[0] & 0x1F;
  } else if ((s[0] & 0xF0) == 0xE0) {
    extra = 2;
    code = s[0] & 0x0F;
  } else if ((s[0] & 0xF8) == 0xF0) {
    extra = 3;
    code = s[0] & 0x07;
  } else {
    return 0;
  }
  if (length < extra + 1)
    return 0;
  for (int i = 1; i <= extra; ++i) {
    if ((s[i] & 0xC0) != 0x80)
      return 0;
    code = (code << 6) | (s[i] & 0x3F);
  }
  return code;
}

// Every code point of UTF-8 text, malformed sequences and NULs left out.
std::vector<std::uint32_t> CodePoints(const char* text, int length)
{
  std::vector<std::uint32_t> codes;
  for (int i = 0; i < length;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int size = c < 0x80 ? 1 : ((c & 0xE0) == 0xC0 ? 2 : ((c & 0xF0) == 0xE0 ? 3 : 4));
    if (const std::uint32_t code = FirstCodePoint(text + i, std::min(size, length - i)))
      codes.push_back(code);
    i += size;
  }
  return codes;
}

void PostCharacters(const std::vector<std::uint32_t>& codes)
{
  for (std::uint32_t code : codes) {
    if (code < 0x10000) {
      PlatformTypeCharacter(static_cast<WORD>(code));
    } else if (code <= 0x10FFFF) {
      PlatformTypeCharacter(static_cast<WORD>(0xD800 + ((code - 0x10000) >> 10)));
      PlatformTypeCharacter(static_cast<WORD>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
  }
}

}  // namespace

void OpenInputMethod(Connection& c)
{
  // Keys held down repeat as presses only, so a repeat is no release.
  XkbSetDetectableAutoRepeat(c.display, True, nullptr);
  XSetLocaleModifiers("");
  c.im = XOpenIM(c.display, nullptr, nullptr, nullptr);
}

void MakeInputContext(Connection& c, Shown& shown, long eventMask)
{
  if (c.im == nullptr)
    return;
  InputMethodLock lock(c);
  shown.ic = XCreateIC(c.im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, shown.xid,
                       XNFocusWindow, shown.xid, nullptr);
  if (shown.ic != nullptr) {
    long filter = 0;
    if (XGetICValues(shown.ic, XNFilterEvents, &filter, nullptr) == nullptr && filter != 0)
      XSelectInput(c.display, shown.xid, eventMask | filter);
  }
}

void ConvertKey(XKeyEvent& key, XIC ic)
{
  const bool down = key.type == KeyPress;
  char text[64] = {};
  int length = 0;
  KeySym typed = 0;
  if (down && ic != nullptr) {
    Status status = 0;
    InputMethodLock lock(TheConnection());
    length = Xutf8LookupString(ic, &key, text, sizeof text - 1, &typed, &status);
    if (status != XLookupChars && status != XLookupBoth)
      length = 0;
    if (status == XLookupChars)
      typed = 0;
  } else {
    length = XLookupString(&key, text, sizeof text - 1, &typed, nullptr);
    // XLookupString gives Latin-1 bytes: the keysym says the character better.
    std::uint32_t code = KeysymToUnicode(typed);
    if (code != 0 && (key.state & ControlMask))
      code = ((code | 0x20) >= 'a' && (code | 0x20) <= 'z') ? ((code | 0x20) - 'a' + 1) : 0;
    length = 0;
    if (code != 0 && code < 0x80) {
      text[length++] = static_cast<char>(code);
    } else if (code != 0 && code < 0x800) {
      text[length++] = static_cast<char>(0xC0 | (code >> 6));
      text[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code != 0 && code < 0x10000) {
      text[length++] = static_cast<char>(0xE0 | (code >> 12));
      text[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code != 0) {
      text[length++] = static_cast<char>(0xF0 | (code >> 18));
      text[length++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text[length++] = static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  // The key is named by its unshifted symbol, the way the keyboard's legend reads.
  const KeySym base = key.keycode != 0 ? XLookupKeysym(&key, 0) : 0;
  int virtualKey = VirtualKeyOf(base);
  if (virtualKey == 0)
    virtualKey = VirtualKeyOf(typed);
  if (virtualKey == 0) {
    // A key without a virtual key (or text the input method composed) types its text only.
    if (down)
      PostCharacters(CodePoints(text, length));
    return;
  }
  std::uint32_t character = length > 0 ? FirstCodePoint(text, length) : 0;
  const std::vector<std::uint32_t> codes = CodePoints(text, length);
  if (codes.size() > 1)
    character = 0;
  user::KeyFromDisplay(virtualKey, down, character);
  if (down && codes.size() > 1)
    PostCharacters(codes);
}

}  // namespace present
}  // namespace platform
