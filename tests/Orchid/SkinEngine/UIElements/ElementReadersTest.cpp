// The attribute readers the element handlers share, on an element handler of their own: fonts
// and text colours, cursors, pen and draw styles, and the layout options of a cell.
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/GUI/Cursor.h"
#include "Orchid/GUI/ResourcesManager.h"
#include "Orchid/Graphics/FontDescription.h"
#include "Orchid/Layout/LayoutOptions.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/Window/GUISkinData.h"

#include <gtest/gtest.h>

#include <string>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;

// "name='value' ..." as an attribute set.
Containers::CNamedAttributes Parse(char const* text)
{
  Containers::CNamedAttributes attributes;
  std::string rest(text);
  // Each pass takes one pair off the front: "font_height='9' font_width='200%'" gives font_height
  // with 9 and leaves " font_width='200%'", whose leading blank the next pass skips. A name must
  // stand directly before its equals sign and each value must be closed by a single quote, because
  // the closing quote is what moves the loop on. Text with no equals sign gives an empty set.
  while (rest.find('=') != std::string::npos) {
    const std::size_t equal = rest.find('=');
    const std::size_t start = rest.find_first_not_of(' ');
    const std::string name = rest.substr(start, equal - start);
    const std::size_t open = rest.find('\'', equal);
    const std::size_t close = rest.find('\'', open + 1);
    attributes.SetAttribute(name.c_str(), rest.substr(open + 1, close - open - 1).c_str());
    rest = rest.substr(close + 1);
  }
  return attributes;
}

// The readers run against a handler on skin data that has no window behind it. The data, the
// parser and the handler all get the same log, so whatever a reader reports through them ends up
// in one place.
class ReadersTest : public ::testing::Test
{
protected:
  ReadersTest()
      : data(nullptr, nullptr, &log, nullptr), parser(log),
        handler(data, parser, &log, GUI::CResourcesManager::Instance())
  {
  }
  // Joins the texts of one kind in the order they were logged, each closed by a newline. Comparing
  // the result with an exact string therefore also catches a message too many or one logged twice,
  // and an empty result means none of that kind.
  std::string Messages(int kind)
  {
    std::string all;
    for (int i = 0; i < log.GetEntryCount(); ++i)
      if (log.GetEntry(i).kind == kind)
        all += log.GetEntry(i).text.CStr() + std::string("\n");
    return all;
  }

  // The log is declared first because the other members take its address or a reference to it:
  // members are built in this order and destroyed in the reverse one, so it outlives them. The
  // handler comes last for the same reason, as it refers to both the data and the parser.
  CoreUtilities::CMemMessageLog log;
  CGUISkinData data;
  CSkinParser parser;
  CSkinUIElementsHandler handler;
};

// The table pins how font_size differs from font_height. A plain or signed size sets the height
// and zeroes the width: '+2' gives 12 + 2 = 14 by 0. A percentage scales both, so '150%' gives 18
// by 9. With a sign the percent mark counts for nothing: '+10%' is 12 + 10 = 22. A result below
// zero stops at 0, as 12 - 20 does. font_height and font_width each leave the other alone, and
// unknown words leave the inherited value.
TEST_F(ReadersTest, FontAttributesChangeTheInheritedFont)
{
  struct Row
  {
    char const* attributes;
    int height, width, weight;
    bool underline, italic;
    int quality;
  };
  // Inherited: 12 x 6, weight 400, plain, quality 0.
  Row const rows[] = {
      {"", 12, 6, 400, false, false, 0},
      {"font_size='20'", 20, 0, 400, false, false, 0},
      {"font_size='+2'", 14, 0, 400, false, false, 0},
      {"font_size='-20'", 0, 0, 400, false, false, 0},
      {"font_size='150%'", 18, 9, 400, false, false, 0},
      {"font_size='+10%'", 22, 0, 400, false, false, 0},
      {"font_size='big'", 12, 6, 400, false, false, 0},
      {"font_height='50%'", 6, 6, 400, false, false, 0},
      {"font_height='+3'", 15, 6, 400, false, false, 0},
      {"font_height='9' font_width='200%'", 9, 12, 400, false, false, 0},
      {"font_width='-2'", 12, 4, 400, false, false, 0},
      {"font_weight='bold'", 12, 6, 700, false, false, 0},
      {"font_weight='Bold'", 12, 6, 400, false, false, 0},
      {"text_decoration='underline' font_style='italic'", 12, 6, 400, true, true, 0},
      {"font_quality='cleartype'", 12, 6, 400, false, false, 2},
      {"font_quality='anti_alias'", 12, 6, 400, false, false, 1},
      {"font_quality='no_anti_alias'", 12, 6, 400, false, false, 3},
      {"font_quality='best'", 12, 6, 400, false, false, 0},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.attributes);
    // A new font for each row, so that a change made by one row is not inherited by the next.
    Graphics::CFontDescription font;
    font.SetHeight(12);
    font.SetWidth(6);
    font.SetWeight(400);
    font.SetQuality(0);
    ReadFontAttributes(font, Parse(row.attributes));
    EXPECT_EQ(font.GetHeight(), row.height);
    EXPECT_EQ(font.GetWidth(), row.width);
    EXPECT_EQ(font.GetWeight(), row.weight);
    EXPECT_EQ(font.GetUnderline(), row.underline);
    EXPECT_EQ(font.GetItalic(), row.italic);
    EXPECT_EQ(font.GetQuality(), row.quality);
  }

  // "normal" and "none" take back what an enclosing element set.
  Graphics::CFontDescription font;
  // The font starts with the opposite of what is read, so each expectation below fails if its
  // attribute is ignored.
  font.SetWeight(700);
  font.SetItalic(true);
  font.SetUnderline(true);
  ReadFontAttributes(font, Parse("font_weight='normal' font_style='normal' text_decoration='none'"));
  EXPECT_EQ(font.GetWeight(), 400);
  EXPECT_FALSE(font.GetItalic());
  EXPECT_FALSE(font.GetUnderline());
}

// '#FF8000' has red FF, green 80 and blue 00; COLORREF keeps red in the lowest byte, which makes
// 0x000080FF. Without the hash the inherited colour stays. The black row shows that 0 counts as a
// colour that was given, not as a missing one.
TEST_F(ReadersTest, TextColoursAreReadAfterTheirHashAndStoredRedFirst)
{
  struct Row
  {
    char const* attributes;
    COLORREF colour;
  };
  Row const rows[] = {
      {"text_color='#FF8000'", 0x000080FFu},
      {"text_color='FF8000'", 0x00123456u},
      {"text_color='#000000'", 0x0u},
      {"", 0x00123456u},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.attributes);
    // Clears what the previous row pushed, so that 0x00123456 is the inherited colour for each
    // row.
    handler.ResetPendingState();
    handler.PushTextColour(0x00123456u);
    PushElementFontAndColor(Parse(row.attributes), handler);
    EXPECT_EQ(handler.GetCurrentTextColour(), row.colour);
  }
  handler.ResetPendingState();
}

// The cursor name is what follows "system::", even when other text stands before it. An unknown or
// empty name gives no cursor and one warning; an empty or absent attribute gives no cursor and
// stays silent.
TEST_F(ReadersTest, SystemCursorsByNameAndTheWarningsForTheRest)
{
  struct Row
  {
    char const* attributes;
    int system;  // the system cursor expected, -1: none
    char const* warning;
  };
  Row const rows[] = {
      {"cursor='system::open_hand'", 13, ""},
      {"cursor='system::normal'", 0, ""},
      {"cursor='system::size_up_right'", 9, ""},
      {"cursor='my system::Ibeam'", 12, ""},
      {"cursor='system::Hand'", -1, "'Hand': unknown system cursor. Using default cursor instead.\n"},
      {"cursor='system::'", -1, "'': unknown system cursor. Using default cursor instead.\n"},
      {"cursor=''", -1, ""},
      {"", -1, ""},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.attributes);
    // Without this the messages of earlier rows would be counted against this one.
    log.Clear();
    std::unique_ptr<GUI::CCursor> cursor = ReadCursor(handler, Parse(row.attributes));
    if (row.system < 0) {
      EXPECT_EQ(cursor, nullptr);
    } else {
      ASSERT_NE(cursor, nullptr);
      std::unique_ptr<GUI::CCursor> expected(GUI::CResourcesManager::CreateSystemCursor(row.system));
      EXPECT_EQ(cursor->GetHandle(), expected->GetHandle());
    }
    EXPECT_EQ(Messages(CSkinModelFactory::kWarning), row.warning);
    EXPECT_EQ(Messages(CSkinModelFactory::kError), "");
  }
  // The system cursors are told apart by their handles.
  std::unique_ptr<GUI::CCursor> hand(GUI::CResourcesManager::CreateSystemCursor(13));
  std::unique_ptr<GUI::CCursor> arrow(GUI::CResourcesManager::CreateSystemCursor(0));
  // If these two handles were equal, the handle comparison in the loop could pass for the wrong
  // cursor.
  EXPECT_NE(hand->GetHandle(), arrow->GetHandle());
}

// These readers need only text or attributes, so no fixture is used. Each word goes to both of
// them although it may belong to one: a word the pen reader does not know gives 0, and one the
// draw reader does not know gives 2, the same as "solid".
TEST(ElementReaders, PenAndDrawStylesByName)
{
  struct Row
  {
    char const* text;
    int pen;
    int draw;
  };
  Row const rows[] = {
      {"dash", 1, 2},   {"dot", 2, 2},       {"dash_dot", 3, 2}, {"dash_dot_dot", 4, 2}, {"Dash", 0, 2},
      {"points", 0, 0}, {"wireframe", 0, 1}, {"solid", 0, 2},    {nullptr, 0, 2},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.text ? row.text : "(absent)");
    EXPECT_EQ(ParsePenStyle(row.text), row.pen);
    Containers::CNamedAttributes attributes;
    // A null text reaches the pen reader as null, but for the draw reader it means that the
    // attribute is absent.
    if (row.text)
      attributes.SetAttribute("draw_style", row.text);
    EXPECT_EQ(ReadDrawStyle(attributes), row.draw);
  }
  EXPECT_TRUE(IsCurveGraphStyle("curve"));
  EXPECT_FALSE(IsCurveGraphStyle("Curve"));
  EXPECT_TRUE(IsBarGraphStyle("bargraph"));
  EXPECT_FALSE(IsBarGraphStyle("curve"));
}

TEST_F(ReadersTest, LayoutOptionsOfACellInItsParent)
{
  struct Row
  {
    char const* attributes;
    int hAlign, vAlign;
    int hPosition, vPosition;
    float width, height, flex;
  };
  // The defaults come from an untouched object instead of being written as numbers, so a row
  // naming h, v, w or ht says "left as it was" whatever the defaults are.
  const Layout::CLayoutOptions defaults;
  const int h = defaults.GetHAlign();
  const int v = defaults.GetVAlign();
  const float w = defaults.GetWidth();
  const float ht = defaults.GetHeight();
  // A width or height counts only as a number followed by a final percent sign, and is stored as a
  // fraction: '50%' becomes 0.5, while '50', '50%x' and '%' leave the default. Alignment words are
  // case-sensitive. Unreadable positions and flex values end up as 0, and the reader still returns
  // true for them.
  Row const rows[] = {
      {"", h, v, 0, 0, w, ht, 0.0f},
      {"h_align='left' v_align='top'", 0, 0, 0, 0, w, ht, 0.0f},
      {"h_align='right' v_align='bottom'", 2, 2, 0, 0, w, ht, 0.0f},
      {"h_align='Left' v_align='middle'", h, v, 0, 0, w, ht, 0.0f},
      {"h_position='12' v_position='-3'", h, v, 12, -3, w, ht, 0.0f},
      {"h_position='abc'", h, v, 0, 0, w, ht, 0.0f},
      {"width='50%' height='25%'", h, v, 0, 0, 0.5f, 0.25f, 0.0f},
      {"width='50' height='50%x'", h, v, 0, 0, w, ht, 0.0f},
      {"width='%' height='x%'", h, v, 0, 0, w, ht, 0.0f},
      {"flex='2.5'", h, v, 0, 0, w, ht, 2.5f},
      {"flex='lots'", h, v, 0, 0, w, ht, 0.0f},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.attributes);
    Layout::CLayoutOptions options;
    EXPECT_TRUE(ReadLayoutOptions(handler, &options, Parse(row.attributes)));
    EXPECT_EQ(options.GetHAlign(), row.hAlign);
    EXPECT_EQ(options.GetVAlign(), row.vAlign);
    EXPECT_EQ(options.GetHPosition(), row.hPosition);
    EXPECT_EQ(options.GetVPosition(), row.vPosition);
    EXPECT_FLOAT_EQ(options.GetWidth(), row.width);
    EXPECT_FLOAT_EQ(options.GetHeight(), row.height);
    EXPECT_FLOAT_EQ(options.GetFlex(), row.flex);
  }
  EXPECT_TRUE(ReadLayoutOptions(handler, nullptr, Parse("h_align='left'"))) << "no options: nothing to read";
}

}  // namespace
}  // namespace SkinUITesting
