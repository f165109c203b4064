// The text and tooltip elements built from skin text: the drawer's font, colour, lines and
// alignments, the size a text takes, a parameter's value as text and as a dragged text with its
// state colours, and native tooltips with their colours, delays, style and fonts.
#include "Orchid/DataModel/GUIWidgets/GUIParamTextControl.h"
#include "Orchid/DataModel/GUIWidgets/GUISysTooltips.h"
#include "Orchid/DataModel/GUIWidgets/GUITextWidgets.h"
#include "Orchid/GUI/LightWidgets/TextLightWidget.h"
#include "Orchid/GUI/Tooltip.h"
#include "Orchid/Graphics/TextDrawer.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementRows.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementSkinFixture.h"
#include "tests/Support/GUI/InjectedInput.h"
#include "win32/Controls.h"

#include <gmock/gmock.h>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::DataModel::GUIWidgets;
using Graphics::CRGBColor;
using Graphics::CTextOptions;
using GUI::LightWidgets::CTextLightWidget;
using testing::HasSubstr;

// Adds a search for tooltips to the element fixture. It goes through the skin data's widget list
// rather than the First and Widgets lookups used for the other elements.
class TextElementsTest : public ElementSkinTest
{
protected:
  // The tooltips the skin data holds, in the order they were built.
  template <class T>
  std::vector<T*> Tooltips()
  {
    // The pointers are borrowed from the skin data and go stale once the window is replaced. The
    // cast also accepts classes derived from T, so asking for the tooltip base would return every
    // kind at once.
    std::vector<T*> found;
    for (GUI::IWidget* widget : window->GetSkinData().GetWidgets())
      if (auto* tip = dynamic_cast<T*>(widget))
        found.push_back(tip);
    return found;
  }
};

// The drawer stores the opposite flag, so multiline means that kSingleLine is absent. Wrapping is
// a separate flag and is tested for presence.
bool Multiline(Graphics::CTextDrawer& d) { return (d.GetTextOptions().flags & CTextOptions::kSingleLine) == 0; }
bool Wraps(Graphics::CTextDrawer& d) { return (d.GetTextOptions().flags & CTextOptions::kWordWrap) != 0; }

// The text group on a widget's drawer, and its size.
template <class W>
std::vector<SRow> TextRows(std::function<Graphics::CTextDrawer&(W&)> drawer, int horizontal, int vertical)
{
  // Alignments are numbered 0 for left or top, 1 for centre and 2 for right or bottom. Callers may
  // pass only 0 or 2: a 1 would be written as "right" or "bottom" but then checked as centre.
  char const* hAlign = horizontal == 0 ? "left" : "right";
  char const* vAlign = vertical == 0 ? "top" : "bottom";
  // The checks are stored and run after this function has returned, so they capture the drawer
  // getter and the numbers by copy; references would dangle. The word_break row brings a width
  // along because a text without one does not wrap, as TextDefaultsAndSizes shows.
  return {
      Row<W>("multiline", "true", [=](W& w) { return Multiline(drawer(w)); }),
      Row<W>(
          "word_break", "true", [=](W& w) { return Wraps(drawer(w)); }, "width='50'"),
      Row<W>("text_h_align", hAlign, [=](W& w) { return drawer(w).GetTextOptions().horizontal == horizontal; }),
      Row<W>("text_v_align", vAlign, [=](W& w) { return drawer(w).GetTextOptions().vertical == vertical; }),
  };
}

template <class W>
std::vector<SRow> TextSizeRows()
{
  // An attribute has to win over the measured size of the text, so the widget must come out at
  // exactly the number given. Each row checks just its own dimension.
  return {Row<W>("width", "57", [](W& w) { return w.GetSize().width == 57; }),
          Row<W>("height", "31", [](W& w) { return w.GetSize().height == 31; })};
}

// Initialising a namespace-scope constant makes the registration run during static initialisation,
// with no test body calling it. The flag's value is not used here. The same pattern serves every
// element below. The model holds a string with its own text, so the string_id row can tell that
// the viewer really shows that string and not the label's value.
const bool kText = RegisterElementRows({
    "TEXT",
    "value='Level'",
    "<MODEL><STRING id='other' default='Other'/></MODEL><ROW>@</ROW>",
    Joined(
        Joined(
            {
                Row<CTextLightWidget>(
                    "value", "Gain", [](CTextLightWidget& t) { return std::string(t.GetText().GetValue()) == "Gain"; }),
                // string_id builds the string viewer instead of the label.
                Row<CGUIStringViewer>(
                    "string_id", "other",
                    [](CGUIStringViewer& t) { return std::string(t.GetStringViewer().GetValue()) == "Other"; }),
                Row<CTextLightWidget>(
                    "text_color", "#123456",
                    [](CTextLightWidget& t) { return t.GetDrawer().GetColor() == CRGBColor(0x12, 0x34, 0x56); }),
            },
            TextRows<CTextLightWidget>([](CTextLightWidget& t) -> Graphics::CTextDrawer& { return t.GetDrawer(); }, 2,
                                       0)),
        TextSizeRows<CTextLightWidget>()),
    {},
    WidgetOf<CTextLightWidget>(),
});

// Two strings are declared so that moving string_id from 'title' to 'other' gives a visibly
// different text. The alignment arguments 0 and 2 ask for left and bottom, the opposite corner to
// the one TEXT is checked with.
const bool kTextField = RegisterElementRows({
    "TEXT_FIELD",
    "string_id='title'",
    "<MODEL><STRING id='title' default='Title'/><STRING id='other' default='Other'/></MODEL><ROW>@</ROW>",
    Joined({Row<CGUIStringEditableViewer>(
               "string_id", "other",
               [](CGUIStringEditableViewer& f) { return std::string(f.GetStringControl().GetValue()) == "Other"; })},
           TextRows<CGUIStringEditableViewer>(
               [](CGUIStringEditableViewer& f) -> Graphics::CTextDrawer& { return f.GetTextDrawer(); }, 0, 2)),
    {},
    WidgetOf<CGUIStringEditableViewer>(),
});

// Overloaded with the tooltip version further down, so the checks for both kinds of element read
// alike. The static type of the argument picks the one that runs.
DataModel::Objects::CParamValueToText& FormatOf(CGUIParamTextWidget& t) { return t.GetTextViewer().GetFormatter(); }

// The expected values show how the text is put together. A value_format of ".3" becomes the printf
// format "%.3f", and {value} in the content is replaced by the formatted number, so a parameter at
// 0 under the default format turns "[{value}]" into "[0.0]".
const bool kParamText = RegisterElementRows({
    "PARAM_TEXT",
    "param_id='dsp.input0'",
    "<ROW>@</ROW>",
    Joined(
        {
            Row<CGUIParamTextWidget>("param_id", "dsp.input1",
                                     [](CGUIParamTextWidget& t) {
                                       // The widget only shows its parameter, so the binding is
                                       // recognised by the name in the parameter's info. Both
                                       // sides are compared as text, not as pointers.
                                       return std::string(t.GetTextViewer().GetParam()->GetInfo()->GetName()) == "Freq";
                                     }),
            Row<CGUIParamTextWidget>(
                "value_format", ".3",
                [](CGUIParamTextWidget& t) { return std::string(FormatOf(t).GetNumberFormat()) == "%.3f"; }),
            Row<CGUIParamTextWidget>(
                "content", "[{value}]",
                [](CGUIParamTextWidget& t) { return std::string(t.GetTextViewer().GetValue()) == "[0.0]"; }),
            Row<CGUIParamTextWidget>("value_suffix", "true",
                                     [](CGUIParamTextWidget& t) { return FormatOf(t).GetSIPrefix(); }),
            Row<CGUIParamTextWidget>("significant_digits", "4",
                                     [](CGUIParamTextWidget& t) { return FormatOf(t).GetSignificantDigits() == 4; }),
        },
        TextRows<CGUIParamTextWidget>(
            [](CGUIParamTextWidget& t) -> Graphics::CTextDrawer& { return t.GetTextDrawer(); }, 2, 0)),
    {},
    WidgetOf<CGUIParamTextWidget>(),
});

// States are numbered 0 disabled, 1 normal, 2 focus, 3 hover and 4 pushed. Note that focus comes
// before hover, unlike the order of the rows below.
CRGBColor StateColour(CGUIParamTextControl& c, int state) { return c.GetTextGraphics().GetStateTextColor(state); }

// Each colour row sets one state and looks only at that state. How an unset state borrows from
// another is covered by ATextControlsStateColoursFollowOneAnother, so a change to the borrowing
// shows up there and not here.
const bool kParamTextControl = RegisterElementRows({
    "PARAM_TEXT_CONTROL",
    "param_id='dsp.input0'",
    "<ROW>@</ROW>",
    Joined(
        {
            Row<CGUIParamTextControl>("param_id", "dsp.input1",
                                      [](ElementSkinTest& t, CGUIParamTextControl& c) {
                                        // This check takes the fixture as well, so it can compare
                                        // addresses. The control must write to the fixture's own
                                        // second input, and an equal name would not prove that.
                                        return c.GetControl().GetWritableParam() == &t.inputs[1];
                                      }),
            Row<CGUIParamTextControl>("value_format", ".3",
                                      [](CGUIParamTextControl& c) {
                                        return std::string(c.GetTextViewer().GetFormatter().GetNumberFormat()) ==
                                               "%.3f";
                                      }),
            Row<CGUIParamTextControl>(
                "content", "({value})",
                [](CGUIParamTextControl& c) { return std::string(c.GetTextViewer().GetValue()) == "(0.0)"; }),
            Row<CGUIParamTextControl>(
                "value_suffix", "true",
                [](CGUIParamTextControl& c) { return c.GetTextViewer().GetFormatter().GetSIPrefix(); }),
            Row<CGUIParamTextControl>(
                "significant_digits", "2",
                [](CGUIParamTextControl& c) { return c.GetTextViewer().GetFormatter().GetSignificantDigits() == 2; }),
            Row<CGUIParamTextControl>("text_color_disabled", "#010203",
                                      [](CGUIParamTextControl& c) { return StateColour(c, 0) == CRGBColor(1, 2, 3); }),
            Row<CGUIParamTextControl>("text_color_hover", "#040506",
                                      [](CGUIParamTextControl& c) { return StateColour(c, 3) == CRGBColor(4, 5, 6); }),
            Row<CGUIParamTextControl>("text_color_focus", "#070809",
                                      [](CGUIParamTextControl& c) { return StateColour(c, 2) == CRGBColor(7, 8, 9); }),
            Row<CGUIParamTextControl>(
                "text_color_pushed", "#0A0B0C",
                [](CGUIParamTextControl& c) { return StateColour(c, 4) == CRGBColor(10, 11, 12); }),
            Row<CGUIParamTextControl>(
                "pixel_range", "77",
                [](CGUIParamTextControl& c) { return c.GetMouseControl().GetPixelRange() == 77.0; }),
            Row<CGUIParamTextControl>("orientation", "horizontal",
                                      [](CGUIParamTextControl& c) { return c.GetMouseControl().IsHorizontal(); }),
            Row<CGUIParamTextControl>("fine_ratio", "4",
                                      [](CGUIParamTextControl& c) { return c.GetControl().GetFineFactor() == 4; }),
            Row<CGUIParamTextControl>("reverse", "true",
                                      [](CGUIParamTextControl& c) { return c.GetControl().IsReverse(); }),
        },
        TextRows<CGUIParamTextControl>(
            [](CGUIParamTextControl& c) -> Graphics::CTextDrawer& { return c.GetTextGraphics().GetTextDrawer(); }, 0,
            0)),
    {},
    WidgetOf<CGUIParamTextControl>(),
});

using Tip = GUI::Widgets::CTooltipBase;

// Asks the tooltip window itself, in milliseconds, so it shows what the control uses and not
// merely what the widget stored. The window therefore has to exist before this is called.
LRESULT Delay(Tip& t, WPARAM which) { return SendMessageA(t.GetHandle(), TTM_GETDELAYTIME, which, 0); }

// What both tooltips read: the tooltip group and the font of the tip.
std::vector<SRow> TooltipRows()
{
  // The rows are written against the common base class, so one list serves both TOOLTIP and
  // PARAM_TOOLTIP. One delay_ms sets two timers, the first showing and the move to a next tool,
  // while show_time_ms sets how long the tip stays. Both font_size and font_height end up in the
  // font's height, which is why they are tried in separate rows. Bold is weight 700, and the
  // quality 3 is the Windows value for no antialiasing.
  return {
      Row<Tip>("background_color", "#102030",
               [](Tip& t) {
                 // The message returns a signed, pointer-sized LRESULT, so it is narrowed to
                 // COLORREF before the comparison with RGB.
                 return static_cast<COLORREF>(SendMessageA(t.GetHandle(), TTM_GETTIPBKCOLOR, 0, 0)) ==
                        RGB(0x10, 0x20, 0x30);
               }),
      Row<Tip>("text_color", "#405060",
               [](Tip& t) {
                 return static_cast<COLORREF>(SendMessageA(t.GetHandle(), TTM_GETTIPTEXTCOLOR, 0, 0)) ==
                        RGB(0x40, 0x50, 0x60);
               }),
      Row<Tip>("delay_ms", "321", [](Tip& t) { return Delay(t, TTDT_INITIAL) == 321 && Delay(t, TTDT_RESHOW) == 321; }),
      Row<Tip>("show_time_ms", "1234", [](Tip& t) { return Delay(t, TTDT_AUTOPOP) == 1234; }),
      Row<Tip>("show_on_click", "true", [](Tip& t) { return t.GetShowOnClick(); }),
      Row<Tip>("tip_style", "balloon", [](Tip& t) { return t.GetStyle() == Tip::kBalloon; }),
      Row<Tip>("font_face", "DejaVu Serif",
               [](Tip& t) { return std::string(t.GetFont().GetFaceName()) == "DejaVu Serif"; }),
      Row<Tip>("font_size", "23", [](Tip& t) { return t.GetFont().GetHeight() == 23; }),
      Row<Tip>("font_height", "19", [](Tip& t) { return t.GetFont().GetHeight() == 19; }),
      Row<Tip>("font_width", "7", [](Tip& t) { return t.GetFont().GetWidth() == 7; }),
      Row<Tip>("font_weight", "bold", [](Tip& t) { return t.GetFont().GetWeight() == 700; }),
      Row<Tip>("text_decoration", "underline", [](Tip& t) { return t.GetFont().GetUnderline(); }),
      Row<Tip>("font_style", "italic", [](Tip& t) { return t.GetFont().GetItalic(); }),
      Row<Tip>("font_quality", "no_anti_alias", [](Tip& t) { return t.GetFont().GetQuality() == 3; }),
      Row<Tip>("font_escapement", "90", [](Tip& t) { return t.GetFont().GetAngle() == 90.0f; }),
  };
}

// The skeleton puts the tooltip inside a box, since a tooltip belongs to the widget it is shown
// over. Casting the base reference to CTooltip throws std::bad_cast when another kind was built,
// so a wrong type cannot pass unnoticed.
const bool kTooltip = RegisterElementRows({
    "TOOLTIP",
    "text='Tip'",
    "<MODEL><STRING id='tip' default='From the string'/></MODEL><TEST_BOX width='20' height='20'>@</TEST_BOX>",
    Joined(
        TooltipRows(),
        {
            Row<Tip>("text", "Other",
                     [](Tip& t) { return std::string(dynamic_cast<GUI::Widgets::CTooltip&>(t).GetText()) == "Other"; }),
            // string_id makes the string tooltip instead.
            Row<CGUISysStringTooltip>("string_id", "tip",
                                      [](CGUISysStringTooltip& t) {
                                        return std::string(t.GetStringViewer().GetValue()) == "From the string";
                                      }),
        }),
});

DataModel::Objects::CParamValueToText& FormatOf(Tip& t)
{
  // Only meant for tips made by PARAM_TOOLTIP. For another kind the reference cast throws
  // std::bad_cast instead of giving null.
  return dynamic_cast<CGUISysParamTooltip&>(t).GetTextViewer().GetFormatter();
}

const bool kParamTooltip = RegisterElementRows({
    "PARAM_TOOLTIP",
    "param_id='dsp.input0'",
    "<TEST_BOX width='20' height='20'>@</TEST_BOX>",
    Joined(
        TooltipRows(),
        {
            Row<Tip>("param_id", "dsp.input2",
                     [](Tip& t) {
                       // The std::string on the right makes this a comparison of characters. Two
                       // plain char pointers would compare addresses.
                       return dynamic_cast<CGUISysParamTooltip&>(t).GetTextViewer().GetParam()->GetInfo()->GetName() ==
                              std::string("Q");
                     }),
            Row<Tip>("value_format", ".1", [](Tip& t) { return std::string(FormatOf(t).GetNumberFormat()) == "%.1f"; }),
            Row<Tip>("content", "{value}",
                     [](Tip& t) { return std::string(FormatOf(t).GetTextTemplate()) == "{value}"; }),
            Row<Tip>("value_suffix", "true", [](Tip& t) { return FormatOf(t).GetSIPrefix(); }),
            Row<Tip>("significant_digits", "5", [](Tip& t) { return FormatOf(t).GetSignificantDigits() == 5; }),
        }),
});

// Builds the same sentence, colour and font height in each case and varies only the layout
// attributes, so a difference in size can come only from those.
TEST_F(TextElementsTest, TextDefaultsAndSizes)
{
  // The numbers are 0 for left or top, 1 for centre and 2 for right or bottom. Words are matched
  // exactly: 'Left' with a capital and 'middle' are not known and give centre, where 'left' gives
  // 0.
  struct Case
  {
    char const* what;
    char const* attributes;
    bool wraps;
    int horizontal, vertical;
  } const cases[] = {
      {"defaults: one centred line", "", false, CTextOptions::kHorizontalCentre, CTextOptions::kVerticalCentre},
      {"word breaking needs a width", "word_break='true'", false, 1, 1},
      {"a width lets the text break", "word_break='true' width='100' multiline='true'", true, 1, 1},
      {"other alignment words centre", "text_h_align='Left' text_v_align='middle'", false, 1, 1},
      {"left and bottom", "text_h_align='left' text_v_align='bottom'", false, 0, 2},
  };
  const std::string text = "the quick brown fox jumps over the lazy dog";
  // Holds the height of the first case and is the yardstick for the others, so the first entry in
  // the table has to stay one that does not wrap.
  int oneLine = 0;
  for (Case const& c : cases) {
    // A new window for each case, so First finds the label just built and not one from the case
    // before.
    Reset();
    ASSERT_TRUE(Build("<TEXT value='" + text + "' text_color='#204060' font_size='14' " + c.attributes + "/>"))
        << c.what;
    CTextLightWidget* label = First<CTextLightWidget>();
    ASSERT_NE(label, nullptr) << c.what;
    Graphics::CTextDrawer& drawer = label->GetDrawer();
    EXPECT_TRUE(drawer.GetColor() == CRGBColor(0x20, 0x40, 0x60)) << c.what;
    EXPECT_TRUE(drawer.IsTransparent()) << c.what;
    EXPECT_EQ(drawer.GetFont().GetHeight(), 14) << c.what;
    EXPECT_EQ((drawer.GetTextOptions().flags & CTextOptions::kWordWrap) != 0, c.wraps) << c.what;
    EXPECT_EQ(drawer.GetTextOptions().horizontal, c.horizontal) << c.what;
    EXPECT_EQ(drawer.GetTextOptions().vertical, c.vertical) << c.what;
    // A plain text takes no mouse input by default, unlike the text field in the next test.
    EXPECT_FALSE(label->IsHitTestable()) << c.what;
    const Core::C2DSize size = label->GetSize();
    if (oneLine == 0)
      oneLine = size.height;
    // A wrapped text keeps the 100 pixels it was given and grows downwards. Otherwise the width is
    // measured from the sentence and comes out well above 150, and the height stays at one line,
    // even with word_break set but no width.
    if (c.wraps) {
      EXPECT_EQ(size.width, 100) << c.what;
      EXPECT_GT(size.height, oneLine) << c.what << ": several lines";
    } else {
      EXPECT_GT(size.width, 150) << c.what << ": the measured line";
      EXPECT_EQ(size.height, oneLine) << c.what;
    }
  }
}

TEST_F(TextElementsTest, ATextShowsItsStringAndAFieldEditsIt)
{
  // Both elements name the same string, so they share one model object. That sharing is what the
  // last check relies on.
  ASSERT_TRUE(Build("<MODEL><STRING id='title' default='Halyard'/></MODEL>"
                    "<ROW><TEXT string_id='title'/><TEXT_FIELD string_id='title' width='80' height='20'/></ROW>"));
  CGUIStringViewer* viewer = First<CGUIStringViewer>();
  CGUIStringEditableViewer* field = First<CGUIStringEditableViewer>();
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(field, nullptr);
  EXPECT_STREQ(viewer->GetStringViewer().GetValue(), "Halyard");
  EXPECT_FALSE(viewer->IsHitTestable());
  EXPECT_TRUE(field->IsHitTestable()) << "a field takes clicks by default";
  EXPECT_EQ(field->GetSize(), Core::C2DSize(80, 20));
  // Written through the field's control and read back through the viewer, with no rebuild between,
  // so the change has to travel through the shared string.
  field->GetStringControl().SetValue("Dual");
  EXPECT_STREQ(viewer->GetStringViewer().GetValue(), "Dual") << "the field writes the string the text shows";
}

TEST_F(TextElementsTest, AParameterAsTextFollowsItsFormat)
{
  // Set before the build, so the first text has to pick up a value that was already there. With
  // ".2" the 2.5 becomes "2.50", and the content then adds the unit to give "2.50 dB".
  inputs[0].SetValue(2.5);
  // The second format is not one for a number. It is reported and replaced by the default, yet
  // Build still succeeds and the widget is made, so a bad format costs the author a message and
  // not the skin.
  ASSERT_TRUE(Build("<PARAM_TEXT param_id='dsp.input0' value_format='.2' content='{value} dB'/>"
                    "<PARAM_TEXT param_id='dsp.input1' value_format='%s%n'/>"));
  std::vector<CGUIParamTextWidget*> texts = Widgets<CGUIParamTextWidget>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_STREQ(texts[0]->GetTextViewer().GetValue(), "2.50 dB");
  EXPECT_THAT(LastReport(), HasSubstr("Invalid value format. Using default."));
  EXPECT_THAT(std::string(texts[1]->GetTextViewer().GetFormatter().GetNumberFormat()), testing::Not(HasSubstr("%s")));
  // Changed after the build, to show that the replacement format really produces text from a live
  // value. Only the digit is looked for, since the number of decimals belongs to the default.
  inputs[1].SetValue(3.0);
  EXPECT_THAT(std::string(texts[1]->GetTextViewer().GetValue()), HasSubstr("3")) << "formatted by the default";
  EXPECT_FALSE(texts[0]->IsHitTestable());
}

// An unset colour is taken from another state: disabled and hover from normal, focus from hover,
// and pushed from focus. With only hover red, focus and pushed turn red too. With focus green as
// well, pushed is green, which shows that it follows focus and not hover. In the last case
// '00FF00' lacks its # and counts as unset, so focus falls back through hover to the normal
// 0x102030.
TEST_F(TextElementsTest, ATextControlsStateColoursFollowOneAnother)
{
  struct Case
  {
    char const* attributes;
    std::uint32_t disabled, normal, focus, hover, pushed;
  } const cases[] = {
      {"", 0x102030, 0x102030, 0x102030, 0x102030, 0x102030},
      {"text_color_hover='#FF0000'", 0x102030, 0x102030, 0xFF0000, 0xFF0000, 0xFF0000},
      {"text_color_hover='#FF0000' text_color_focus='#00FF00'", 0x102030, 0x102030, 0x00FF00, 0xFF0000, 0x00FF00},
      {"text_color_disabled='#808080' text_color_pushed='#0000FF' text_color_focus='00FF00'", 0x808080, 0x102030,
       0x102030, 0x102030, 0x0000FF},
  };
  for (auto const& c : cases) {
    Reset();
    ASSERT_TRUE(
        Build(std::string("<PARAM_TEXT_CONTROL param_id='dsp.input0' text_color='#102030' ") + c.attributes + "/>"))
        << c.attributes;
    CGUIParamTextControl* control = First<CGUIParamTextControl>();
    ASSERT_NE(control, nullptr);
    // Listed in the order of the state numbers, because the loop below uses one index for both
    // this array and the control's colours.
    const std::uint32_t expected[] = {c.disabled, c.normal, c.focus, c.hover, c.pushed};
    for (int state = 0; state < 5; ++state) {
      CRGBColor const& colour = control->GetTextGraphics().GetStateTextColor(state);
      // Packs the channels with red on top, so 0x10, 0x20, 0x30 becomes 0x102030 and can be
      // compared with the table's literals.
      const std::uint32_t rgb = (static_cast<std::uint32_t>(colour.red) << 16) | (colour.green << 8) | colour.blue;
      EXPECT_EQ(rgb, expected[state]) << c.attributes << " state " << state;
    }
  }
}

// Dragging the text up raises the parameter in one gesture, over the pixel range given.
TEST_F(TextElementsTest, DraggingATextControlChangesItsParameter)
{
  // The link takes the position that the control publishes under its id and passes it to a second
  // parameter. That parameter's range of -10 to 10 can hold both a position and a raw value, so
  // clamping would not hide a mix-up of the two.
  ASSERT_TRUE(Build("<PARAM_TEXT_CONTROL id='t' param_id='dsp.input0' pixel_range='50' width='60' height='20'/>"
                    "<MODEL><PARAM id='watch' min='-10' max='10'/><PARAM_LINK from='t.value' to='watch'/></MODEL>"));
  CGUIParamTextControl* control = First<CGUIParamTextControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->IsHitTestable());
  EXPECT_EQ(control->GetControl().GetWritableParam(), &inputs[0]);
  const Core::C2DPoint at = control->GetAbsolutePosition();
  Orchid::GUI::Testing::CInjectedInput input(SkinHandle());
  // Starts at the centre of the 60 by 20 text and moves 25 pixels up. The end point lies 15 pixels
  // above the widget, so the drag has to carry on after the pointer has left it.
  input.Drag({at.x + 30, at.y + 10}, {at.x + 30, at.y - 15}, 5);
  EXPECT_NEAR(inputs[0].GetValue(), 10.0, 1e-9) << "25 pixels of a 50-pixel range: half the range up";
  ASSERT_NE(Param("watch"), nullptr);
  // The input itself reaches 10, but the link carries the position within the range, which is 1 at
  // the top.
  EXPECT_NEAR(Param("watch")->GetValue(), 1.0, 1e-9) << "the published position follows: the top of the range";
}

TEST_F(TextElementsTest, TooltipsTakeTheirSettingsWhenTheirWindowsAreMade)
{
  // Each tooltip sits in its own box, and the four boxes cover a fully configured plain tip, a
  // string tip, a balloon and a parameter tip. The string tip asks for a balloon too, so the check
  // can show that the request has no effect.
  ASSERT_TRUE(Build("<MODEL><STRING id='tip' default='From the model'/></MODEL><ROW>"
                    "<TEST_BOX width='30' height='30'><TOOLTIP text='Plain' delay_ms='250' show_time_ms='4000' "
                    "background_color='#112233' text_color='#445566' show_on_click='true' font_size='20'/>"
                    "</TEST_BOX>"
                    "<TEST_BOX width='30' height='30'><TOOLTIP string_id='tip' tip_style='balloon'/></TEST_BOX>"
                    "<TEST_BOX width='30' height='30'><TOOLTIP text='Balloon' tip_style='balloon'/></TEST_BOX>"
                    "<TEST_BOX width='30' height='30'><PARAM_TOOLTIP param_id='dsp.input2' value_format='.1' "
                    "tip_style='balloon'/></TEST_BOX></ROW>"));
  std::vector<GUI::Widgets::CTooltip*> tips = Tooltips<GUI::Widgets::CTooltip>();
  std::vector<CGUISysStringTooltip*> stringTips = Tooltips<CGUISysStringTooltip>();
  std::vector<CGUISysParamTooltip*> paramTips = Tooltips<CGUISysParamTooltip>();
  // Exactly two here also shows that the string and parameter tips are not CTooltip objects, since
  // the cast in Tooltips would have counted derived classes. Tips come in build order, so index 0
  // is 'Plain' and index 1 is 'Balloon'.
  ASSERT_EQ(tips.size(), 2u);
  ASSERT_EQ(stringTips.size(), 1u);
  ASSERT_EQ(paramTips.size(), 1u);
  GUI::Widgets::CTooltip& plain = *tips[0];
  // The messages below need a real window, so the test stops here if there is none.
  ASSERT_NE(plain.GetHandle(), nullptr) << "made over its widget when the skin was built";
  EXPECT_EQ(SendMessageA(plain.GetHandle(), TTM_GETDELAYTIME, TTDT_INITIAL, 0), 250);
  EXPECT_EQ(SendMessageA(plain.GetHandle(), TTM_GETDELAYTIME, TTDT_RESHOW, 0), 250);
  EXPECT_EQ(SendMessageA(plain.GetHandle(), TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 4000);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(plain.GetHandle(), TTM_GETTIPBKCOLOR, 0, 0)), RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(plain.GetHandle(), TTM_GETTIPTEXTCOLOR, 0, 0)), RGB(0x44, 0x55, 0x66));
  EXPECT_TRUE(plain.GetShowOnClick());
  EXPECT_STREQ(plain.GetText(), "Plain");
  EXPECT_EQ(plain.GetStyle(), GUI::Widgets::CTooltipBase::kPlain);
  EXPECT_EQ(tips[1]->GetStyle(), GUI::Widgets::CTooltipBase::kBalloon);
  EXPECT_EQ(stringTips[0]->GetStyle(), GUI::Widgets::CTooltipBase::kPlain) << "a string tooltip is never a balloon";
  EXPECT_STREQ(stringTips[0]->GetStringViewer().GetValue(), "From the model");
  EXPECT_EQ(paramTips[0]->GetStyle(), GUI::Widgets::CTooltipBase::kBalloon);
  EXPECT_STREQ(paramTips[0]->GetTextViewer().GetFormatter().GetNumberFormat(), "%.1f");

  // Without delays the system's; the default font is shared, the font attributes change a copy.
  GUI::Widgets::CTooltip& balloon = *tips[1];
  EXPECT_FALSE(balloon.GetShowOnClick());
  // A tooltip made with no settings supplies the expected delay, because the system's default can
  // differ from one machine to the next and a fixed number would not hold.
  GUI::Widgets::CTooltip fresh;
  ASSERT_TRUE(fresh.Create(*window->GetSkinData().GetWidgets().front()));
  EXPECT_EQ(SendMessageA(balloon.GetHandle(), TTM_GETDELAYTIME, TTDT_INITIAL, 0),
            SendMessageA(fresh.GetHandle(), TTM_GETDELAYTIME, TTDT_INITIAL, 0));
  EXPECT_EQ(plain.GetFont().GetHeight(), 20);
  // This tip has no font attributes, so it keeps the height of the handler's default tooltip font,
  // while font_size gave the first one 20.
  EXPECT_EQ(balloon.GetFont().GetHeight(), window->GetFactory().GetHandler().GetDefaultTooltipFont().GetHeight());
}

}  // namespace
}  // namespace SkinUITesting
