// RGB to HSV and back, and a colour range interpolated in HSV space. Hue is in sextants
// (0 <= h < 6), saturation 0..1, value on the channel scale (0..255).
#pragma once

#include "Orchid/Graphics/RGBColor.h"

namespace Orchid {
namespace Graphics {

void RGBToHSV(CRGBColor const& rgb, double& h, double& s, double& v);
// Channels truncated to bytes; saturation 0 gives the grey trunc(v).
void HSVToRGB(double h, double s, double v, CRGBColor& rgb);
// Channels on the scale of v. A sextant outside 0..5 leaves rgb unchanged.
void HSVToRGBReal(double h, double s, double v, double rgb[3]);

// Maps t in 0..1 linearly in HSV from the low to the high colour; hue runs as a plain number,
// not around the circle. t is not clamped.
class HSVColorRange
{
public:
  HSVColorRange();

  void SetLowColor(CRGBColor const& rgb);
  void SetHighColor(CRGBColor const& rgb);
  // Channels 0..1.
  void InterpolateReal(double t, double rgb[3]) const;
  void Interpolate(double t, CRGBColor& rgb) const;

  double lowHue;
  double lowSaturation;
  double lowValue;
  double highHue;
  double highSaturation;
  double highValue;
};

}  // namespace Graphics
}  // namespace Orchid
