/*
 * Checks how windows get painted by reading single pixels back from their surfaces and counting
 * the paint messages in the log. Tests create windows, let PlatformProcessMessages run the first
 * paint, then invalidate, draw, scroll or resize and look at what changed. That first pass
 * matters: until it has run, the windows are still wholly invalid and later update rectangles
 * would say nothing. Pixels are compared as 0x00RRGGBB with the top byte masked off, whereas GDI
 * colours keep red in the lowest byte.
 */
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace WindowTest;

namespace {

class PaintingTest : public ::testing::Test
{
protected:
  Classes classes;
  Log& log = TheLog();
};

const DWORD kWhite = 0x00FFFFFF;

// Fills the client area with red on WM_PAINT and hands other messages to the recording procedure.
// Its own WM_PAINT returns early and so never reaches the log; tests using it look at pixels
// instead of counts.
LRESULT CALLBACK PaintRed(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Larger than any window here on purpose: what stops the fill is the clipping of the paint
    // context, which is what the tests measure.
    RECT all{0, 0, 1000, 1000};
    FillRect(dc, &all, red);
    DeleteObject(red);
    EndPaint(window, &paint);
    return 0;
  }
  return RecordingProcedure(window, message, wParam, lParam);
}

TEST_F(PaintingTest, PaintComesWhenTheQueueIsEmptyAndBeginPaintValidates)
{
  HWND window = MakeTopLevel(0, 0, 40, 30);
  PlatformProcessMessages();
  ASSERT_EQ(log.Count(window, WM_PAINT), 1);
  EXPECT_EQ(log.Count(window, WM_ERASEBKGND), 1);
  EXPECT_EQ(PlatformGetWindowPixel(window, 5, 5) & 0x00FFFFFF, kWhite);  // the class brush erased it
  // BeginPaint emptied the update region; otherwise WM_PAINT would keep coming.
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));

  PostMessageA(window, WM_USER, 0, 0);
  RECT part{10, 10, 20, 15};
  InvalidateRect(window, &part, FALSE);
  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER);  // posted messages come before painting
  // Looking at WM_PAINT does not validate anything, so the update rectangle is still there to be
  // read below.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, WM_PAINT);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.bottom, 15);
  PlatformProcessMessages();
  EXPECT_EQ(log.Count(window, WM_PAINT), 2);
  EXPECT_EQ(log.Count(window, WM_ERASEBKGND), 1);  // invalidated without erasing
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  DestroyWindow(window);
}

TEST_F(PaintingTest, PaintContextIsClippedToTheUpdateRegionAndChildren)
{
  // The class has no background brush, so red can only come from WM_PAINT.
  WNDCLASSA red{0, PaintRed, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "PaintRed"};
  RegisterClassA(&red);
  HWND top = CreateWindowExA(0, "PaintRed", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 40, 40, nullptr, nullptr,
                             nullptr, nullptr);
  HWND child = MakeChild(top, 20, 20, 10, 10, WS_CHILD | WS_VISIBLE, "TestWindow");
  PlatformProcessMessages();
  // Red is 0x00FF0000 on the surface, although RGB(255, 0, 0) is 0x000000FF as a GDI colour.
  EXPECT_EQ(PlatformGetWindowPixel(top, 5, 5) & 0x00FFFFFF, 0x00FF0000u);
  // The child covered its rectangle: the parent's red stopped at it.
  EXPECT_EQ(PlatformGetWindowPixel(top, 25, 25) & 0x00FFFFFF, kWhite);
  // The same screen pixel as above, this time in the child's coordinates: 25 - 20 = 5.
  EXPECT_EQ(PlatformGetWindowPixel(child, 5, 5) & 0x00FFFFFF, kWhite);

  // Only the invalid part is painted again.
  HDC dc = GetDC(top);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  RECT all{0, 0, 40, 40};
  // Drawn outside of painting, this blue marks the pixels that the next WM_PAINT leaves alone.
  FillRect(dc, &all, blue);
  ReleaseDC(top, dc);
  EXPECT_EQ(PlatformGetWindowPixel(child, 5, 5) & 0x00FFFFFF, kWhite);  // WS_CLIPCHILDREN
  RECT corner{0, 0, 10, 10};
  InvalidateRect(top, &corner, FALSE);
  PlatformProcessMessages();
  EXPECT_EQ(PlatformGetWindowPixel(top, 5, 5) & 0x00FFFFFF, 0x00FF0000u);
  // PaintRed filled far more than the corner, but (15, 15) is outside the 10 x 10 update region
  // and stays blue.
  EXPECT_EQ(PlatformGetWindowPixel(top, 15, 15) & 0x00FFFFFF, 0x000000FFu);
  DeleteObject(blue);
  DestroyWindow(top);
  UnregisterClassA("PaintRed", nullptr);
}

TEST_F(PaintingTest, WindowContextsUseClientCoordinatesAndReportNoBitmap)
{
  // The one-pixel border leaves a client area of 40 x 40 that starts at (1, 1) in the window.
  HWND top = CreateWindowExA(0, "TestWindow", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 42, 42, nullptr, nullptr,
                             nullptr, nullptr);
  HWND child = MakeChild(top, 10, 10, 10, 10);
  PlatformProcessMessages();
  HDC dc = GetDC(child);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(WindowFromDC(dc), child);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
  // A window context does not give out its surface as a bitmap, unlike a memory context.
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), nullptr);
  // Starts off zero, so that reading 0 shows the call wrote the value.
  POINT origin{1, 1};
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(origin.x, 0);
  RECT box{};
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(GetClipRgn(dc, CreateRectRgn(0, 0, 0, 0)), 0);  // no caller clip on a fresh context
  SetPixel(dc, 0, 0, RGB(0, 255, 0));
  SetPixel(dc, 10, 0, RGB(0, 255, 0));  // outside the child
  HRGN clip = CreateRectRgn(0, 0, 2, 2);
  SelectClipRgn(dc, clip);
  HRGN back = CreateRectRgn(0, 0, 0, 0);
  // 1 means that a clip region is set and was copied into back; on the fresh context above the
  // result was 0.
  ASSERT_EQ(GetClipRgn(dc, back), 1);
  EXPECT_TRUE(EqualRgn(clip, back));
  ReleaseDC(child, dc);
  EXPECT_EQ(PlatformGetWindowPixel(child, 0, 0) & 0x00FFFFFF, 0x0000FF00u);
  // The child is 10 wide, so its x of 10 is the parent's 20: the pixel set out there must have
  // been clipped away.
  EXPECT_EQ(PlatformGetWindowPixel(top, 20, 10) & 0x00FFFFFF, kWhite);
  // The child's first pixel, reached through the parent: pixels are addressed from the client
  // area, so the border does not shift them.
  EXPECT_EQ(PlatformGetWindowPixel(top, 10, 10) & 0x00FFFFFF, 0x0000FF00u);
  DeleteObject(clip);
  DeleteObject(back);
  DestroyWindow(top);
}

TEST_F(PaintingTest, InvalidationReachesChildrenUnlessTheParentClipsThem)
{
  struct Case
  {
    const char* what;
    DWORD parentStyle;
    UINT flags;
    bool childInvalid;
  };
  const Case cases[] = {
      {"plain parent", WS_POPUP | WS_VISIBLE, RDW_INVALIDATE, true},
      {"clipping parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RDW_INVALIDATE, false},
      {"clipping parent, all children", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN,
       true},
      {"plain parent, no children", WS_POPUP | WS_VISIBLE, RDW_INVALIDATE | RDW_NOCHILDREN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND top = MakeTopLevel(0, 0, 50, 50, c.parentStyle);
    HWND child = MakeChild(top, 10, 10, 10, 10);
    // Paints everything first, so any update rectangle found below comes from RedrawWindow.
    PlatformProcessMessages();
    RECT over{0, 0, 15, 15};
    RedrawWindow(top, &over, nullptr, c.flags);
    RECT update{};
    // GetUpdateRect returns FALSE when nothing is invalid, and this tells whether the child was
    // reached.
    EXPECT_EQ(GetUpdateRect(child, &update, FALSE) != FALSE, c.childInvalid);
    if (c.childInvalid) {
      // The area ends at 15 and the child starts at 10, which leaves 5 pixels.
      EXPECT_EQ(update.right, 5);  // the overlap, in the child's coordinates
      EXPECT_EQ(update.bottom, 5);
    }
    DestroyWindow(top);
  }
}

TEST_F(PaintingTest, UpdateWindowPaintsAtOnceAndHiddenWindowsWait)
{
  HWND top = MakeTopLevel(0, 0, 20, 20, WS_POPUP);
  InvalidateRect(top, nullptr, TRUE);
  MSG message{};
  // The window is invalid but hidden, so no WM_PAINT is generated for it.
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  ShowWindow(top, SW_SHOWNA);
  // Cleared after showing, so the count below covers UpdateWindow alone.
  log.entries.clear();
  UpdateWindow(top);
  // UpdateWindow sends WM_PAINT directly; no message loop has run in between.
  EXPECT_EQ(log.Count(top, WM_PAINT), 1);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  DestroyWindow(top);
}

TEST_F(PaintingTest, PrintDrawsTheWindowAndItsChildrenIntoAnyContext)
{
  WNDCLASSA red{0, PaintRed, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "PaintRed"};
  RegisterClassA(&red);
  HWND top = MakeTopLevel(0, 0, 20, 20);
  HWND child = MakeChild(top, 5, 5, 5, 5);
  PlatformProcessMessages();
  HDC memory = CreateCompatibleDC(nullptr);
  // Made to match the screen: a new memory context holds a monochrome bitmap, and one made to
  // match that would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(GetDC(nullptr), 20, 20);
  SelectObject(memory, bitmap);
  log.entries.clear();
  SendMessageA(top, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
  // The default WM_PRINT handling asks the window itself for its client area with WM_PRINTCLIENT
  // and passes WM_PRINT on to the children.
  EXPECT_EQ(log.Count(top, WM_PRINTCLIENT), 1);
  EXPECT_EQ(log.Count(child, WM_PRINT), 1);
  EXPECT_EQ(log.Count(child, WM_ERASEBKGND), 1);
  // (6, 6) lies in the child, which starts at (5, 5), so its erased background has to arrive at
  // the right offset.
  EXPECT_EQ(GetPixel(memory, 6, 6), RGB(255, 255, 255));
  log.entries.clear();
  ShowWindow(child, SW_HIDE);
  SendMessageA(top, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_CHILDREN);
  EXPECT_EQ(log.Count(child, WM_PRINT), 0);
  // The bitmap is still selected into the context, so the context has to go before the bitmap can
  // be deleted.
  DeleteDC(memory);
  DeleteObject(bitmap);
  DestroyWindow(top);
  UnregisterClassA("PaintRed", nullptr);
}

TEST_F(PaintingTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip)
{
  HWND top = MakeTopLevel(0, 0, 20, 20, WS_POPUP | WS_VISIBLE, "TestPlain");
  HWND child = MakeChild(top, 2, 2, 3, 3, WS_CHILD | WS_VISIBLE, "TestPlain");
  PlatformProcessMessages();
  HDC dc = GetDC(top);
  SetPixel(dc, 10, 0, RGB(1, 2, 3));
  ReleaseDC(top, dc);
  // Without rectangles the whole client area moves, child windows included.
  ASSERT_TRUE(ScrollWindow(top, 0, 5, nullptr, nullptr));
  EXPECT_EQ(PlatformGetWindowPixel(top, 10, 5) & 0x00FFFFFF, 0x00010203u);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
  EXPECT_EQ(update.top, 0);
  // Scrolling down by 5 uncovers the rows 0 to 4 over the full width, and only those become
  // invalid.
  EXPECT_EQ(update.bottom, 5);
  EXPECT_EQ(update.right, 20);
  RECT moved{};
  GetWindowRect(child, &moved);
  // The child moved along from 2 to 7. The parent sits at the screen's origin, so screen and
  // client coordinates agree.
  EXPECT_EQ(moved.top, 7);
  DestroyWindow(top);
}

TEST_F(PaintingTest, ResizingKeepsPixelsAndLayeredAttributesNeedTheStyle)
{
  HWND top = MakeTopLevel(0, 0, 10, 10, WS_POPUP | WS_VISIBLE, "TestPlain");
  HDC dc = GetDC(top);
  SetPixel(dc, 3, 3, RGB(9, 9, 9));
  ReleaseDC(top, dc);
  SetWindowPos(top, nullptr, 0, 0, 30, 30, SWP_NOMOVE | SWP_NOZORDER);
  // Growing the window keeps the old contents at the top left.
  EXPECT_EQ(PlatformGetWindowPixel(top, 3, 3) & 0x00FFFFFF, 0x00090909u);
  // Refused until the window has WS_EX_LAYERED; the same call succeeds after the style is set.
  EXPECT_FALSE(SetLayeredWindowAttributes(top, 0, 128, LWA_ALPHA));
  SetWindowLongA(top, GWL_EXSTYLE, static_cast<LONG>(WS_EX_LAYERED));
  EXPECT_TRUE(SetLayeredWindowAttributes(top, 0, 128, LWA_ALPHA));
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(top, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  EXPECT_EQ(flags, LWA_ALPHA);
  DestroyWindow(top);
}

// 0x00RRGGBB of a system colour, as surfaces hold it.
DWORD Sys(int index)
{
  const COLORREF c = GetSysColor(index);
  // Swaps red and blue: RGB(1, 2, 3) is 0x00030201 as a GDI colour and becomes 0x00010203.
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

TEST_F(PaintingTest, BordersClientEdgesAndScrollBarsAreDrawnAroundTheClientArea)
{
  WNDCLASSA red{0, PaintRed, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "PaintRed"};
  RegisterClassA(&red);
  struct Probe
  {
    int x, y;    // in the parent, whose client area the child's window starts at (10, 10) of
    int colour;  // a system colour, or -1 for the child's own red
  };
  struct Case
  {
    const char* what;
    DWORD style;
    DWORD exStyle;
    SCROLLINFO vertical;  // fMask 0: none set
    std::vector<Probe> probes;
  };
  const SCROLLINFO none{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
  const SCROLLINFO atEnd{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 90, 0};
  // The child covers x 10..109 and y 10..89. In the last case the client edge takes 2 pixels all
  // round, so the vertical bar is at x 91..107 and the horizontal one at y 71..87. (101, 80) is
  // then the corner, x 12..28 the left arrow, 29..45 the thumb and 70 the bare track.
  const Case cases[] = {
      {"thin border", WS_BORDER, 0, none, {{10, 10, COLOR_WINDOWFRAME}, {109, 89, COLOR_WINDOWFRAME}, {11, 11, -1}}},
      {"sunken client edge",
       0,
       WS_EX_CLIENTEDGE,
       none,
       {{10, 10, COLOR_BTNSHADOW},
        {11, 11, COLOR_3DDKSHADOW},
        {109, 89, COLOR_BTNHIGHLIGHT},
        {108, 88, COLOR_3DLIGHT},
        {12, 12, -1},
        {107, 87, -1}}},
      // The bar's x range is 93..109; its arrows take 17 pixels at each end, a thumb without a
      // page is 17 pixels long.
      {"vertical bar, thumb at the start",
       WS_VSCROLL,
       0,
       none,
       {{95, 13, COLOR_BTNFACE},
        {101, 35, COLOR_BTNFACE},
        {101, 60, COLOR_SCROLLBAR},
        {95, 86, COLOR_BTNFACE},
        {92, 50, -1}}},
      // Range 0..99 with a page of 10 at position 90: an 8-pixel thumb at the track's end (65..72).
      {"vertical bar, thumb at the end",
       WS_VSCROLL,
       0,
       atEnd,
       {{101, 35, COLOR_SCROLLBAR}, {101, 69, COLOR_BTNFACE}, {101, 62, COLOR_SCROLLBAR}}},
      {"both bars and the corner between them",
       WS_VSCROLL | WS_HSCROLL,
       WS_EX_CLIENTEDGE,
       none,
       {{101, 80, COLOR_BTNFACE},
        {15, 80, COLOR_BTNFACE},
        {40, 80, COLOR_BTNFACE},
        {70, 80, COLOR_SCROLLBAR},
        {50, 50, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // WS_CLIPCHILDREN keeps the parent's own red from being painted over the child's frame and
    // bars.
    HWND top = CreateWindowExA(0, "PaintRed", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 130, 110, nullptr,
                               nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(c.exStyle, "PaintRed", "", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 100, 80, top,
                                 nullptr, nullptr, nullptr);
    // Set without redrawing, before the first paint, so the bar is drawn with this position from
    // the start.
    if (c.vertical.fMask != 0)
      SetScrollInfo(child, SB_VERT, &c.vertical, FALSE);
    PlatformProcessMessages();
    for (const Probe& probe : c.probes) {
      const DWORD want = probe.colour < 0 ? 0x00FF0000u : Sys(probe.colour);
      EXPECT_EQ(PlatformGetWindowPixel(top, probe.x, probe.y) & 0x00FFFFFF, want) << probe.x << ", " << probe.y;
    }
    // A new position moves the thumb at once when redrawn.
    if (c.vertical.fMask != 0) {
      // Only the position is given, so the range and the page stay as they were.
      const SCROLLINFO start{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
      SetScrollInfo(child, SB_VERT, &start, TRUE);
      // At position 0 the 8-pixel thumb follows the upper arrow, at y 27..34. Its old place around
      // 69 must be track again, without any messages processed in between.
      EXPECT_EQ(PlatformGetWindowPixel(top, 101, 30) & 0x00FFFFFF, Sys(COLOR_BTNFACE));
      EXPECT_EQ(PlatformGetWindowPixel(top, 101, 69) & 0x00FFFFFF, Sys(COLOR_SCROLLBAR));
    }
    DestroyWindow(top);
  }
  UnregisterClassA("PaintRed", nullptr);
}

}  // namespace
