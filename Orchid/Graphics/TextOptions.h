// Layout options of drawn text: line flags and alignments, and their DrawTextA flags.
#pragma once

#include "win32/Types.h"

namespace Orchid {
namespace Graphics {

class CTextOptions
{
public:
  enum EFlags : unsigned char
  {
    kSingleLine = 1,
    kWordWrap = 2
  };
  enum EVertical
  {
    kTop = 0,
    kVerticalCentre = 1,
    kBottom = 2
  };
  enum EHorizontal
  {
    kLeft = 0,
    kHorizontalCentre = 1,
    kRight = 2
  };

  CTextOptions() : flags(0), vertical(kTop), horizontal(kLeft) {}
  CTextOptions(unsigned char flagBits, int verticalAlignment, int horizontalAlignment)
      : flags(flagBits), vertical(verticalAlignment), horizontal(horizontalAlignment)
  {
  }

  // DT_SINGLELINE, DT_WORDBREAK, DT_CENTER, DT_RIGHT, DT_VCENTER and DT_BOTTOM; alignments
  // outside 0..2 add nothing.
  UINT ToDrawTextFlags() const
  {
    UINT result = 0;
    if (flags & kSingleLine)
      result |= 0x20;
    if (flags & kWordWrap)
      result |= 0x10;
    if (horizontal == kHorizontalCentre)
      result |= 0x1;
    else if (horizontal == kRight)
      result |= 0x2;
    if (vertical == kVerticalCentre)
      result |= 0x4;
    else if (vertical == kBottom)
      result |= 0x8;
    return result;
  }

  bool operator==(CTextOptions const& other) const
  {
    return flags == other.flags && vertical == other.vertical && horizontal == other.horizontal;
  }
  bool operator!=(CTextOptions const& other) const { return !(*this == other); }

  unsigned char flags;
  int vertical;
  int horizontal;
};

}  // namespace Graphics
}  // namespace Orchid
