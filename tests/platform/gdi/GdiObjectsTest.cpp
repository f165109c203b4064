/*
 * Checks the life of GDI objects: creation, reading back, selection, saving and deletion. Most
 * cases make an object, use it through a context and then test which calls still accept its
 * handle. A selected or saved object refuses deletion, so the order of select, restore and delete
 * is part of what is tested. The last cases check that a deleted handle stays dead, also when
 * another thread deleted it, and that a live handle is refused where another type is needed.
 */
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using GdiTest::Dib;
using GdiTest::MakeDIB;

TEST(GdiBitmaps, DibSectionsDescribeDepthStrideAndMemory)
{
  // The stride is the row's bits rounded up to a multiple of 32, in bytes: 33 pixels of 1 bit need
  // 64 bits, so 8 bytes, and 3 pixels of 24 bits need 72, rounded to 96, so 12.
  const struct
  {
    int width, height, depth, stride;
  } cases[] = {
      {3, 2, 1, 4},  {33, 1, 1, 8},  {3, 2, 8, 4},  {5, 1, 8, 8},   {3, 2, 16, 8},
      {2, 2, 16, 4}, {3, 2, 24, 12}, {1, 1, 24, 4}, {3, 2, 32, 12},
  };
  for (const auto& c : cases) {
    void* bits = nullptr;
    HBITMAP bitmap = MakeDIB(c.width, c.height, c.depth, &bits);
    ASSERT_NE(bitmap, nullptr) << c.depth;
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, c.width);
    EXPECT_EQ(info.bmHeight, c.height);
    EXPECT_EQ(info.bmBitsPixel, c.depth);
    EXPECT_EQ(info.bmWidthBytes, c.stride) << c.width << "x" << c.depth;
    // The section's memory is reported at the same address that creation returned, and it starts
    // zeroed, padding included.
    EXPECT_EQ(info.bmBits, bits);
    for (int i = 0; i < c.stride * c.height; ++i)
      ASSERT_EQ(static_cast<std::uint8_t*>(bits)[i], 0);
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

TEST(GdiBitmaps, RefusesEmptyHugeAndUnsupportedSizes)
{
  EXPECT_EQ(MakeDIB(0, 5, 32), nullptr);
  EXPECT_EQ(MakeDIB(5, 0, 32), nullptr);
  EXPECT_EQ(MakeDIB(-5, 5, 32), nullptr);
  EXPECT_EQ(MakeDIB(65536, 65536, 32), nullptr);  // 16 GiB
  // These sides multiply to nearly 2^64 bytes, more than a signed 64-bit size can hold, so the
  // check must not rely on a wrapped product.
  EXPECT_EQ(MakeDIB(0x7FFFFFFF, 0x7FFFFFFF, 32), nullptr);
  EXPECT_EQ(MakeDIB(4, 4, 4), nullptr);
  EXPECT_EQ(MakeDIB(4, 4, 7), nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

TEST(GdiBitmaps, CompatibleBitmapsAreDeviceDependent)
{
  HDC screen = GetDC(nullptr);
  HBITMAP ddb = CreateCompatibleBitmap(screen, 4, 3);
  BITMAP info{};
  ASSERT_EQ(GetObjectA(ddb, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmBitsPixel, 32);
  // A device-dependent bitmap gives no address for its pixels, unlike a DIB section.
  EXPECT_EQ(info.bmBits, nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(screen, 0, 3), nullptr);
  // A fresh memory context holds a one-bit bitmap.
  HDC memory = CreateCompatibleDC(screen);
  // The depth comes from the bitmap selected in the given context, so this one has 1 bit although
  // the memory context was made from a 32-bit screen.
  HBITMAP mono = CreateCompatibleBitmap(memory, 2, 2);
  ASSERT_EQ(GetObjectA(mono, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmBitsPixel, 1);
  DeleteObject(mono);
  DeleteDC(memory);
  DeleteObject(ddb);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(WindowFromDC(screen), nullptr);
}

TEST(GdiObjects, SelectedObjectsCannotBeDeletedAndStockObjectsStay)
{
  Dib dib(2, 2, 32);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
  HGDIOBJ previous = SelectObject(dib.dc, pen);
  EXPECT_EQ(previous, GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dib.dc, OBJ_PEN), pen);
  // Both the pen and the Dib's own bitmap are selected, so neither can be deleted yet.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(dib.bitmap));
  SelectObject(dib.dc, previous);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_FALSE(DeleteObject(pen));
  // Deleting a stock object reports success but leaves it usable, so code that deletes whatever it
  // holds need not tell stock objects apart.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(GetCurrentObject(dib.dc, OBJ_BITMAP), dib.bitmap);
}

TEST(GdiObjects, PensAndBrushesReadBack)
{
  HPEN pen = CreatePen(PS_DASHDOT, 1, RGB(10, 20, 30));
  LOGPEN log{};
  ASSERT_EQ(GetObjectA(pen, sizeof log, &log), static_cast<int>(sizeof log));
  EXPECT_EQ(log.lopnStyle, static_cast<UINT>(PS_DASHDOT));
  EXPECT_EQ(log.lopnColor, RGB(10, 20, 30));
  // A buffer too small for the structure gets nothing, while a null buffer asks for the size
  // needed.
  EXPECT_EQ(GetObjectA(pen, 2, &log), 0);
  EXPECT_EQ(GetObjectA(pen, 0, nullptr), static_cast<int>(sizeof log));
  EXPECT_EQ(CreatePen(9, 1, 0), nullptr);
  DeleteObject(pen);
  LOGBRUSH hatched{7, 0, 0};
  EXPECT_EQ(CreateBrushIndirect(&hatched), nullptr);
}

TEST(GdiObjects, SaveAndRestoreBringBackSelectionsAttributesOriginAndClip)
{
  Dib dib(8, 8, 32);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  SelectObject(dib.dc, red);
  SetTextColor(dib.dc, RGB(1, 1, 1));
  // SaveDC returns the depth of the stack after the push, counted from 1; that number later names
  // the state to return to.
  const int first = SaveDC(dib.dc);
  EXPECT_EQ(first, 1);
  SelectObject(dib.dc, blue);
  SetTextColor(dib.dc, RGB(2, 2, 2));
  SetBkMode(dib.dc, TRANSPARENT);
  OffsetViewportOrgEx(dib.dc, 3, 4, nullptr);
  IntersectClipRect(dib.dc, 0, 0, 2, 2);
  EXPECT_EQ(SaveDC(dib.dc), 2);
  // This colour is never saved, so the next restore must discard it.
  SetTextColor(dib.dc, RGB(3, 3, 3));
  // Red is still held by the first saved state.
  EXPECT_FALSE(DeleteObject(red));

  // A negative level counts back from the newest: -1 pops level 2 and brings back the colour set
  // before that save.
  EXPECT_TRUE(RestoreDC(dib.dc, -1));
  EXPECT_EQ(GetTextColor(dib.dc), RGB(2, 2, 2));
  EXPECT_TRUE(RestoreDC(dib.dc, first));
  EXPECT_EQ(GetCurrentObject(dib.dc, OBJ_PEN), red);
  EXPECT_EQ(GetTextColor(dib.dc), RGB(1, 1, 1));
  EXPECT_EQ(GetBkMode(dib.dc), OPAQUE);
  POINT origin{};
  GetViewportOrgEx(dib.dc, &origin);
  EXPECT_EQ(origin.x, 0);
  RECT box{};
  EXPECT_EQ(GetClipBox(dib.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 8);
  // Restoring level 1 also removed it, so the stack is empty and the same level cannot be used
  // twice.
  EXPECT_FALSE(RestoreDC(dib.dc, 1));
  // Blue was selected only in states that are now gone. Red is selected again after the restore
  // and has to be replaced first.
  EXPECT_TRUE(DeleteObject(blue));
  SelectObject(dib.dc, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(red));
}

TEST(GdiObjects, AttributesHaveTheirDefaults)
{
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
  EXPECT_EQ(SetStretchBltMode(dc, HALFTONE), BLACKONWHITE);
  // An unknown mode returns 0 and leaves the current one in place, as the next line confirms.
  EXPECT_EQ(SetStretchBltMode(dc, 9), 0);
  EXPECT_EQ(GetStretchBltMode(dc), HALFTONE);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(GetTextColor(dc), CLR_INVALID);
}

TEST(GdiObjects, ADeletedHandleStaysDeadWhileNewObjectsAreMade)
{
  HPEN deleted = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  ASSERT_NE(deleted, nullptr);
  ASSERT_TRUE(DeleteObject(deleted));
  std::vector<HGDIOBJ> made;
  // The new pens stay alive until the loop ends, so each takes a fresh handle. If one reused the
  // deleted handle's value, old copies of that handle would suddenly name a live pen.
  for (int i = 0; i < 64; ++i) {
    made.push_back(CreatePen(PS_SOLID, 1, RGB(4, 5, 6)));
    ASSERT_NE(made.back(), static_cast<HGDIOBJ>(deleted)) << i;
    EXPECT_EQ(GetObjectType(deleted), 0u) << i;
  }
  for (HGDIOBJ object : made)
    EXPECT_TRUE(DeleteObject(object));
}

TEST(GdiObjects, AHandleThisThreadKnowsDiesWhenAnotherThreadDeletesIt)
{
  HBRUSH brush = CreateSolidBrush(RGB(7, 8, 9));
  ASSERT_NE(brush, nullptr);
  LOGBRUSH log{};
  // Reading here first makes the handle known to this thread, so anything the thread remembers
  // about it must be dropped once another thread deletes it.
  ASSERT_EQ(GetObjectA(brush, sizeof log, &log), static_cast<int>(sizeof log));
  EXPECT_EQ(log.lbColor, RGB(7, 8, 9));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  BOOL deleted = FALSE;
  // Joining at once orders the deletion before the checks below; no race is being tested here.
  std::thread([&] { deleted = DeleteObject(brush); }).join();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(GetObjectA(brush, sizeof log, &log), 0);
  EXPECT_FALSE(DeleteObject(brush));
}

TEST(GdiObjects, AKnownHandleStillAnswersOnlyToItsOwnType)
{
  Dib dib(4, 4, 32);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  // This lookup makes the pen known before it is passed as the wrong type, so the type has to be
  // checked for a known handle as well.
  ASSERT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  dib.Fill(0x11223344u);
  const RECT all{0, 0, 4, 4};
  // The cast gets past the compiler, not past the call: it returns 0 and leaves the pixels as they
  // were.
  EXPECT_EQ(FillRect(dib.dc, &all, reinterpret_cast<HBRUSH>(pen)), 0);
  EXPECT_EQ(dib.At(1, 1), 0x11223344u);
  EXPECT_EQ(GetTextColor(reinterpret_cast<HDC>(pen)), CLR_INVALID);
  EXPECT_EQ(GetObjectType(dib.dc), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_TRUE(DeleteObject(pen));
}
