/*
 * Converts known colours one way and the other, then runs a colour range over the same
 * conversions. Hue counts sextants from 0 up to but not including 6, saturation runs from 0 to 1,
 * and value keeps the scale of its caller: 0 to 255 for byte colours, 0 to 1 for real ones.
 * Results come back through reference or array arguments, so the tests fill these first wherever
 * an unwritten output could pass for a right one.
 */
#include "Orchid/Graphics/ColorConversions.h"

#include <gtest/gtest.h>

using Orchid::Graphics::CRGBColor;
using Orchid::Graphics::HSVColorRange;

TEST(ColorConversions, RGBToHSVTable)
{
  // Hue is the sextant of the largest channel plus an offset: (0, 200, 100) has green on top, so 2
  // + (100 - 0) / 200 = 2.5. Magenta would come to -1 from red and is lifted by 6 to 5.
  const struct
  {
    CRGBColor rgb;
    double h, s, v;
  } cases[] = {
      {CRGBColor(0, 0, 0), 0.0, 0.0, 0.0},       {CRGBColor(128, 128, 128), 0.0, 0.0, 128.0},
      {CRGBColor(255, 0, 0), 0.0, 1.0, 255.0},   {CRGBColor(255, 0, 255), 5.0, 1.0, 255.0},
      {CRGBColor(0, 0, 255), 4.0, 1.0, 255.0},   {CRGBColor(255, 255, 0), 1.0, 1.0, 255.0},  // R wins a shared maximum
      {CRGBColor(0, 255, 255), 3.0, 1.0, 255.0},                                             // G wins over B
      {CRGBColor(0, 200, 100), 2.5, 1.0, 200.0},
  };
  for (const auto& c : cases) {
    // No case expects -1, so an output left unwritten fails, even for black and grey where hue is
    // 0.
    double h = -1, s = -1, v = -1;
    Orchid::Graphics::RGBToHSV(c.rgb, h, s, v);
    EXPECT_DOUBLE_EQ(h, c.h) << int(c.rgb.red) << "," << int(c.rgb.green) << "," << int(c.rgb.blue);
    EXPECT_DOUBLE_EQ(s, c.s);
    EXPECT_DOUBLE_EQ(v, c.v);
  }
}

TEST(ColorConversions, HSVToRGBTable)
{
  // Half steps are cut, not rounded: 255 x 0.5 = 127.5 gives 127. For hue 5.5, saturation 0.5 and
  // value 200, green is 200 x 0.5 = 100 and blue 200 x (1 - 0.5 x 0.5) = 150.
  const struct
  {
    double h, s, v;
    CRGBColor rgb;
  } cases[] = {
      {0.0, 0.0, 128.0, CRGBColor(128, 128, 128)}, {0.5, 1.0, 255.0, CRGBColor(255, 127, 0)},
      {1.5, 1.0, 255.0, CRGBColor(127, 255, 0)},   {2.5, 1.0, 255.0, CRGBColor(0, 255, 127)},
      {3.5, 1.0, 255.0, CRGBColor(0, 127, 255)},   {4.5, 1.0, 255.0, CRGBColor(127, 0, 255)},
      {5.5, 0.5, 200.0, CRGBColor(200, 100, 150)}, {2.0, 1.0, 255.0, CRGBColor(0, 255, 0)},
  };
  for (const auto& c : cases) {
    CRGBColor rgb(1, 2, 3);
    Orchid::Graphics::HSVToRGB(c.h, c.s, c.v, rgb);
    EXPECT_EQ(rgb, c.rgb) << c.h;
  }
}

TEST(ColorConversions, SextantsOutsideTheCircleLeaveTheOutputAlone)
{
  CRGBColor rgb(1, 2, 3);
  // 6.0 is the first hue past the circle; wrapped round to 0 it would give red.
  Orchid::Graphics::HSVToRGB(6.0, 1.0, 255.0, rgb);
  EXPECT_EQ(rgb, CRGBColor(1, 2, 3));
  Orchid::Graphics::HSVToRGB(-1.5, 1.0, 255.0, rgb);
  EXPECT_EQ(rgb, CRGBColor(1, 2, 3));
  double real[3] = {7, 8, 9};
  Orchid::Graphics::HSVToRGBReal(6.5, 1.0, 1.0, real);
  EXPECT_EQ(real[0], 7);
  // Without the grey shortcut, saturation 0 still gives v in every channel.
  Orchid::Graphics::HSVToRGBReal(3.0, 0.0, 0.25, real);
  EXPECT_DOUBLE_EQ(real[0], 0.25);
  EXPECT_DOUBLE_EQ(real[1], 0.25);
  EXPECT_DOUBLE_EQ(real[2], 0.25);
}

TEST(ColorConversions, NewRangeRunsFromBlackToWhite)
{
  HSVColorRange range;
  double real[3];
  range.InterpolateReal(0.5, real);
  EXPECT_DOUBLE_EQ(real[0], 0.5);
  EXPECT_DOUBLE_EQ(real[1], 0.5);
  EXPECT_DOUBLE_EQ(real[2], 0.5);
  CRGBColor rgb;
  // The same midpoint on the byte scale is 127.5, which is cut to 127.
  range.Interpolate(0.5, rgb);
  EXPECT_EQ(rgb, CRGBColor(127, 127, 127));
}

TEST(ColorConversions, RangeInterpolatesHueAsAPlainNumber)
{
  HSVColorRange range;
  range.SetLowColor(CRGBColor(255, 0, 0));
  range.SetHighColor(CRGBColor(0, 0, 255));
  CRGBColor rgb;
  // Red has hue 0 and blue hue 4, so halfway is 2, green. The shorter way round the circle would
  // pass through 5, magenta.
  range.Interpolate(0.5, rgb);
  EXPECT_EQ(rgb, CRGBColor(0, 255, 0));
  double real[3];
  range.InterpolateReal(0.5, real);
  EXPECT_DOUBLE_EQ(real[0], 0.0);
  EXPECT_DOUBLE_EQ(real[1], 1.0);
  EXPECT_DOUBLE_EQ(real[2], 0.0);
  range.Interpolate(0.0, rgb);
  EXPECT_EQ(rgb, CRGBColor(255, 0, 0));
}
