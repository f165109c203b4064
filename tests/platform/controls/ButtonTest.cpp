/*
 * Drives button controls by mouse, keyboard and message, then checks what the parent was told, the
 * check state and the painted pixels. A test creates its button inside a Parent, which records the
 * notifications, sends input through the Platform calls and runs Pump so that the waiting messages
 * are handled before results are compared. Parent::Clear separates set-up from the part being
 * measured. The painting tests call UpdateWindow before reading pixels, because a button that has
 * not yet repainted would still show its earlier state.
 */
#include "ControlsTestSupport.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

namespace {

struct ClickCase
{
  const char* name;
  DWORD style;
  int checkBefore;
  int checkAfter;  // after one click
};

// BS_CHECKBOX and BS_AUTOCHECKBOX differ in who changes the check: both report the click, but the
// plain one stays at checkBefore until the parent sets it.
const ClickCase kClickCases[] = {
    {"push button keeps no check", BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
    {"auto check box checks", BS_AUTOCHECKBOX, BST_UNCHECKED, BST_CHECKED},
    {"auto check box unchecks", BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
    {"plain check box leaves it to the parent", BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
    {"auto three-state goes to indeterminate", BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE},
    {"auto radio button checks itself", BS_AUTORADIOBUTTON, BST_UNCHECKED, BST_CHECKED},
    {"auto radio button stays checked", BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
};

enum class Gesture
{
  Mouse,
  Space,
  Message
};

// Parent records the sender and the code but not the control's identifier, so this window
// procedure keeps the identifier. It is static because a window procedure is called without an
// object.
struct IdWatch
{
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
  {
    if (m == WM_COMMAND)
      lastId = LOWORD(wp);
    // Everything goes on to the default procedure, WM_NCCREATE included; without its answer the
    // window could not be created.
    return DefWindowProcA(w, m, wp, lp);
  }
  static int lastId;
};
// LOWORD gives 0 to 65535, so -1 can only mean that no command has arrived.
int IdWatch::lastId = -1;

}  // namespace

TEST(ButtonControl, EveryWayOfClickingNotifiesOnceAndAppliesTheStyle)
{
  // Three gestures over seven rows make 21 runs, each with a fresh Parent so that no state carries
  // over.
  for (Gesture gesture : {Gesture::Mouse, Gesture::Space, Gesture::Message}) {
    for (const ClickCase& c : kClickCases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(static_cast<int>(gesture));
      Parent parent;
      HWND button = parent.MakeControl(WC_BUTTONA, c.style, 10, 10, 80, 24, "Go");
      SendMessageA(button, BM_SETCHECK, static_cast<WPARAM>(c.checkBefore), 0);
      // Drops whatever creation and BM_SETCHECK caused, so that the comparison sees the click
      // alone.
      parent.Clear();
      POINT at = CentreOf(button);
      switch (gesture) {
      case Gesture::Mouse: PlatformMouseClick(PlatformLeftButton, at.x, at.y); break;
      case Gesture::Space:
        // Key presses go to the window with the focus, so it has to be set first. It comes after
        // Clear, so a focus notification would fail the exact comparison too.
        SetFocus(button);
        PlatformKeyPress(VK_SPACE);
        break;
      case Gesture::Message: SendMessageA(button, BM_CLICK, 0, 0); break;
      }
      Pump();
      // Comparing the whole list catches a missing, a repeated and an unexpected code alike.
      EXPECT_EQ(parent.Codes(button, WM_COMMAND), std::vector<int>{BN_CLICKED});
      bool const pushButton = c.style == BS_PUSHBUTTON;
      EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), pushButton ? BST_UNCHECKED : c.checkAfter);
    }
  }
}

TEST(ButtonControl, ReleasingOutsideDoesNotClickAndTheCommandCarriesTheIdentifier)
{
  Parent parent;
  HWND button = parent.MakeControl(WC_BUTTONA, BS_AUTOCHECKBOX, 10, 10, 80, 24, "Box", 42);
  POINT at = CentreOf(button);
  // Press and release are sent apart here, so that the pushed state can be seen between them.
  PlatformMouseButton(PlatformLeftButton, true, at.x, at.y);
  Pump();
  EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // The button covers 10 to 90 across and 10 to 34 down in the parent, so this point is well
  // outside it. The button hears of the release there only because it captures the mouse while
  // pressed.
  PlatformMouseMove(250, 150);
  PlatformMouseButton(PlatformLeftButton, false, 250, 150);
  Pump();
  EXPECT_TRUE(parent.Codes(button, WM_COMMAND).empty());
  EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);

  // The identifier given at creation comes back in LOWORD(wParam).
  IdWatch::lastId = -1;
  WNDCLASSA info{};
  info.lpfnWndProc = &IdWatch::Proc;
  info.lpszClassName = "ButtonIdWatch";
  RegisterClassA(&info);
  HWND watcher = CreateWindowExA(0, "ButtonIdWatch", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  // For a child window the menu parameter carries the identifier; the cast through INT_PTR first
  // widens it to the size of a pointer.
  HWND inside = CreateWindowExA(0, WC_BUTTONA, "x", WS_CHILD, 0, 0, 20, 20, watcher,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(42)), nullptr, nullptr);
  // SendMessageA returns once the click has been handled, so lastId can be read without Pump, and
  // the watcher need not be visible.
  SendMessageA(inside, BM_CLICK, 0, 0);
  EXPECT_EQ(IdWatch::lastId, 42);
  // Destroying the watcher destroys its child as well. This must come first, since a class cannot
  // be unregistered while a window of it exists.
  DestroyWindow(watcher);
  UnregisterClassA("ButtonIdWatch", nullptr);
}

TEST(ButtonControl, CheckValuesOutsideTheStyleAreRefusedAndDisabledButtonsDoNotClick)
{
  Parent parent;
  HWND box = parent.MakeControl(WC_BUTTONA, BS_AUTOCHECKBOX, 10, 10, 80, 24, "Box");
  // A two-state box has no indeterminate state and takes the request as checked.
  SendMessageA(box, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  HWND push = parent.MakeControl(WC_BUTTONA, BS_PUSHBUTTON, 10, 40, 80, 24, "Push");
  SendMessageA(push, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessageA(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EnableWindow(push, FALSE);
  parent.Clear();
  SendMessageA(push, BM_CLICK, 0, 0);
  Pump();
  EXPECT_TRUE(parent.Codes(push, WM_COMMAND).empty());
}

TEST(ButtonControl, DoubleClickNotifiesForRadioButtonsAndPaintingAsksForColours)
{
  Parent parent;
  HWND radio = parent.MakeControl(WC_BUTTONA, BS_AUTORADIOBUTTON, 10, 10, 80, 24, "One");
  POINT at = CentreOf(radio);
  // Two clicks at one point with no pause between them count as a double click.
  PlatformMouseClick(PlatformLeftButton, at.x, at.y);
  PlatformMouseClick(PlatformLeftButton, at.x, at.y);
  Pump();
  // Counted by code, because the same clicks also send BN_CLICKED.
  EXPECT_EQ(parent.Count(radio, WM_COMMAND, BN_DOUBLECLICKED), 1);

  // As a COLORREF this is 0x0000FF, with red in the lowest byte. Window pixels have red in the
  // third byte, hence the 0xFF0000 expected below.
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  parent.colourAnswer = red;
  parent.Clear();
  // The caption is empty because the pixel read is the centre of the 60 x 30 face, where text
  // would be drawn.
  HWND push = parent.MakeControl(WC_BUTTONA, BS_PUSHBUTTON, 100, 100, 60, 30, "");
  UpdateWindow(push);
  EXPECT_GE(parent.Count(push, WM_CTLCOLORBTN, 0), 1);
  // Inside the frame the face has the parent's colour.
  EXPECT_EQ(PlatformGetWindowPixel(push, 30, 15) & 0xFFFFFF, 0xFF0000u);
  DestroyWindow(push);
  DeleteObject(red);
}

// A ticked check box shows a check mark, low on the left and high on the right, with the box's
// background round it; an indeterminate one and a checked radio button show a filled square.
TEST(ButtonControl, ATickedCheckBoxShowsACheckMark)
{
  Parent parent;
  // Swaps red and blue to match the layout of a window pixel: COLORREF 0x112233 becomes 0x332211.
  const auto colour = [](int index) {
    const COLORREF c = GetSysColor(index);
    return static_cast<DWORD>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  // The 13-pixel box of a 24-pixel-high button starts 5 pixels down.
  const int top = (24 - 13) / 2;
  // Takes coordinates within the box: (3, 6) reads the button's pixel (3, 11). The mask drops the
  // top byte, which is not part of the colour.
  const auto inBox = [&](HWND button, int x, int y) { return PlatformGetWindowPixel(button, x, top + y) & 0xFFFFFF; };
  const struct
  {
    const char* what;
    DWORD style;
    int check;
    bool mark;  // a check mark; else a filled square
  } cases[] = {
      {"a ticked check box", BS_AUTOCHECKBOX, BST_CHECKED, true},
      {"an indeterminate box", BS_AUTO3STATE, BST_INDETERMINATE, false},
      {"a checked radio button", BS_AUTORADIOBUTTON, BST_CHECKED, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND button = parent.MakeControl(WC_BUTTONA, c.style, 10, 10, 80, 24, "Use");
    SendMessageA(button, BM_SETCHECK, static_cast<WPARAM>(c.check), 0);
    UpdateWindow(button);
    // The indeterminate square is drawn in the grey text colour, the other marks in the window
    // text colour.
    const DWORD ink = c.check == BST_CHECKED ? colour(COLOR_WINDOWTEXT) : colour(COLOR_GRAYTEXT);
    const DWORD paper = colour(COLOR_WINDOW);
    if (c.mark) {
      // The stroke: its left end, its low point, its right end.
      EXPECT_EQ(inBox(button, 3, 6), ink);
      EXPECT_EQ(inBox(button, 5, 8), ink);
      EXPECT_EQ(inBox(button, 9, 4), ink);
      // What a filled square would cover and a check mark leaves clear.
      EXPECT_EQ(inBox(button, 3, 3), paper);
      EXPECT_EQ(inBox(button, 9, 9), paper);
      EXPECT_EQ(inBox(button, 6, 4), paper);
    } else {
      // The first three points are the ones a check mark leaves clear, so they tell the two shapes
      // apart; (5, 8) is inked in both.
      for (const auto& [x, y] : {std::pair<int, int>{3, 3}, {9, 9}, {6, 4}, {5, 8}})
        EXPECT_EQ(inBox(button, x, y), ink) << x << ", " << y;
    }
    // The next case puts its button in the same place.
    DestroyWindow(button);
  }
}

// The button that has the keyboard shows a dotted frame: inside a push button's edge, round a
// check box's caption, inside a bare box's edge. It goes with the focus.
TEST(ButtonControl, TheFocusedButtonShowsADottedFrameThatGoesWithTheFocus)
{
  Parent parent;
  const COLORREF c = GetSysColor(COLOR_BTNTEXT);
  const DWORD ink = static_cast<DWORD>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  // Column 15 lies just right of the 13-pixel box, where the frame round the caption passes;
  // column 1 is just inside the bare box's edge.
  const struct
  {
    const char* what;
    DWORD style;
    const char* text;
    int width, height;
    int x;  // a column the frame crosses and nothing else draws in
  } cases[] = {
      {"push button", BS_PUSHBUTTON, "Use", 80, 24, 3},
      {"check box", BS_AUTOCHECKBOX, "Use", 80, 24, 15},
      {"bare check box", BS_AUTOCHECKBOX, "", 13, 13, 1},
  };
  HWND other = parent.MakeControl(WC_BUTTONA, BS_PUSHBUTTON, 200, 10, 60, 24, "Other");
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    HWND button = parent.MakeControl(WC_BUTTONA, k.style, 10, 10, k.width, k.height, k.text);
    // With the box ticked, the zero counts also prove that the check mark stays out of the chosen
    // column.
    SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
    const auto inkAt = [&](int y) { return (PlatformGetWindowPixel(button, k.x, y) & 0xFFFFFF) == ink; };
    const auto inked = [&] {
      UpdateWindow(button);
      int count = 0;
      for (int y = 0; y < k.height; ++y)
        count += inkAt(y) ? 1 : 0;
      return count;
    };
    SetFocus(other);
    Pump();
    EXPECT_EQ(inked(), 0);
    SetFocus(button);
    Pump();
    // At most seven separate dots fit in the 13 rows of the bare box, so four leaves room for
    // where the dots begin.
    EXPECT_GE(inked(), 4);
    // Dotted: no two pixels in a row.
    for (int y = 1; y < k.height; ++y)
      EXPECT_FALSE(inkAt(y) && inkAt(y - 1)) << y;
    SetFocus(other);
    Pump();
    EXPECT_EQ(inked(), 0);
    DestroyWindow(button);
  }
}
