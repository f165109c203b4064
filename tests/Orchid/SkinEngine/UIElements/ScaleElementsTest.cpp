// The group box, ruler and curve scale elements built from skin text: the nine image parts and
// their places, each attribute's effect on the labels, the margins each orientation reads, and
// the size each element takes.
#include "Orchid/DataModel/GUIWidgets/GUIImageGroupBox.h"
#include "Orchid/DataModel/GUIWidgets/GUIRuler.h"
#include "tests/Orchid/Graphics/ImageFixtures.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementRows.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementSkinFixture.h"

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::DataModel::GUIWidgets;
using Graphics::CRGBColor;

// A 4 x 4 picture of one colour (0xRRGGBB) named <name>.png in the skin's folder.
void WriteSquare(ElementSkinTest& test, std::string const& name, std::uint32_t colour)
{
  GraphicsTest::PngPicture picture;
  picture.width = 4;
  picture.height = 4;
  for (int i = 0; i < 16; ++i) {
    picture.pixels.push_back(static_cast<std::uint8_t>(colour >> 16));
    picture.pixels.push_back(static_cast<std::uint8_t>(colour >> 8));
    picture.pixels.push_back(static_cast<std::uint8_t>(colour));
  }
  ASSERT_TRUE(GraphicsTest::WriteTestPng(test.folder.Path() + "/" + name + ".png", picture));
}

// 0xRRGGBB at (dx, dy) inside the widget.
std::uint32_t At(ElementSkinTest& test, GUI::ILightWidget& widget, int dx, int dy)
{
  Orchid::GUI::Testing::PumpMessages();
  const Core::C2DPoint at = widget.GetAbsolutePosition();
  return test.Pixel(at.x + dx, at.y + dy);
}

class ScaleElementsTest : public ElementSkinTest
{
protected:
  void WriteSquare(std::string const& name, std::uint32_t colour) { SkinUITesting::WriteSquare(*this, name, colour); }
  std::uint32_t At(GUI::ILightWidget& widget, int dx, int dy) { return SkinUITesting::At(*this, widget, dx, dy); }
};

// Each part drawn where it belongs in a 40 x 40 box, the others left to the white beneath; the
// parts named after "image" are found beside its file.
SRow PartRow(char const* attribute, char const* value, int dx, int dy)
{
  return Row<CGUIImageGroupBox>(attribute, value, [dx, dy](ElementSkinTest& t, CGUIImageGroupBox& box) {
    return At(t, box, dx, dy) == 0xFF0000u && At(t, box, 20, 20) != 0xFF0000u;
  });
}

const bool kImageGroupBox = RegisterElementRows({
    "IMAGE_GROUP_BOX",
    "width='40' height='40'",
    "<LAYER_STACK><TEST_BOX width='40' height='40' color='#FFFFFF'/>@</LAYER_STACK>",
    {
        PartRow("image_top_left", "red.png", 1, 1),
        PartRow("image_top", "red.png", 18, 1),
        PartRow("image_top_right", "red.png", 38, 1),
        PartRow("image_left", "red.png", 1, 18),
        PartRow("image_right", "red.png", 38, 18),
        PartRow("image_bottom_left", "red.png", 1, 38),
        PartRow("image_bottom", "red.png", 18, 38),
        PartRow("image_bottom_right", "red.png", 38, 38),
        Row<CGUIImageGroupBox>(
            "image_center", "red.png",
            [](ElementSkinTest& t, CGUIImageGroupBox& box) { return At(t, box, 20, 20) == 0xFF0000u; }),
        Row<CGUIImageGroupBox>("stretch", "true",
                               [](CGUIImageGroupBox& box) { return box.GetBoxGraphics().GetStretch() == 2; }),
        Row<CGUIImageGroupBox>("width", "37", [](CGUIImageGroupBox& box) { return box.GetSize().width == 37; }),
        Row<CGUIImageGroupBox>("height", "23", [](CGUIImageGroupBox& box) { return box.GetSize().height == 23; }),
    },
    {
        // "frame.png" gives the parts "frame_top_left.png" … beside it: the top left one is there.
        PartRow("image", "frame.png", 1, 1),
    },
    WidgetOf<CGUIImageGroupBox>(),
    [](ElementSkinTest& t) {
      WriteSquare(t, "red", 0xFF0000);
      WriteSquare(t, "frame_top_left", 0xFF0000);
    },
});

TEST_F(ScaleElementsTest, ImageGroupBoxSizes)
{
  WriteSquare("red", 0xFF0000);
  struct Case
  {
    char const* size;
    Core::C2DSize graphics;
  } const cases[] = {
      {"width='40' height='30'", Core::C2DSize(40, 30)},
      {"width='40'", Core::C2DSize(40, 50)},  // the height follows the row's
  };
  for (Case const& c : cases) {
    Reset();
    ASSERT_TRUE(Build(std::string("<ROW><TEST_BOX width='10' height='50'/><IMAGE_GROUP_BOX image_center='red.png' ") +
                      c.size + " v_align='top'/></ROW>"))
        << c.size;
    CGUIImageGroupBox* box = First<CGUIImageGroupBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsHitTestable());
    EXPECT_EQ(box->GetSize().width, c.graphics.width) << c.size;
    EXPECT_EQ(box->GetBoxGraphics().GetSize().width, c.graphics.width) << c.size;
    if (c.graphics.height == 30) {
      EXPECT_EQ(box->GetBoxGraphics().GetSize(), c.graphics) << "exactly the size given";
    }
  }
}

DataModel::Objects::CParamValueToText& FormatOf(CGUIRulerGraphics& drawer)
{
  return drawer.GetTextViewer().GetFormatter();
}

const bool kRuler = RegisterElementRows({
    "RULER",
    "param_info_id='dsp.input0.info' width='80'",
    "<ROW>@</ROW>",
    {
        Row<CGUIRuler>("param_info_id", "dsp.input1.info",
                       [](CGUIRuler& r) { return std::string(r.GetAxis().GetParamInfo()->GetName()) == "Freq"; }),
        Row<CGUIRuler>("color", "#FF0000",
                       [](CGUIRuler& r) { return r.GetDrawer().GetTextColor() == CRGBColor(255, 0, 0); }),
        Row<CGUIRuler>("orientation", "vertical",
                       [](CGUIRuler& r) { return r.GetDrawer().GetOrientation() == CGUIRulerGraphics::kVertical; }),
        Row<CGUIRuler>("text_h_align", "center", [](CGUIRuler& r) { return r.GetDrawer().IsCentered(); }),
        Row<CGUIRuler>(
            "text_v_align", "center", [](CGUIRuler& r) { return r.GetDrawer().IsCentered(); },
            "orientation='vertical'"),
        Row<CGUIRuler>("margin", "7", [](CGUIRuler& r) { return r.GetDrawer().GetMargin() == 7; }),
        Row<CGUIRuler>("h_margin", "4", [](CGUIRuler& r) { return r.GetDrawer().GetMargin() == 4; }),
        Row<CGUIRuler>(
            "v_margin", "3", [](CGUIRuler& r) { return r.GetDrawer().GetMargin() == 3; }, "orientation='vertical'"),
        Row<CGUIRuler>("value_format", ".2",
                       [](CGUIRuler& r) { return std::string(FormatOf(r.GetDrawer()).GetNumberFormat()) == "%.2f"; }),
        Row<CGUIRuler>(
            "content", "{value} dB",
            [](CGUIRuler& r) { return std::string(FormatOf(r.GetDrawer()).GetTextTemplate()) == "{value} dB"; }),
        Row<CGUIRuler>("value_suffix", "true", [](CGUIRuler& r) { return FormatOf(r.GetDrawer()).GetSIPrefix(); }),
        Row<CGUIRuler>("significant_digits", "3",
                       [](CGUIRuler& r) { return FormatOf(r.GetDrawer()).GetSignificantDigits() == 3; }),
        Row<CGUIRuler>("positions_count", "5", [](CGUIRuler& r) { return r.GetAxis().GetPositionsCount() == 5; }),
        Row<CGUIRuler>("values", "1;2", [](CGUIRuler& r) { return r.GetDrawer().GetMarks().IsActive(); }),
        Row<CGUIRuler>("value_step", "0.5", [](CGUIRuler& r) { return r.GetDrawer().GetMarkStep() == 0.5; }),
    },
    {},
    WidgetOf<CGUIRuler>(),
});

TEST_F(ScaleElementsTest, RulerMarginsFollowItsOrientation)
{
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
    EXPECT_EQ(ruler->GetDrawer().GetMargin(), c.margin) << c.attributes;
    EXPECT_EQ(ruler->GetDrawer().GetOrientation() == CGUIRulerGraphics::kVertical, c.vertical) << c.attributes;
    EXPECT_EQ(ruler->GetDrawer().IsCentered(), c.centred) << c.attributes;
  }
}

// The ruler is one label high and as wide as given; its labels are drawn in its colour.
TEST_F(ScaleElementsTest, ARulerFitsItsLabelsAndDrawsThem)
{
  ASSERT_TRUE(Build("<RULER param_info_id='dsp.input0.info' positions_count='5' width='120' color='#FF0000' "
                    "font_size='12' value_format='.0'/>",
                    " width='200' height='100' background_color='#FFFFFF'"));
  CGUIRuler* ruler = First<CGUIRuler>();
  ASSERT_NE(ruler, nullptr);
  EXPECT_EQ(ruler->GetSize().width, 120);
  EXPECT_GT(ruler->GetSize().height, 5);
  EXPECT_LT(ruler->GetSize().height, 40);
  EXPECT_EQ(ruler->GetDrawer().GetSize(), ruler->GetSize());
  int red = 0;
  for (int y = 0; y < ruler->GetSize().height; ++y)
    for (int x = 0; x < 120; ++x)
      red += (At(*ruler, x, y) & 0xFF0000u) == 0xFF0000u && (At(*ruler, x, y) & 0xFFFFu) < 0x4040u ? 1 : 0;
  EXPECT_GT(red, 10) << "labels in red";
}

SElementSpec CurveScaleRows(bool yAxis)
{
  using Row = CGUICurveRulerBase;
  auto format = [](CGUICurveRulerBase& s) -> DataModel::Objects::CParamValueToText& {
    return s.GetDrawer().GetTextViewer().GetFormatter();
  };
  return {
      yAxis ? "CURVE_YSCALE" : "CURVE_XSCALE",
      "curve_id='dsp.output_curve0' width='30' height='60'",
      "<ROW>@</ROW>",
      {
          SkinUITesting::Row<Row>("curve_id", "dsp.output_curve1",
                                  [](ElementSkinTest& t, Row& s) { return s.GetViewer().GetCurve() == &t.curves[1]; }),
          SkinUITesting::Row<Row>("color", "#00FF00",
                                  [](Row& s) { return s.GetDrawer().GetTextColor() == CRGBColor(0, 255, 0); }),
          SkinUITesting::Row<Row>(yAxis ? "text_v_align" : "text_h_align", "center",
                                  [](Row& s) { return s.GetDrawer().IsCentered(); }),
          SkinUITesting::Row<Row>(yAxis ? "v_margin" : "h_margin", "6",
                                  [](Row& s) { return s.GetDrawer().GetMargin() == 6; }),
          SkinUITesting::Row<Row>("value_format", "+.1",
                                  [=](Row& s) { return std::string(format(s).GetNumberFormat()) == "%+.1f"; }),
          SkinUITesting::Row<Row>("content", "{value}!",
                                  [=](Row& s) { return std::string(format(s).GetTextTemplate()) == "{value}!"; }),
          SkinUITesting::Row<Row>("value_suffix", "true", [=](Row& s) { return format(s).GetSIPrefix(); }),
          SkinUITesting::Row<Row>("significant_digits", "2",
                                  [=](Row& s) { return format(s).GetSignificantDigits() == 2; }),
          SkinUITesting::Row<Row>("orientation", "vertical", [](Row& s) { return s.GetViewer().IsVertical(); }),
          SkinUITesting::Row<Row>("x_zoom", "2", [](Row& s) { return s.GetViewer().GetXConfig()->GetZoom() == 2.0; }),
          SkinUITesting::Row<Row>("values", "1;2", [](Row& s) { return s.GetDrawer().GetMarks().IsActive(); }),
          SkinUITesting::Row<Row>("value_step", "0.5", [](Row& s) { return s.GetDrawer().GetMarkStep() == 0.5; }),
      },
      {},
      WidgetOf<CGUICurveRulerBase>(),
  };
}

const bool kCurveXScale = RegisterElementRows(CurveScaleRows(false));
const bool kCurveYScale = RegisterElementRows(CurveScaleRows(true));

// Each scale reads the margin and the alignment of its own direction only.
TEST_F(ScaleElementsTest, CurveScalesReadTheirOwnDirection)
{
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
    CGUICurveRulerBase* scale = First<CGUICurveRulerBase>();
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetDrawer().GetMargin(), c.margin) << c.element << " " << c.attributes;
    EXPECT_EQ(scale->GetDrawer().IsCentered(), c.centred) << c.element << " " << c.attributes;
    EXPECT_EQ(dynamic_cast<CGUIYCurveRuler*>(scale) != nullptr, c.element[6] == 'Y');
  }
}

}  // namespace
}  // namespace SkinUITesting
