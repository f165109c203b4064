/*
 * Checks how cloned cursor objects share one handle, how giving that handle up differs from
 * replacing it, and what the lookups by index return. The first two tests work on invented handle
 * values, while the later ones ask the platform layer for loaded cursors. The open hand has its
 * own test because it is built in: its size, hotspot and pixels are compared with fixed values,
 * and the temporary folder must end up empty.
 */
#include "Orchid/GUI/Cursor.h"

#include "win32/Cursors.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

using namespace Orchid::GUI;

namespace {

// No cursor stands behind such a value; the tests only compare it for identity.
HCURSOR Fake(std::uintptr_t value) { return reinterpret_cast<HCURSOR>(value); }

}  // namespace

TEST(Cursor, ClonesShareTheHandle)
{
  std::unique_ptr<CCursor> first(new CCursor(Fake(0x40)));
  std::unique_ptr<ICursor> clone(first->Clone());
  std::unique_ptr<ICursor> constClone(static_cast<CCursor const&>(*first).Clone());
  // Destroying the original before reading the clones shows that the handle outlives the object
  // that first held it.
  first.reset();
  EXPECT_EQ(Fake(0x40), clone->GetHandle());
  EXPECT_EQ(Fake(0x40), static_cast<ICursor const&>(*constClone).GetHandle());

  // An object without a handle can still be cloned and released, and each call then yields null.
  CCursor empty;
  EXPECT_EQ(nullptr, empty.GetHandle());
  std::unique_ptr<ICursor> emptyClone(empty.Clone());
  EXPECT_EQ(nullptr, emptyClone->GetHandle());
  EXPECT_EQ(nullptr, empty.ReleaseHandle());
}

TEST(Cursor, ReleaseAndReplaceTheHandle)
{
  CCursor cursor(Fake(0x40));
  std::unique_ptr<ICursor> sharer(cursor.Clone());
  EXPECT_EQ(Fake(0x40), cursor.ReleaseHandle());
  EXPECT_EQ(nullptr, cursor.GetHandle());
  // The holder gave its handle up for every sharer.
  EXPECT_EQ(nullptr, sharer->GetHandle());

  CCursor replaced(Fake(0x80));
  std::unique_ptr<ICursor> old(replaced.Clone());
  // Replacing detaches only this object: it moves on to 0xC0 while its clone keeps 0x80.
  // ReleaseHandle above emptied the sharer as well.
  replaced.SetHandle(Fake(0xC0));
  EXPECT_EQ(Fake(0xC0), replaced.GetHandle());
  EXPECT_EQ(Fake(0x80), old->GetHandle());
}

TEST(Cursor, SystemCursorTable)
{
  struct Case
  {
    int index;
    char const* name;
    LPCSTR id;
  } const cases[] = {
      {0, "normal", IDC_ARROW},
      {1, "hand", IDC_HAND},
      {2, "cross", IDC_CROSS},
      {3, "wait", IDC_WAIT},
      {4, "up", IDC_UPARROW},
      {5, "size", IDC_SIZEALL},
      {6, "size_h", IDC_SIZEWE},
      {7, "size_v", IDC_SIZENS},
      {8, "size_up_left", IDC_SIZENWSE},
      {9, "size_up_right", IDC_SIZENESW},
      {10, "no", IDC_NO},
      {11, "working", IDC_APPSTARTING},
      {12, "Ibeam", IDC_IBEAM},
  };
  for (Case const& c : cases) {
    EXPECT_STREQ(c.name, GetSystemCursorName(c.index));
    HCURSOR const handle = GetSystemCursorHandle(c.index);
    EXPECT_NE(nullptr, handle) << c.name;
    // Loading a predefined cursor with a null instance yields the shared system handle, so the
    // same id gives an equal handle and no copy has to be compared.
    EXPECT_EQ(LoadCursorA(nullptr, c.id), handle) << c.name;
  }
  // Index 13 has no IDC_ id to load for comparison, so only its name is checked here.
  EXPECT_STREQ("open_hand", GetSystemCursorName(13));
  // -1 and 14 lie directly outside the valid range 0 to 13.
  for (int outside : {-1, 14, 1000}) {
    EXPECT_EQ(nullptr, GetSystemCursorHandle(outside));
    EXPECT_EQ(nullptr, GetSystemCursorName(outside));
  }
}

TEST(Cursor, BuiltInOpenHandLoadsOnceThroughATemporaryFile)
{
  testing_support::TempFolder folder;
  // Set before the request below, so that a temporary file left behind would show up in this
  // folder.
  testing_support::ScopedEnvironment tmp("TMPDIR", folder.Path().c_str());
  HCURSOR const hand = GetSystemCursorHandle(kCursorOpenHand);
  ASSERT_NE(nullptr, hand);
  EXPECT_EQ(hand, GetSystemCursorHandle(kCursorOpenHand));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

  PLATFORMCURSORINFO info{};
  ASSERT_TRUE(PlatformGetCursorInfo(hand, &info));
  EXPECT_EQ(32, info.width);
  EXPECT_EQ(32, info.height);
  EXPECT_EQ(15, info.xHotspot);
  EXPECT_EQ(15, info.yHotspot);
  // White palm under the hotspot, nothing in the corners.
  EXPECT_EQ(0xFFFFFFFFu, PlatformGetCursorPixel(hand, 15, 15));
  EXPECT_EQ(0u, PlatformGetCursorPixel(hand, 0, 0));
  // In a 32 by 32 image the coordinates end at 31, which makes this the opposite corner.
  EXPECT_EQ(0u, PlatformGetCursorPixel(hand, 31, 31));
}
