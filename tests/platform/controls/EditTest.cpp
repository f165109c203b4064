/*
 * Drives single-line edit boxes as a user and as a program would, then checks text, selection,
 * notifications and painted pixels. Keys and characters go in through the platform's input calls
 * and reach the box that has the focus once Pump dispatches them, so tests set the focus first and
 * pump before they look. Messages sent with SendMessageA act at once. Notifications are read from
 * the Parent, which is cleared whenever earlier traffic would blur the expected list.
 */
#include "ControlsTestSupport.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

namespace {

std::string TextOf(HWND edit)
{
  char buffer[256] = {};
  GetWindowTextA(edit, buffer, sizeof buffer);
  return buffer;
}

std::pair<DWORD, DWORD> Selection(HWND edit)
{
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

// Sends the text byte by byte, so it suits ASCII; the accents test passes whole code points to
// PlatformTypeCharacter instead. The cast keeps a byte above 127 from turning negative. An empty
// string merely pumps.
void Type(const char* text)
{
  for (const char* c = text; *c; ++c)
    PlatformTypeCharacter(static_cast<unsigned char>(*c));
  Pump();
}

}  // namespace

TEST(EditControl, TypingEditsAtTheCaretAndEveryChangeNotifiesUpdateThenChange)
{
  Parent parent;
  HWND edit = parent.MakeControl(WC_EDITA, ES_AUTOHSCROLL, 10, 10, 120, 22, "ab");
  SetFocus(edit);
  // The exact list also shows that creating the box with the text "ab" sent no update or change.
  EXPECT_EQ(parent.Codes(edit, WM_COMMAND), std::vector<int>{EN_SETFOCUS});
  parent.Clear();

  Type("cd");
  EXPECT_EQ(TextOf(edit), "abcd");
  // Two characters give two pairs: the changes are reported one by one, not merged.
  EXPECT_EQ(parent.Codes(edit, WM_COMMAND), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));

  struct KeyCase
  {
    const char* name;
    std::vector<int> keys;  // pressed in order; VK_SHIFT is held for the next key
    const char* typed;
    const char* expected;
  };
  const KeyCase cases[] = {
      {"backspace removes the character before the caret", {VK_BACK}, "", "abc"},
      {"left then typing inserts before the last character", {VK_LEFT}, "X", "abcXd"},
      {"home goes to the start", {VK_HOME}, "X", "Xabcd"},
      {"delete at the start removes the first character", {VK_HOME, VK_DELETE}, "", "bcd"},
      {"shift+home selects to the start and typing replaces it", {VK_SHIFT, VK_HOME}, "Z", "Z"},
      {"shift+left selects one character and backspace removes it", {VK_SHIFT, VK_LEFT, VK_BACK}, "", "abc"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Text and caret are put back for each case, so the cases don't depend on their order.
    // Position 4 is after the "d".
    SetWindowTextA(edit, "abcd");
    SendMessageA(edit, EM_SETSEL, 4, 4);
    bool shift = false;
    for (int key : c.keys) {
      if (key == VK_SHIFT) {
        PlatformKeyDown(VK_SHIFT);
        shift = true;
        continue;
      }
      PlatformKeyPress(key);
      // The key is dispatched while Shift is still down, so the box sees the two together. In the
      // last case Shift+Left selects 3 to 4, Shift goes up, and a plain Backspace then deletes
      // that selection, leaving "abc".
      if (shift) {
        Pump();
        PlatformKeyUp(VK_SHIFT);
        shift = false;
      }
    }
    Pump();
    Type(c.typed);
    EXPECT_EQ(TextOf(edit), c.expected);
  }
}

TEST(EditControl, SetTextSelectionAndReplacement)
{
  Parent parent;
  HWND edit = parent.MakeControl(WC_EDITA, 0, 10, 10, 120, 22);
  parent.Clear();
  EXPECT_TRUE(SetWindowTextA(edit, "hello world"));
  EXPECT_EQ(parent.Codes(edit, WM_COMMAND), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(GetWindowTextLengthA(edit), 11);

  // An end of -1 stands for the end of the text, here 11.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 11}));
  // An end past the text is cut to its length: 99 becomes 11, which selects "world".
  SendMessageA(edit, EM_SETSEL, 6, 99);
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{6, 11}));
  SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("there"));
  EXPECT_EQ(TextOf(edit), "hello there");
  // The selection collapses behind the inserted text: 6 + 5 = 11.
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{11, 11}));

  // A small buffer gets as much as fits, NUL-terminated.
  char small[6];
  EXPECT_EQ(GetWindowTextA(edit, small, sizeof small), 5);
  EXPECT_STREQ(small, "hello");
}

TEST(EditControl, LimitReadOnlyNumberAndSingleLineRefuseWhatDoesNotFit)
{
  Parent parent;
  HWND edit = parent.MakeControl(WC_EDITA, 0, 10, 10, 120, 22);
  SendMessageA(edit, EM_SETLIMITTEXT, 3, 0);
  SetFocus(edit);
  parent.Clear();
  // The limit of 3 lets "abc" in; the "d" is refused and reported by a single EN_MAXTEXT.
  Type("abcd");
  EXPECT_EQ(TextOf(edit), "abc");
  EXPECT_EQ(parent.Count(edit, WM_COMMAND, EN_MAXTEXT), 1);
  // Setting text obeys the limit as well: seven characters are refused whole, not cut to three,
  // and the old text stays.
  EXPECT_FALSE(SetWindowTextA(edit, "toolong"));
  EXPECT_EQ(TextOf(edit), "abc");

  HWND readOnly = parent.MakeControl(WC_EDITA, ES_READONLY, 10, 40, 120, 22, "fixed");
  SetFocus(readOnly);
  Type("x");
  PlatformKeyPress(VK_BACK);
  Pump();
  EXPECT_EQ(TextOf(readOnly), "fixed");

  HWND number = parent.MakeControl(WC_EDITA, ES_NUMBER, 10, 70, 120, 22);
  SetFocus(number);
  Type("1a2");
  EXPECT_EQ(TextOf(number), "12");

  // Characters beyond ASCII are stored as UTF-8 and edited as one character.
  HWND accents = parent.MakeControl(WC_EDITA, 0, 130, 10, 120, 22);
  SetFocus(accents);
  PlatformTypeCharacter(0xE9);
  PlatformTypeCharacter(0x20AC);
  Pump();
  EXPECT_EQ(TextOf(accents), "\xC3\xA9\xE2\x82\xAC");
  // The euro sign takes three bytes, and one Backspace has to remove them all; taking one byte
  // would leave broken UTF-8.
  PlatformKeyPress(VK_BACK);
  Pump();
  EXPECT_EQ(TextOf(accents), "\xC3\xA9");
  // Left has to step over both bytes of the remaining letter, or Delete would leave half of it
  // behind.
  PlatformKeyPress(VK_LEFT);
  PlatformKeyPress(VK_DELETE);
  Pump();
  EXPECT_EQ(TextOf(accents), "");

  // Line breaks are dropped from a single-line box; Return types nothing.
  HWND single = parent.MakeControl(WC_EDITA, 0, 10, 100, 120, 22);
  SendMessageA(single, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("a\r\nb"));
  SetFocus(single);
  PlatformTypeCharacter(VK_RETURN);
  Pump();
  EXPECT_EQ(TextOf(single), "ab");
  EXPECT_EQ(SendMessageA(single, EM_GETLINECOUNT, 0, 0), 1);
}

TEST(EditControl, PaintingAsksTheParentForItsBrushEditableOrNot)
{
  Parent parent;
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  parent.colourAnswer = green;
  HWND edit = parent.MakeControl(WC_EDITA, 0, 10, 10, 60, 22);
  HWND readOnly = parent.MakeControl(WC_EDITA, ES_READONLY, 10, 40, 60, 22);
  // Drops the colour requests made while the boxes were created, so the counts below come from the
  // repaint forced here.
  parent.Clear();
  InvalidateRect(edit, nullptr, TRUE);
  InvalidateRect(readOnly, nullptr, TRUE);
  Pump();
  EXPECT_GE(parent.Count(edit, WM_CTLCOLOREDIT, 0), 1);
  EXPECT_EQ(parent.Count(edit, WM_CTLCOLORSTATIC, 0), 0);
  EXPECT_GE(parent.Count(readOnly, WM_CTLCOLORSTATIC, 0), 1);
  // A spot near the right edge of the empty 60-pixel box, away from the caret's place at the left.
  // The mask drops the top byte.
  EXPECT_EQ(PlatformGetWindowPixel(edit, 55, 2) & 0xFFFFFF, 0x00FF00u);
  // The boxes go before the brush, since the parent would still hand the brush out if they painted
  // again.
  DestroyWindow(edit);
  DestroyWindow(readOnly);
  DeleteObject(green);
}

TEST(EditControl, AFocusedLineShowsItsCaretAndSelectionAndKeepsTheCaretInView)
{
  Parent parent;
  HWND edit = parent.MakeControl(WC_EDITA, ES_AUTOHSCROLL, 10, 10, 80, 22, "");
  // COLORREF keeps red in the lowest byte while the window pixels have it in the third, so red and
  // blue trade places: RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000.
  const auto colour = [](int index) {
    const COLORREF c = GetSysColor(index);
    return static_cast<DWORD>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  const auto pixel = [&](int x, int y) { return PlatformGetWindowPixel(edit, x, y) & 0xFFFFFF; };
  // The caret's column: the pixels of the row just inside the top, where digits do not reach.
  const auto caretColumns = [&] {
    std::vector<int> columns;
    for (int x = 0; x < 80; ++x)
      if (pixel(x, 3) == colour(COLOR_WINDOWTEXT))
        columns.push_back(x);
    return columns;
  };
  Pump();
  EXPECT_TRUE(caretColumns().empty()) << "no caret without the focus";
  SetFocus(edit);
  Pump();
  EXPECT_EQ(caretColumns(), std::vector<int>{1}) << "at the start of an empty line";

  // Text wider than the box: the end stays in view with the caret at it, the start after Home.
  SetWindowTextA(edit, "0123456789012345678901234567890123456789");
  PlatformKeyPress(VK_END);
  Pump();
  const std::vector<int> atEnd = caretColumns();
  // Exactly one column means a caret one pixel wide, and makes atEnd[0] valid below.
  ASSERT_EQ(atEnd.size(), 1u);
  EXPECT_GT(atEnd[0], 60);
  EXPECT_LT(atEnd[0], 80);
  PlatformKeyPress(VK_HOME);
  Pump();
  EXPECT_EQ(caretColumns(), std::vector<int>{1});

  // A selection shows highlighted while the box has the focus.
  SendMessageA(edit, EM_SETSEL, 0, 4);
  InvalidateRect(edit, nullptr, TRUE);
  Pump();
  int highlighted = 0;
  // A column counts once if either row shows the highlight, so a digit's strokes covering one row
  // don't hide it.
  for (int x = 0; x < 80; ++x)
    highlighted += pixel(x, 11) == colour(COLOR_HIGHLIGHT) || pixel(x, 4) == colour(COLOR_HIGHLIGHT);
  EXPECT_GT(highlighted, 10);
  // Moving the focus to the parent has to remove both highlight and caret, though the selection
  // itself is not changed here.
  SetFocus(parent.Handle());
  Pump();
  highlighted = 0;
  for (int x = 0; x < 80; ++x)
    highlighted += pixel(x, 4) == colour(COLOR_HIGHLIGHT);
  EXPECT_EQ(highlighted, 0);
  EXPECT_TRUE(caretColumns().empty());
}

TEST(EditControl, AGreyedLineKeepsItsCaretInViewToo)
{
  Parent parent;
  // Narrow dots, then wide letters at the end: the box shows one or the other.
  const std::string text = std::string(40, '.') + "MMMMMMMM";
  HWND edit = parent.MakeControl(WC_EDITA, ES_AUTOHSCROLL, 10, 10, 80, 22, text.c_str());
  EnableWindow(edit, FALSE);
  // Counts pixels in columns 40 to 77 that differ from a background sample near the top right
  // corner. It repaints first, so the count reflects the latest EM_SETSEL.
  const auto inkInRightHalf = [&] {
    InvalidateRect(edit, nullptr, TRUE);
    Pump();
    const DWORD background = PlatformGetWindowPixel(edit, 78, 2) & 0xFFFFFF;
    int ink = 0;
    for (int y = 2; y < 20; ++y)
      for (int x = 40; x < 78; ++x)
        ink += (PlatformGetWindowPixel(edit, x, y) & 0xFFFFFF) != background;
    return ink;
  };
  SendMessageA(edit, EM_SETSEL, 0, 0);
  const int atStart = inkInRightHalf();
  // Both ends at 48 put the caret behind the last M without selecting anything.
  SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(text.size()), static_cast<LPARAM>(text.size()));
  const int atEnd = inkInRightHalf();
  // The margin keeps stray pixels from passing: with 30 at the start, the end needs more than 80.
  EXPECT_GT(atEnd, 2 * atStart + 20) << "the wide letters at the end show: " << atStart << " / " << atEnd;
  DestroyWindow(edit);
}
