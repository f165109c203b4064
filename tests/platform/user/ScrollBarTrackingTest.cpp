#include "WindowTestSupport.h"

#include "win32/Threads.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace WindowTest;

namespace {

// Input given while the bar tracks the mouse in its own loop: one step per tick of a thread timer.
std::vector<std::function<void()>> g_steps;
std::size_t g_next = 0;

void CALLBACK NextStep(HWND, UINT, UINT_PTR, DWORD)
{
  if (g_next < g_steps.size())
    g_steps[g_next++]();
}

struct Scroll
{
  int code;
  int position;
};

class ScrollBarTrackingTest : public ::testing::Test
{
protected:
  Classes classes;
  Log& log = TheLog();
  HWND top = nullptr;
  HWND child = nullptr;

  // A child of 100 x 80 at (10, 10) with a vertical bar at x 93..109 (screen): arrows at y
  // 10..26 and 73..89, the track between them; range 0..99 with a page of 10: an 8-pixel thumb
  // that travels 38 pixels over 90 positions.
  void SetUp() override
  {
    top = MakeTopLevel(0, 0, 130, 110);
    child = MakeChild(top, 10, 10, 100, 80, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    SetPosition(0);
    PlatformProcessMessages();
    log.entries.clear();
  }
  void TearDown() override
  {
    g_steps.clear();
    g_next = 0;
    DestroyWindow(top);
  }

  void SetPosition(int position)
  {
    const SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, position, 0};
    SetScrollInfo(child, SB_VERT, &info, TRUE);
  }

  // Presses at the point, then runs the steps from inside the tracking loop.
  void Press(int x, int y, std::vector<std::function<void()>> steps)
  {
    g_steps = std::move(steps);
    g_next = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, NextStep);
    PlatformMouseButton(PlatformLeftButton, true, x, y);
    const ULONGLONG until = GetTickCount64() + 5000;
    do {
      PlatformProcessMessages();
      Sleep(1);
    } while (g_next < g_steps.size() && GetTickCount64() < until);
    KillTimer(nullptr, timer);
    PlatformProcessMessages();
  }

  std::vector<Scroll> Scrolls() const
  {
    std::vector<Scroll> seen;
    for (const Logged& e : log.entries)
      if (e.window == child && e.message == WM_VSCROLL)
        seen.push_back(Scroll{LOWORD(e.wParam), static_cast<SHORT>(HIWORD(e.wParam))});
    return seen;
  }
  std::vector<int> Codes() const
  {
    std::vector<int> codes;
    for (const Scroll& s : Scrolls())
      codes.push_back(s.code);
    return codes;
  }
};

void Release(int x, int y) { PlatformMouseButton(PlatformLeftButton, false, x, y); }

TEST_F(ScrollBarTrackingTest, AClickOnAnArrowOrTheTrackScrollsOnceAndEnds)
{
  struct Case
  {
    const char* what;
    int position;
    int x, y;
    int code;
  };
  const Case cases[] = {
      {"down arrow", 0, 101, 80, SB_LINEDOWN},
      {"up arrow", 50, 101, 15, SB_LINEUP},
      {"track after the thumb", 0, 101, 60, SB_PAGEDOWN},
      {"track before the thumb", 90, 101, 30, SB_PAGEUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetPosition(c.position);
    log.entries.clear();
    Press(c.x, c.y, {[&] { Release(c.x, c.y); }});
    EXPECT_EQ(Codes(), (std::vector<int>{c.code, SB_ENDSCROLL}));
    EXPECT_EQ(GetCapture(), nullptr);
  }
  // The press activates the window's top-level window, and nothing reaches the client area.
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(log.Count(child, WM_LBUTTONDOWN), 0);
}

TEST_F(ScrollBarTrackingTest, HoldingTheButtonOnAnArrowRepeatsUntilTheMouseLeavesIt)
{
  std::vector<std::function<void()>> steps;
  // About 0.6 s on the arrow (the first repetition comes after 0.4 s), then 0.2 s off it.
  for (int i = 0; i < 30; ++i)
    steps.push_back([] {});
  steps.push_back([] { PlatformMouseMove(60, 50); });
  std::size_t heldAt = 0;
  steps.push_back([&] { heldAt = Codes().size(); });
  for (int i = 0; i < 10; ++i)
    steps.push_back([] {});
  steps.push_back([] { Release(60, 50); });
  Press(101, 80, steps);
  const std::vector<int> codes = Codes();
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes.back(), SB_ENDSCROLL);
  for (std::size_t i = 0; i + 1 < codes.size(); ++i)
    EXPECT_EQ(codes[i], SB_LINEDOWN) << i;
  // Off the arrow nothing more repeats.
  EXPECT_EQ(codes.size(), heldAt + 1);
  EXPECT_GE(heldAt, 2u);
}

TEST_F(ScrollBarTrackingTest, TheThumbIsDraggedThroughTheTrackPosition)
{
  int trackedDuringDrag = -1;
  int positionDuringDrag = -1;
  Press(101, 30,
        {
            // Taken 3 pixels below its top (y 27), moved 19 pixels down: 19 * 90 / 38 = 45.
            [] { PlatformMouseMove(101, 49); },
            [&] {
              SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
              GetScrollInfo(child, SB_VERT, &info);
              trackedDuringDrag = info.nTrackPos;
              positionDuringDrag = info.nPos;
            },
            // Far beyond the track's end: the last position, 90.
            [] { PlatformMouseMove(101, 200); },
            [] { Release(101, 200); },
        });
  const std::vector<Scroll> scrolls = Scrolls();
  ASSERT_EQ(scrolls.size(), 5u);
  const int codes[] = {SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL};
  const int positions[] = {0, 45, 90, 90, 0};
  for (std::size_t i = 0; i < scrolls.size(); ++i) {
    EXPECT_EQ(scrolls[i].code, codes[i]) << i;
    EXPECT_EQ(scrolls[i].position, positions[i]) << i;
  }
  EXPECT_EQ(trackedDuringDrag, 45);
  // The window moves its position itself; after the drag the track position is the position.
  EXPECT_EQ(positionDuringDrag, 0);
  SCROLLINFO after{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
  GetScrollInfo(child, SB_VERT, &after);
  EXPECT_EQ(after.nTrackPos, 0);
}

TEST_F(ScrollBarTrackingTest, ABarWithNothingToScrollOrAnotherButtonDoesNothing)
{
  // The right button on the bar.
  PlatformMouseClick(PlatformRightButton, 101, 80);
  PlatformProcessMessages();
  // The whole range fits the page.
  const SCROLLINFO fits{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 100, 0, 0};
  SetScrollInfo(child, SB_VERT, &fits, TRUE);
  Press(101, 80, {[] { Release(101, 80); }});
  EXPECT_TRUE(Scrolls().empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
