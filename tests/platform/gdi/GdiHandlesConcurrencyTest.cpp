// GDI handles made, read and deleted on several threads at once.
#include "win32/Gdi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(GdiHandlesConcurrency, EachThreadReadsItsOwnObjectsAndNeverADeletedOne)
{
  constexpr int kThreads = 4;
  constexpr int kRounds = 600;  // more deletions than freed handles are held back
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &failures] {
      HDC dc = CreateCompatibleDC(nullptr);
      for (int i = 0; i < kRounds; ++i) {
        const COLORREF colour = RGB(t, i & 0xFF, i >> 8);
        HBRUSH brush = CreateSolidBrush(colour);
        LOGBRUSH log{};
        if (brush == nullptr || GetObjectA(brush, sizeof log, &log) != static_cast<int>(sizeof log) ||
            log.lbColor != colour || GetObjectType(brush) != static_cast<DWORD>(OBJ_BRUSH))
          ++failures;
        SetTextColor(dc, colour);
        if (GetTextColor(dc) != colour)
          ++failures;
        if (!DeleteObject(brush))
          ++failures;
        // The handle is dead, unless this thread stalled while the others deleted more objects
        // than are held back and one of their brushes took its address: then it is not ours.
        LOGBRUSH stale{};
        if (GetObjectA(brush, sizeof stale, &stale) != 0 && stale.lbColor == colour)
          ++failures;
      }
      DeleteDC(dc);
      if (GetTextColor(dc) != CLR_INVALID)
        ++failures;
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
