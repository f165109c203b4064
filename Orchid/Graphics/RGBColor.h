// The 3-byte colour of the drawing layer (red, green, blue) and its GDI colour value.
#pragma once

#include "win32/Gdi.h"

namespace Orchid {
namespace Graphics {

class CRGBColor
{
public:
  CRGBColor() : red(0), green(0), blue(0) {}
  CRGBColor(unsigned char r, unsigned char g, unsigned char b) : red(r), green(g), blue(b) {}

  // red | green << 8 | blue << 16.
  COLORREF ToColorRef() const { return RGB(red, green, blue); }
  static CRGBColor FromColorRef(COLORREF color)
  {
    return CRGBColor(GetRValue(color), GetGValue(color), GetBValue(color));
  }

  bool operator==(CRGBColor const& other) const
  {
    return red == other.red && green == other.green && blue == other.blue;
  }
  bool operator!=(CRGBColor const& other) const { return !(*this == other); }

  unsigned char red;
  unsigned char green;
  unsigned char blue;
};

static_assert(sizeof(CRGBColor) == 3, "three bytes red, green, blue");

}  // namespace Graphics
}  // namespace Orchid
