// Cursors on a real X server: the shape over a window follows SetCursor, file cursors included,
// and the cursor reads back from the server with XFixes.
#include "tests/platform/TempFolder.h"
#include "tests/platform/x11/X11Fixture.h"

#include "win32/Cursors.h"

#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <string>

using namespace x11test;

namespace {

// The cursor CursorProc answers with; the test sets it before moving the pointer.
HCURSOR g_shown = nullptr;

// Returning TRUE ends the handling of WM_SETCURSOR, so default processing does not replace the
// cursor just set. Hits outside the client area keep the default.
LRESULT CALLBACK CursorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
    SetCursor(g_shown);
    return TRUE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Low byte first, as cursor files store numbers: 0x1234 becomes 34 12. Bits above the lower 16 are
// dropped.
void Put16(std::string& s, unsigned v)
{
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, unsigned v)
{
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A 32 x 32 cursor file: opaque red in the top-left 16 x 16, transparent elsewhere.
std::string RedCornerCursor(int xHot, int yHot)
{
  std::string file;
  Put16(file, 0);
  Put16(file, 2);
  Put16(file, 1);
  // Header, colour pixels and mask: 40 + 4096 + 128 = 4264 bytes.
  const unsigned imageSize = 40 + 32 * 32 * 4 + 32 * 4;
  file += static_cast<char>(32);
  file += static_cast<char>(32);
  file += '\0';
  file += '\0';
  // In a cursor's directory entry these two fields hold the hot spot; an icon has planes and bit
  // count there.
  Put16(file, static_cast<unsigned>(xHot));
  Put16(file, static_cast<unsigned>(yHot));
  Put32(file, imageSize);
  Put32(file, 6 + 16);
  Put32(file, 40);
  Put32(file, 32);
  // Twice the real height, because the colour rows and the mask rows are counted together.
  Put32(file, 64);
  Put16(file, 1);
  Put16(file, 32);
  for (int i = 0; i < 6; ++i)
    Put32(file, 0);
  for (int row = 31; row >= 0; --row)  // bottom-up
    for (int x = 0; x < 32; ++x)
      Put32(file, (row < 16 && x < 16) ? 0xFFFF0000u : 0x00000000u);
  // The mask has one bit per pixel, so a 32-pixel row takes 4 bytes.
  for (int row = 0; row < 32; ++row)
    Put32(file, 0);
  return file;
}

class CursorX11 : public X11Test
{};

TEST_F(CursorX11, TheCursorOverTheWindowFollowsSetCursor)
{
  int event = 0, error = 0;
  if (!XFixesQueryExtension(display(), &event, &error))
    GTEST_SKIP() << "the server lacks XFixes";
  testing_support::TempFolder folder;
  const std::string path = folder.Path() + "/red.cur";
  {
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    const std::string bytes = RedCornerCursor(3, 5);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    // Closing flushes the bytes to disk, which must happen before the cursor is loaded from the
    // path.
    std::fclose(out);
  }
  HCURSOR file = LoadCursorFromFileA(path.c_str());
  ASSERT_NE(file, nullptr);
  WNDCLASSA info{};
  info.lpfnWndProc = &CursorProc;
  info.lpszClassName = "CursorX11Window";
  RegisterClassA(&info);
  HWND window = Keep(CreateWindowExA(0, "CursorX11Window", "", WS_POPUP | WS_VISIBLE, 200, 200, 200, 150, nullptr,
                                     nullptr, nullptr, nullptr));
  Settle();

  struct Case
  {
    const char* what;
    HCURSOR cursor;
    // A width of 0 marks a case whose exact image is not checked, only that it is no longer the
    // file's cursor.
    int width, height, xHot, yHot;
    unsigned long corner;  // ARGB at (0, 0); 0: not checked
  };
  const Case cases[] = {
      {"a cursor file", file, 32, 32, 3, 5, 0xFFFF0000ul},
      {"the cross", LoadCursorA(nullptr, IDC_CROSS), 0, 0, -1, -1, 0},
  };
  // Makes each case's pointer position differ (x is 251, then 252), so the pointer really moves
  // and the window is asked again.
  int moves = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_shown = c.cursor;
    // A move over the window asks it for its cursor.
    MovePointer(250 + (++moves), 260);
    ASSERT_TRUE(PumpUntil([&] { return GetCursor() == c.cursor; }));
    // GetCursor tells only the program's side; the image read next comes from the server.
    Settle();
    XFixesCursorImage* image = XFixesGetCursorImage(display());
    ASSERT_NE(image, nullptr);
    if (c.width > 0) {
      EXPECT_EQ(image->width, c.width);
      EXPECT_EQ(image->height, c.height);
      EXPECT_EQ(image->xhot, c.xHot);
      EXPECT_EQ(image->yhot, c.yHot);
      // XFixes keeps each 32-bit pixel in an unsigned long, which can be wider, hence the mask.
      EXPECT_EQ(image->pixels[0] & 0xFFFFFFFFul, c.corner);
      // Pixel (20, 20) is outside the red 16 x 16 corner, so it must be fully transparent.
      EXPECT_EQ(image->pixels[20 * 32 + 20] & 0xFFFFFFFFul, 0ul);
    } else {
      // Not the file's cursor any more.
      EXPECT_FALSE(image->width == 32 && image->height == 32 && image->xhot == 3 && image->yhot == 5);
    }
    XFree(image);
  }
  // Cleared before the cursor is destroyed, so CursorProc cannot set a dead handle.
  g_shown = nullptr;
  DestroyWindow(window);
  DestroyCursor(file);
}

}  // namespace
