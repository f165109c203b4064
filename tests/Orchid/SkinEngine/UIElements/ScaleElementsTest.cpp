// The group box, ruler and curve scale elements built from skin text: the nine image parts and
// their places, each attribute's effect on the labels, the margins each orientation reads, and
// the size each element takes.
#include "Orchid/DataModel/GUIWidgets/GUIImageGroupBox.h"
#include "Orchid/DataModel/GUIWidgets/GUIRuler.h"
#include "tests/Orchid/Graphics/ImageFixtures.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementSkinFixture.h"

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::DataModel::GUIWidgets;
using Graphics::CRGBColor;

// Reduces a list of attributes to their names, in the form CheckRows takes for attributes that
// have no row in the test.
std::set<std::string> Names(std::vector<SkinEngine::SElementAttribute> const& attributes)
{
  std::set<std::string> names;
  for (auto const& attribute : attributes)
    names.insert(attribute.name);
  return names;
}

// Adds two helpers to the skin fixture: one writes a picture before a skin is built, the other
// reads a pixel back relative to a widget once it is shown.
class ScaleElementsTest : public ElementSkinTest
{
protected:
  // A 4 x 4 picture of one colour (0xRRGGBB) named <name>.png in the skin's folder.
  void WriteSquare(std::string const& name, std::uint32_t colour)
  {
    // The 16 pixels are stored as red, green and blue bytes in that order; the casts keep the low
    // 8 bits of each shift. For 0xFF0000 each pixel becomes 255, 0, 0.
    GraphicsTest::PngPicture picture;
    picture.width = 4;
    picture.height = 4;
    for (int i = 0; i < 16; ++i) {
      picture.pixels.push_back(static_cast<std::uint8_t>(colour >> 16));
      picture.pixels.push_back(static_cast<std::uint8_t>(colour >> 8));
      picture.pixels.push_back(static_cast<std::uint8_t>(colour));
    }
    ASSERT_TRUE(GraphicsTest::WriteTestPng(folder.Path() + "/" + name + ".png", picture));
  }
  // 0xRRGGBB at (dx, dy) inside the widget.
  std::uint32_t At(GUI::ILightWidget& widget, int dx, int dy)
  {
    // Pending messages are handled first, so that painting still in the queue is done before the
    // pixel is read.
    Orchid::GUI::Testing::PumpMessages();
    // Pixel counts from the window, so the widget's own position is added to the offset.
    const Core::C2DPoint at = widget.GetAbsolutePosition();
    return Pixel(at.x + dx, at.y + dy);
  }
};

// Each part drawn where it belongs in a 40 x 40 box, the others left to the white beneath.
TEST_F(ScaleElementsTest, ImageGroupBoxAttributes)
{
  // The picture must be in the folder before CheckRows builds a skin that names it.
  WriteSquare("red", 0xFF0000);
  using Row = TRow<CGUIImageGroupBox>;
  // Makes the check for one outer part: its own spot is red and the middle of the box isn't, so a
  // picture that lands in the centre or fills the box fails. With 4 x 4 pictures in a 40 x 40 box,
  // offset 1 falls in the first four pixels, 38 in the last four (36 to 39) and 18 near the middle
  // of a side.
  auto red = [this](int dx, int dy) {
    return
        [this, dx, dy](CGUIImageGroupBox& box) { return At(box, dx, dy) == 0xFF0000u && At(box, 20, 20) != 0xFF0000u; };
  };
  // The centre image needs its own check, because the shared one demands that the middle isn't
  // red. The stretch row uses no picture and reads the mode from the graphics, which is 2 for
  // "true".
  std::vector<Row> rows = {
      {"image_top_left", "red.png", red(1, 1)},
      {"image_top", "red.png", red(18, 1)},
      {"image_top_right", "red.png", red(38, 1)},
      {"image_left", "red.png", red(1, 18)},
      {"image_right", "red.png", red(38, 18)},
      {"image_bottom_left", "red.png", red(1, 38)},
      {"image_bottom", "red.png", red(18, 38)},
      {"image_bottom_right", "red.png", red(38, 38)},
      {"image_center", "red.png", [this](CGUIImageGroupBox& box) { return At(box, 20, 20) == 0xFF0000u; }},
      {"stretch", "true", [](CGUIImageGroupBox& box) { return box.GetBoxGraphics().GetStretch() == 2; }},
  };
  // The masks and mouse masks of the parts go through the image reader that every image element
  // shares; its own tests cover them.
  std::set<std::string> untested;
  // Nine parts with two names each give 18 names, such as image_top_left_mask and
  // image_top_left_mouse.
  for (char const* part :
       {"top_left", "top", "top_right", "left", "center", "right", "bottom_left", "bottom", "bottom_right"}) {
    untested.insert(std::string("image_") + part + "_mask");
    untested.insert(std::string("image_") + part + "_mouse");
  }
  // The white box has the same size as the group box and lies beneath it, so a spot with no part
  // drawn has a known colour that isn't red.
  CheckRows<CGUIImageGroupBox>("IMAGE_GROUP_BOX", "width='40' height='40'", rows, untested,
                               "<LAYER_STACK><TEST_BOX width='40' height='40' color='#FFFFFF'/>@</LAYER_STACK>");
}

TEST_F(ScaleElementsTest, ImageGroupBoxSizes)
{
  WriteSquare("red", 0xFF0000);
  // The size attributes to build with and the size expected of the box and its graphics.
  struct Case
  {
    char const* size;
    Core::C2DSize graphics;
  } const cases[] = {
      {"width='40' height='30'", Core::C2DSize(40, 30)},
      {"width='40'", Core::C2DSize(40, 50)},  // the height follows the row's
  };
  for (Case const& c : cases) {
    // Clears the previous case, so that First below finds the box of this one.
    Reset();
    // The neighbour is 50 high and sets the height of the row, which is where the 50 of the second
    // case comes from.
    ASSERT_TRUE(Build(std::string("<ROW><TEST_BOX width='10' height='50'/><IMAGE_GROUP_BOX image_center='red.png' ") +
                      c.size + " v_align='top'/></ROW>"))
        << c.size;
    CGUIImageGroupBox* box = First<CGUIImageGroupBox>();
    ASSERT_NE(box, nullptr);
    // The box is decoration and must not take the mouse.
    EXPECT_FALSE(box->IsHitTestable());
    EXPECT_EQ(box->GetSize().width, c.graphics.width) << c.size;
    EXPECT_EQ(box->GetBoxGraphics().GetSize().width, c.graphics.width) << c.size;
    // Only the first case has a height of 30, so this picks the case where both sides are given.
    // For the other, only the widths are compared.
    if (c.graphics.height == 30) {
      EXPECT_EQ(box->GetBoxGraphics().GetSize(), c.graphics) << "exactly the size given";
    }
  }
}

TEST_F(ScaleElementsTest, RulerAttributes)
{
  using Row = TRow<CGUIRuler>;
  // The return type is spelled out to keep the reference; without it the lambda would return a
  // copy of the formatter.
  auto format = [](CGUIRuler& r) -> DataModel::Objects::CParamValueToText& {
    return r.GetDrawer().GetTextViewer().GetFormatter();
  };
  // Each row changes one thing from a horizontal ruler on dsp.input0. text_v_align needs the
  // vertical orientation as well, because a horizontal ruler takes its centring from text_h_align.
  // A value format is wrapped into a number format, so ".2" becomes "%.2f".
  std::vector<Row> rows = {
      {"param_info_id", "dsp.input1.info",
       [](CGUIRuler& r) { return std::string(r.GetAxis().GetParamInfo()->GetName()) == "Freq"; }},
      {"color", "#FF0000", [](CGUIRuler& r) { return r.GetDrawer().GetTextColor() == CRGBColor(255, 0, 0); }},
      {"orientation", "vertical",
       [](CGUIRuler& r) { return r.GetDrawer().GetOrientation() == CGUIRulerGraphics::kVertical; }},
      {"text_h_align", "center", [](CGUIRuler& r) { return r.GetDrawer().IsCentered(); }},
      {"text_v_align", "center", [](CGUIRuler& r) { return r.GetDrawer().IsCentered(); }, "orientation='vertical'"},
      {"value_format", ".2", [=](CGUIRuler& r) { return std::string(format(r).GetNumberFormat()) == "%.2f"; }},
      {"content", "{value} dB", [=](CGUIRuler& r) { return std::string(format(r).GetTextTemplate()) == "{value} dB"; }},
      {"value_suffix", "true", [=](CGUIRuler& r) { return format(r).GetSIPrefix(); }},
      {"significant_digits", "3", [=](CGUIRuler& r) { return format(r).GetSignificantDigits() == 3; }},
      {"positions_count", "5", [](CGUIRuler& r) { return r.GetAxis().GetPositionsCount() == 5; }},
      {"values", "1;2", [](CGUIRuler& r) { return r.GetDrawer().GetMarks().IsActive(); }},
      {"value_step", "0.5", [](CGUIRuler& r) { return r.GetDrawer().GetMarkStep() == 0.5; }},
  };
  // The attributes of the viewer configuration are passed as having no row here.
  CheckRows<CGUIRuler>("RULER", "param_info_id='dsp.input0.info' width='80'", rows,
                       Names(SkinEngine::ViewerConfigAttributes("")));
}

TEST_F(ScaleElementsTest, RulerMarginsFollowItsOrientation)
{
  // The margin along the ruler's own direction wins over the general one, and the other direction
  // is ignored: a vertical ruler with margin 7, v_margin 3 and h_margin 9 gets 3. With no margin
  // at all it is 0. The capital V in "Vertical" isn't accepted, so that ruler stays horizontal,
  // ignores v_margin and is centred by text_h_align.
  struct Case
  {
    char const* attributes;
    int margin;
    bool vertical;
    bool centred;
  } const cases[] = {
      {"orientation='vertical' margin='7'", 7, true, false},
      {"orientation='vertical' margin='7' v_margin='3' h_margin='9'", 3, true, false},
      {"margin='7'", 7, false, false},
      {"margin='7' h_margin='4' v_margin='9' text_v_align='center'", 4, false, false},
      {"", 0, false, false},
      {"orientation='Vertical' v_margin='5' text_h_align='center'", 0, false, true},
      {"orientation='vertical' text_h_align='center'", 0, true, false},
  };
  for (Case const& c : cases) {
    Reset();
    ASSERT_TRUE(Build(std::string("<RULER param_info_id='dsp.input0.info' width='80' ") + c.attributes + "/>"))
        << c.attributes;
    CGUIRuler* ruler = First<CGUIRuler>();
    ASSERT_NE(ruler, nullptr);
    // All three values are checked for each case, since one orientation decides which margin and
    // which alignment are read.
    EXPECT_EQ(ruler->GetDrawer().GetMargin(), c.margin) << c.attributes;
    EXPECT_EQ(ruler->GetDrawer().GetOrientation() == CGUIRulerGraphics::kVertical, c.vertical) << c.attributes;
    EXPECT_EQ(ruler->GetDrawer().IsCentered(), c.centred) << c.attributes;
  }
}

// The ruler is one label high and as wide as given; its labels are drawn in its colour.
TEST_F(ScaleElementsTest, ARulerFitsItsLabelsAndDrawsThem)
{
  // The second argument holds attributes of the skin itself. The white background makes the red
  // labels easy to tell apart.
  ASSERT_TRUE(Build("<RULER param_info_id='dsp.input0.info' positions_count='5' width='120' color='#FF0000' "
                    "font_size='12' value_format='.0'/>",
                    " width='200' height='100' background_color='#FFFFFF'"));
  CGUIRuler* ruler = First<CGUIRuler>();
  ASSERT_NE(ruler, nullptr);
  // The width is exact because it was given. The height depends on the font, so only a plausible
  // range for one line of size 12 is checked.
  EXPECT_EQ(ruler->GetSize().width, 120);
  EXPECT_GT(ruler->GetSize().height, 5);
  EXPECT_LT(ruler->GetSize().height, 40);
  // The graphics must cover the whole widget, or labels could be cut off.
  EXPECT_EQ(ruler->GetDrawer().GetSize(), ruler->GetSize());
  // Counts pixels with full red and little else, so that slightly blended edges of the letters
  // count too. A pixel of 0xFF2020 passes, as 0x2020 is below 0x4040; the white background,
  // 0xFFFFFF, doesn't.
  int red = 0;
  for (int y = 0; y < ruler->GetSize().height; ++y)
    for (int x = 0; x < 120; ++x)
      red += (At(*ruler, x, y) & 0xFF0000u) == 0xFF0000u && (At(*ruler, x, y) & 0xFFFFu) < 0x4040u ? 1 : 0;
  // A low bar on purpose: the shape of the digits depends on the font, so the test asks only that
  // some text was drawn.
  EXPECT_GT(red, 10) << "labels in red";
}

TEST_F(ScaleElementsTest, CurveScaleAttributes)
{
  // Both scales share a base class, so one set of rows serves the two elements; only the alignment
  // attribute differs.
  for (bool yAxis : {false, true}) {
    using Row = TRow<CGUICurveRulerBase>;
    char const* align = yAxis ? "text_v_align" : "text_h_align";
    // The curve is compared by address with the fixture's second curve, while the base attributes
    // bind the first, dsp.output_curve0. The sign in the format is kept: "+.1" becomes "%+.1f".
    std::vector<Row> rows = {
        {"curve_id", "dsp.output_curve1",
         [this](CGUICurveRulerBase& s) { return s.GetViewer().GetCurve() == &curves[1]; }},
        {"color", "#00FF00",
         [](CGUICurveRulerBase& s) { return s.GetDrawer().GetTextColor() == CRGBColor(0, 255, 0); }},
        {align, "center", [](CGUICurveRulerBase& s) { return s.GetDrawer().IsCentered(); }},
        {"value_format", "+.1",
         [](CGUICurveRulerBase& s) {
           return std::string(s.GetDrawer().GetTextViewer().GetFormatter().GetNumberFormat()) == "%+.1f";
         }},
        {"content", "{value}!",
         [](CGUICurveRulerBase& s) {
           return std::string(s.GetDrawer().GetTextViewer().GetFormatter().GetTextTemplate()) == "{value}!";
         }},
        {"value_suffix", "true",
         [](CGUICurveRulerBase& s) { return s.GetDrawer().GetTextViewer().GetFormatter().GetSIPrefix(); }},
        {"significant_digits", "2",
         [](CGUICurveRulerBase& s) {
           return s.GetDrawer().GetTextViewer().GetFormatter().GetSignificantDigits() == 2;
         }},
        {"orientation", "vertical", [](CGUICurveRulerBase& s) { return s.GetViewer().IsVertical(); }},
        {"x_zoom", "2", [](CGUICurveRulerBase& s) { return s.GetViewer().GetXConfig()->GetZoom() == 2.0; }},
        {"values", "1;2", [](CGUICurveRulerBase& s) { return s.GetDrawer().GetMarks().IsActive(); }},
        {"value_step", "0.5", [](CGUICurveRulerBase& s) { return s.GetDrawer().GetMarkStep() == 0.5; }},
    };
    // The base size is the same for both scales, and the names of the shared axes attributes are
    // passed as having no row.
    CheckRows<CGUICurveRulerBase>(yAxis ? "CURVE_YSCALE" : "CURVE_XSCALE",
                                  "curve_id='dsp.output_curve0' width='30' height='60'", rows,
                                  Names(SkinEngine::CurveViewerAxesAttributes()));
  }
}

// Each scale reads the margin and the alignment of its own direction only.
TEST_F(ScaleElementsTest, CurveScalesReadTheirOwnDirection)
{
  // Each scale appears twice, once with the attributes of its own direction and once with those of
  // the other. The second time the margin stays 0 and the text isn't centred.
  struct Case
  {
    char const* element;
    char const* attributes;
    int margin;
    bool centred;
  } const cases[] = {
      {"CURVE_XSCALE", "h_margin='6' text_h_align='center'", 6, true},
      {"CURVE_XSCALE", "v_margin='6' text_v_align='center'", 0, false},
      {"CURVE_YSCALE", "v_margin='5' text_v_align='center'", 5, true},
      {"CURVE_YSCALE", "h_margin='5' text_h_align='center'", 0, false},
  };
  for (Case const& c : cases) {
    Reset();
    ASSERT_TRUE(Build(std::string("<") + c.element + " curve_id='dsp.output_curve0' " + c.attributes + "/>"));
    // Looking for the base class finds either scale; which one was built is checked last.
    CGUICurveRulerBase* scale = First<CGUICurveRulerBase>();
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetDrawer().GetMargin(), c.margin) << c.element << " " << c.attributes;
    EXPECT_EQ(scale->GetDrawer().IsCentered(), c.centred) << c.element << " " << c.attributes;
    // Index 6 is the letter after "CURVE_", X or Y, so the Y class must appear for CURVE_YSCALE
    // and must not for CURVE_XSCALE.
    EXPECT_EQ(dynamic_cast<CGUIYCurveRuler*>(scale) != nullptr, c.element[6] == 'Y');
  }
}

}  // namespace
}  // namespace SkinUITesting
