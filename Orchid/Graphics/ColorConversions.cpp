/*
 * Converts colours between RGB bytes and HSV, and interpolates between two colours in HSV.
 * SextantChannels does the arithmetic for both HSV-to-RGB functions, which differ in their output:
 * truncated bytes or plain doubles. HSVColorRange keeps its two ends as HSV, so an interpolation
 * mixes three numbers and converts once.
 */
#include "Orchid/Graphics/ColorConversions.h"

#include <algorithm>

namespace Orchid {
namespace Graphics {
namespace {

// Toward zero, saturated to 0..255 (NaN gives 0).
unsigned char TruncateToByte(double value)
{
  // The negated test also catches NaN, for which value <= 0.0 would be false.
  if (!(value > 0.0))
    return 0;
  return static_cast<unsigned char>(std::min(value, 255.0));
}

// Channels of sextant k; false for a sextant outside 0..5.
bool SextantChannels(double h, double s, double v, double rgb[3])
{
  // m is the smallest channel and v the largest: h 1.5, s 0.5, v 200 give m 100, span 100 and
  // channels (150, 200, 100).
  const double m = (1.0 - s) * v;
  const double span = v - m;
  // Tested before the cast, since converting NaN or a huge value to int is undefined.
  if (!(h > -1.0 && h < 6.0))
    return false;
  const int k = static_cast<int>(h);
  switch (k) {
  case 0: rgb[0] = v, rgb[1] = m + span * h, rgb[2] = m; return true;
  case 1: rgb[0] = m + span * (2.0 - h), rgb[1] = v, rgb[2] = m; return true;
  case 2: rgb[0] = m, rgb[1] = v, rgb[2] = m + span * (h - 2.0); return true;
  case 3: rgb[0] = m, rgb[1] = m + span * (4.0 - h), rgb[2] = v; return true;
  case 4: rgb[0] = m + span * (h - 4.0), rgb[1] = m, rgb[2] = v; return true;
  case 5: rgb[0] = v, rgb[1] = m, rgb[2] = m + span * (6.0 - h); return true;
  default: return false;
  }
}

}  // namespace

void RGBToHSV(CRGBColor const& rgb, double& h, double& s, double& v)
{
  const double r = rgb.red, g = rgb.green, b = rgb.blue;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  if (max == 0.0) {
    h = s = v = 0.0;
    return;
  }
  v = max;
  const double d = max - min;
  s = d / max;
  if (max == min)
    h = 0.0;
  else if (r == max)
    h = (g - b) / d;
  else if (g == max)
    h = (b - r) / d + 2.0;
  else
    h = (r - g) / d + 4.0;
  // Red largest with blue above green gives a negative hue: (200, 100, 150) gives -0.5, stored as
  // 5.5.
  if (h < 0.0)
    h += 6.0;
}

void HSVToRGB(double h, double s, double v, CRGBColor& rgb)
{
  // Grey ignores the hue, so even one outside the sextants works here.
  if (s == 0.0) {
    rgb.red = rgb.green = rgb.blue = TruncateToByte(v);
    return;
  }
  double channels[3];
  if (!SextantChannels(h, s, v, channels))
    return;
  rgb = CRGBColor(TruncateToByte(channels[0]), TruncateToByte(channels[1]), TruncateToByte(channels[2]));
}

void HSVToRGBReal(double h, double s, double v, double rgb[3])
{
  double channels[3];
  if (!SextantChannels(h, s, v, channels))
    return;
  std::copy(channels, channels + 3, rgb);
}

// The default runs from black to white: t 0.5 gives value 127.5, which is byte 127 from
// Interpolate and 0.5 from InterpolateReal.
HSVColorRange::HSVColorRange()
    : lowHue(0.0), lowSaturation(0.0), lowValue(0.0), highHue(0.0), highSaturation(0.0), highValue(255.0)
{
}

void HSVColorRange::SetLowColor(CRGBColor const& rgb) { RGBToHSV(rgb, lowHue, lowSaturation, lowValue); }

void HSVColorRange::SetHighColor(CRGBColor const& rgb) { RGBToHSV(rgb, highHue, highSaturation, highValue); }

void HSVColorRange::InterpolateReal(double t, double rgb[3]) const
{
  const double h = (highHue - lowHue) * t + lowHue;
  const double s = (highSaturation - lowSaturation) * t + lowSaturation;
  const double v = ((highValue - lowValue) * t + lowValue) * 0.00392156862745098;
  // HSVToRGBReal has no grey case of its own and would leave rgb unset for a hue out of range.
  if (s == 0.0) {
    rgb[0] = rgb[1] = rgb[2] = v;
    return;
  }
  HSVToRGBReal(h, s, v, rgb);
}

void HSVColorRange::Interpolate(double t, CRGBColor& rgb) const
{
  const double h = (highHue - lowHue) * t + lowHue;
  const double s = (highSaturation - lowSaturation) * t + lowSaturation;
  const double v = (highValue - lowValue) * t + lowValue;
  HSVToRGB(h, s, v, rgb);
}

}  // namespace Graphics
}  // namespace Orchid
