// Pixel formats of bottom-up DIB sections: addressing, packing a colour, reading, writing and
// blending one pixel. Blends step by floor((s - c) x w / 256) per channel.
#pragma once

#include "Orchid/Graphics/RGBColor.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace Orchid {
namespace Graphics {

// 0xAARRGGBB words; the row pitch counts pixels (the width).
class CDIB32BGRIterator
{
public:
  typedef std::uint32_t Packed;
  static const int kBitsPerPixel = 32;
  static int Pitch(int width) { return width; }
  static std::uint8_t* Address(void* bits, int pitch, int column, int row)
  {
    return static_cast<std::uint8_t*>(bits) + (static_cast<std::size_t>(row) * pitch + column) * 4;
  }
  // Opaque.
  static Packed Pack(CRGBColor const& c)
  {
    return 0xFF000000u | std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue;
  }
  static void Write(std::uint8_t* p, Packed value) { std::memcpy(p, &value, 4); }
  static CRGBColor Read(std::uint8_t const* p) { return CRGBColor(p[2], p[1], p[0]); }
  // Colour channels move towards the drawing colour; alpha gains the weight's share of what
  // is still transparent, so opaque pixels stay opaque and colour never exceeds alpha when it
  // did not before.
  static void Blend(std::uint8_t* p, CRGBColor const& s, int w)
  {
    p[0] = static_cast<std::uint8_t>(p[0] + (((s.blue - p[0]) * w) >> 8));
    p[1] = static_cast<std::uint8_t>(p[1] + (((s.green - p[1]) * w) >> 8));
    p[2] = static_cast<std::uint8_t>(p[2] + (((s.red - p[2]) * w) >> 8));
    p[3] = static_cast<std::uint8_t>(p[3] + (((255 - p[3]) * w) >> 8));
  }
};

// Bytes B, G, R; the pitch counts bytes, padded to 4.
class CDIB24BGRIterator
{
public:
  typedef CRGBColor Packed;
  static const int kBitsPerPixel = 24;
  static int Pitch(int width) { return ((width * 24 + 31) >> 3) & ~3; }
  static std::uint8_t* Address(void* bits, int pitch, int column, int row)
  {
    return static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(row) * pitch +
           static_cast<std::size_t>(column) * 3;
  }
  static Packed Pack(CRGBColor const& c) { return c; }
  static void Write(std::uint8_t* p, Packed value)
  {
    p[0] = value.blue;
    p[1] = value.green;
    p[2] = value.red;
  }
  static CRGBColor Read(std::uint8_t const* p) { return CRGBColor(p[2], p[1], p[0]); }
  static void Blend(std::uint8_t* p, CRGBColor const& s, int w)
  {
    p[0] = static_cast<std::uint8_t>(p[0] + (((s.blue - p[0]) * w) >> 8));
    p[1] = static_cast<std::uint8_t>(p[1] + (((s.green - p[1]) * w) >> 8));
    p[2] = static_cast<std::uint8_t>(p[2] + (((s.red - p[2]) * w) >> 8));
  }
};

// X1R5G5B5 words; the pitch counts words, the width rounded up to even.
class CDIB16BGRIterator
{
public:
  typedef std::uint16_t Packed;
  static const int kBitsPerPixel = 16;
  static int Pitch(int width) { return width + (width & 1); }
  static std::uint8_t* Address(void* bits, int pitch, int column, int row)
  {
    return static_cast<std::uint8_t*>(bits) + (static_cast<std::size_t>(row) * pitch + column) * 2;
  }
  static Packed Pack(CRGBColor const& c)
  {
    return static_cast<Packed>((c.red & 0xF8) << 7 | (c.green & 0xF8) << 2 | c.blue >> 3);
  }
  static void Write(std::uint8_t* p, Packed value) { std::memcpy(p, &value, 2); }
  // 5-bit channels widened to 8 bits with their top bits repeated below.
  static CRGBColor Read(std::uint8_t const* p)
  {
    Packed v;
    std::memcpy(&v, p, 2);
    const int r = (v >> 10) & 0x1F, g = (v >> 5) & 0x1F, b = v & 0x1F;
    return CRGBColor(static_cast<unsigned char>(r << 3 | r >> 2), static_cast<unsigned char>(g << 3 | g >> 2),
                     static_cast<unsigned char>(b << 3 | b >> 2));
  }
  static void Blend(std::uint8_t* p, CRGBColor const& colour, int w)
  {
    Packed c;
    std::memcpy(&c, p, 2);
    const int s = Pack(colour);
    int result = 0;
    for (int mask : {0x7C00, 0x3E0, 0x1F}) {
      const int cf = c & mask, sf = s & mask;
      result |= (cf + (((sf - cf) * w) >> 8)) & mask;
    }
    Write(p, static_cast<Packed>(result));
  }
};

// One grey level per byte (the grey-ramp colour table); the pitch counts bytes, padded to 4.
class CDIB8MonoIterator
{
public:
  typedef std::uint8_t Packed;
  static const int kBitsPerPixel = 8;
  static int Pitch(int width) { return ((width * 8 + 31) >> 3) & ~3; }
  static std::uint8_t* Address(void* bits, int pitch, int column, int row)
  {
    return static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(row) * pitch + column;
  }
  static Packed Pack(CRGBColor const& c) { return static_cast<Packed>((c.red + 2 * c.green + c.blue) >> 2); }
  static void Write(std::uint8_t* p, Packed value) { *p = value; }
  static CRGBColor Read(std::uint8_t const* p) { return CRGBColor(*p, *p, *p); }
  static void Blend(std::uint8_t* p, CRGBColor const& colour, int w)
  {
    const int s = Pack(colour);
    *p = static_cast<std::uint8_t>(*p + (((s - *p) * w) >> 8));
  }
};

}  // namespace Graphics
}  // namespace Orchid
