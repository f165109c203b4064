// The value of one hexadecimal digit of either case, for the text forms of GUIDs and registry
// names.
#pragma once

namespace com_text {

// 0 to 15, or -1 for any other character.
inline int HexDigit(int c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace com_text
