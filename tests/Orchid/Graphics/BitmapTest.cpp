/*
 * Checks bitmap creation, pixel access, conversion, shared ownership and drawing surfaces against
 * what GDI reports. Handles are raw GDI objects, so ownership is tested by asking GetObjectType: 0
 * means the object is gone, OBJ_BITMAP that it still exists. Pixel values are compared both
 * through the access classes and in raw memory, where the rows of these bitmaps lie bottom up. The
 * remaining tests follow reference counts and the selection of bitmaps into device contexts, which
 * decides when a bitmap can be deleted or used elsewhere.
 */
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/DrawSurface.h"
#include "Orchid/Graphics/Image.h"
#include "Orchid/Graphics/Offscreen.h"
#include "Orchid/Graphics/PixelAccess.h"

#include "TestBitmaps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Orchid::Graphics;
using GraphicsTest::RawPixel;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DSize;

TEST(Bitmaps, CreateDIBStridesAndColourTables)
{
  EXPECT_EQ(CreateDIB(C2DSize(0, 5), 32), nullptr);
  EXPECT_EQ(CreateDIB(C2DSize(5, -1), 32), nullptr);
  const struct
  {
    // The stride is the row's size rounded up to a multiple of 4 bytes: 3 pixels of 24 bits are 9
    // bytes, so 12; 9 pixels of 1 bit need 2 bytes, so 4.
    int width, depth, stride;
  } cases[] = {{3, 24, 12}, {3, 8, 4}, {3, 16, 8}, {3, 32, 12}, {9, 1, 4}, {1, 24, 4}};
  for (const auto& c : cases) {
    HBITMAP dib = CreateDIB(C2DSize(c.width, 2), c.depth);
    ASSERT_NE(dib, nullptr);
    BITMAP info{};
    ::GetObjectA(dib, sizeof info, &info);
    EXPECT_EQ(info.bmWidthBytes, c.stride) << c.width << "x" << c.depth;
    EXPECT_EQ(GetBitmapDepth(dib), c.depth);
    EXPECT_EQ(GetBitmapSize(dib), C2DSize(c.width, 2));
    ::DeleteObject(dib);
  }
  // Grey ramp and black/white tables: SetPixel picks the matching entry.
  CDIBBitmap grey(8, C2DSize(2, 1));
  HDC dc = ::CreateCompatibleDC(nullptr);
  // The earlier object is kept so that it can be selected back. Otherwise the bitmap would still
  // be selected when its destructor wants to delete it.
  HGDIOBJ previous = ::SelectObject(dc, grey.GetHandle());
  ::SetPixel(dc, 0, 0, RGB(77, 77, 77));
  // In the grey ramp the index equals the grey level, so 77 is stored as 77.
  EXPECT_EQ(RawPixel(grey, 0, 0), 77u);
  ::SelectObject(dc, previous);
  ::DeleteDC(dc);
  EXPECT_EQ(GetBitmapDepth(nullptr), 0);
  EXPECT_EQ(GetBitmapBits(nullptr), nullptr);
  EXPECT_EQ(GetBitmapSize(nullptr), C2DSize());
}

TEST(Bitmaps, ClearZeroesEveryRowOfEveryFormat)
{
  for (int depth : {8, 16, 24, 32}) {
    CDIBBitmap bitmap(depth, C2DSize(3, 2));
    BITMAP info{};
    ::GetObjectA(bitmap.GetHandle(), sizeof info, &info);
    // Counts whole strides, so the padding at the end of each row is filled and has to be cleared
    // too.
    const std::size_t bytes = static_cast<std::size_t>(info.bmWidthBytes) * 2;
    std::memset(bitmap.GetBits(), 0xAB, bytes);
    bitmap.Clear();
    const std::uint8_t* p = static_cast<const std::uint8_t*>(bitmap.GetBits());
    for (std::size_t i = 0; i < bytes; ++i)
      ASSERT_EQ(p[i], 0) << depth << " byte " << i;
  }
  // A 16-bit row of width 3 holds 4 pixels.
  CDIBBitmap odd(16, C2DSize(3, 1));
  BITMAP info{};
  ::GetObjectA(odd.GetHandle(), sizeof info, &info);
  EXPECT_EQ(info.bmWidthBytes, 8);
  // Other depths are left alone.
  CDIBBitmap mono(1, C2DSize(8, 1));
  static_cast<std::uint8_t*>(mono.GetBits())[0] = 0x5A;
  mono.Clear();
  EXPECT_EQ(static_cast<std::uint8_t*>(mono.GetBits())[0], 0x5A);
}

TEST(Bitmaps, PixelAccessPerFormat)
{
  // The 16-bit format holds 5 bits per channel: (255, 128, 8) becomes 31, 16 and 1, packed as
  // 0x7C00 + 0x200 + 1 = 0x7E01. Reading widens 16 to 16 * 8 + 16 / 4 = 132, so green does not
  // come back as written. At 8 bits the colour turns grey; 110 equals (200 + 2 * 100 + 40) / 4.
  const struct
  {
    int depth;
    CRGBColor written, read;
    std::uint32_t raw;
  } cases[] = {
      {32, CRGBColor(255, 128, 0), CRGBColor(255, 128, 0), 0xFFFF8000u},
      {24, CRGBColor(1, 2, 3), CRGBColor(1, 2, 3), 0x010203u},
      {16, CRGBColor(255, 128, 8), CRGBColor(255, 132, 8), 0x7E01u},
      {8, CRGBColor(200, 100, 40), CRGBColor(110, 110, 110), 110u},
  };
  for (const auto& c : cases) {
    CDIBBitmap bitmap(c.depth, C2DSize(3, 2));
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    ASSERT_NE(access, nullptr) << c.depth;
    access->SetPixel(C2DPoint(2, 0), c.written);
    EXPECT_EQ(access->GetPixel(C2DPoint(2, 0)), c.read) << c.depth;
    // Point (2, 0) is in the last memory row.
    EXPECT_EQ(RawPixel(bitmap, 2, 0), c.raw) << c.depth;
    // The same column in the other row stays zero, so a write to the wrong row would be noticed.
    EXPECT_EQ(RawPixel(bitmap, 2, 1), 0u) << c.depth;
    // Outside: reads black, writes nothing.
    access->SetPixel(C2DPoint(3, 0), c.written);
    access->SetPixel(C2DPoint(0, -1), c.written);
    EXPECT_EQ(access->GetPixel(C2DPoint(0, 2)), CRGBColor());
  }
}

TEST(Bitmaps, PixelAccessOfOtherDepthsGoesThroughTheDeviceContext)
{
  CDIBBitmap mono(1, C2DSize(8, 2));
  std::unique_ptr<IRGBPixelAccess> access(mono.CreatePixelAccess());
  ASSERT_NE(access, nullptr);
  // A depth without direct access of its own gets the slower class that works through GDI.
  EXPECT_NE(dynamic_cast<CSysBitmapPixelAccess*>(access.get()), nullptr);
  access->SetPixel(C2DPoint(1, 0), CRGBColor(250, 250, 250));
  // The table holds black and white alone, and 250 is nearer to white.
  EXPECT_EQ(access->GetPixel(C2DPoint(1, 0)), CRGBColor(255, 255, 255));
  // A row of 8 one-bit pixels takes 1 byte, padded to 4, so the upper row starts at offset 4. The
  // leftmost pixel is the highest bit, which makes x = 1 the bit 0x40.
  EXPECT_EQ(static_cast<std::uint8_t*>(mono.GetBits())[4], 0x40);  // top row is the second in memory
  access.reset();
  HDC screen = ::GetDC(nullptr);
  CBitmap ddb(::CreateCompatibleBitmap(screen, 2, 2));
  ::ReleaseDC(nullptr, screen);
  // A device-dependent bitmap has no pixel memory to reach, so no access object is made and
  // callers must expect null.
  EXPECT_EQ(std::unique_ptr<IRGBPixelAccess>(ddb.CreatePixelAccess()), nullptr);
}

TEST(Bitmaps, ConvertTo32BitMakesOpaqueCopiesOf24BitBitmapsOnly)
{
  HBITMAP grey = CreateDIB(C2DSize(2, 2), 8);
  // Any depth but 24 comes back as the same handle, which the caller still owns.
  EXPECT_EQ(ConvertTo32Bit(grey), grey);
  ::DeleteObject(grey);
  HBITMAP colour = CreateDIB(C2DSize(2, 1), 24);
  std::uint8_t* bits = static_cast<std::uint8_t*>(GetBitmapBits(colour));
  bits[0] = 0x30, bits[1] = 0x20, bits[2] = 0x10;  // pixel (0, 0): B, G, R
  HBITMAP converted = ConvertTo32Bit(colour);
  ASSERT_NE(converted, colour);
  // A conversion uses up its source. The caller must go on with the returned handle and not touch
  // or delete the old one.
  EXPECT_EQ(::GetObjectType(colour), 0u);
  CBitmap result(converted);
  EXPECT_EQ(result.GetBitsPerPixel(), 32);
  // The colour bytes are kept and the alpha byte is set to FF. The untouched second pixel becomes
  // opaque black, not transparent.
  EXPECT_EQ(RawPixel(result, 0, 0), 0xFF102030u);
  EXPECT_EQ(RawPixel(result, 1, 0), 0xFF000000u);
  EXPECT_EQ(ConvertTo32Bit(nullptr), nullptr);
}

TEST(Bitmaps, SharingKeepsTheHandleUntilTheLastWrapperGoes)
{
  HBITMAP handle = CreateDIB(C2DSize(2, 2), 32);
  auto first = std::make_unique<CSharedBitmap>(handle);
  std::unique_ptr<ISharedBitmap> share(first->Share());
  // Each wrapper on the handle holds one reference: the original, the share, and below it the
  // image as the third.
  EXPECT_EQ(share->GetReferenceCount(), 2);
  EXPECT_EQ(share->GetHandle(), handle);
  std::unique_ptr<IImage> image(first->CreateImage());
  EXPECT_EQ(share->GetReferenceCount(), 3);
  EXPECT_EQ(image->GetSize(), C2DSize(2, 2));
  EXPECT_EQ(image->GetBitsPerPixel(), 32);
  // The first wrapper has no special role; the others stay valid after it is gone.
  first.reset();
  image.reset();
  EXPECT_EQ(::GetObjectType(handle), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(share->GetReferenceCount(), 1);
  share.reset();
  EXPECT_EQ(::GetObjectType(handle), 0u);
}

TEST(Bitmaps, AdapterGivesItsHandleBack)
{
  HBITMAP handle = CreateDIB(C2DSize(2, 2), 24);
  {
    CBitmapAdapter adapter(handle);
    // Detach gives up the handle, so the adapter's destructor has nothing left to delete and the
    // caller must do it.
    EXPECT_EQ(adapter.Detach(), handle);
    EXPECT_EQ(adapter.GetHandle(), nullptr);
  }
  EXPECT_EQ(::GetObjectType(handle), static_cast<DWORD>(OBJ_BITMAP));
  ::DeleteObject(handle);
}

TEST(Bitmaps, ResizingADIBBitmapKeepsItsDepth)
{
  CDIBBitmap bitmap(32, C2DSize(2, 2));
  bitmap.SetSize(C2DSize(3, 1));
  EXPECT_EQ(bitmap.GetSize(), C2DSize(3, 1));
  EXPECT_EQ(bitmap.GetBitsPerPixel(), 32);
  bitmap.SetSize(C2DSize(0, 4));
  EXPECT_EQ(bitmap.GetHandle(), nullptr);
  // An empty size drops the bitmap but not the depth, which is what lets a later SetSize build a
  // new one in the same format.
  EXPECT_EQ(bitmap.GetBitsPerPixel(), 32);
  EXPECT_EQ(std::unique_ptr<IDrawSurface>(bitmap.CreateSurface(nullptr)), nullptr);
  EXPECT_EQ(std::unique_ptr<IRGBPixelAccess>(bitmap.CreatePixelAccess()), nullptr);
  // Clearing without a bitmap has to be harmless.
  bitmap.Clear();
  bitmap.SetSize(C2DSize(4, 4));
  EXPECT_EQ(bitmap.GetSize(), C2DSize(4, 4));
  CDIBBitmap empty(24, C2DSize(0, 0));
  EXPECT_EQ(empty.GetHandle(), nullptr);
  EXPECT_EQ(empty.GetBitsPerPixel(), 24);
}

TEST(Bitmaps, SurfacesPutTheirBitmapBackOnTheirWayOut)
{
  CDIBBitmap bitmap(32, C2DSize(4, 4));
  {
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface(nullptr));
    ASSERT_NE(surface, nullptr);
    // GDI refuses to delete a bitmap that is selected into a device context, so the failure shows
    // that the surface holds it.
    EXPECT_EQ(::DeleteObject(bitmap.GetHandle()), FALSE);  // selected
  }
  // Deselected and its memory context gone: nothing holds the bitmap any more.
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ previous = ::SelectObject(dc, bitmap.GetHandle());
  // GDI lets a bitmap be selected into one memory context at a time, so this succeeds only if the
  // surface has let go.
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), bitmap.GetHandle());
  ::SelectObject(dc, previous);
  ::DeleteDC(dc);
}

TEST(Offscreens, DeviceDependentOffscreens)
{
  CDDBOffscreen offscreen(C2DSize(4, 3), nullptr);
  ASSERT_NE(offscreen.GetHandle(), nullptr);
  EXPECT_EQ(offscreen.GetSize(), C2DSize(4, 3));
  // A device-dependent bitmap offers no pointer to its pixels; drawing has to go through a
  // surface.
  EXPECT_EQ(GetBitmapBits(offscreen.GetHandle()), nullptr);
  std::unique_ptr<IDrawSurface> surface(offscreen.CreateSurface(nullptr));
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetTargetBitmap(), nullptr);
  EXPECT_EQ(surface->GetClipRect(), Orchid::Core::C2DRectangle(0, 0, 4, 3));
  // Compatible with a reference surface.
  CDDBOffscreen second(C2DSize(2, 2), surface.get());
  EXPECT_EQ(GetBitmapDepth(second.GetHandle()), 32);
  CDDBOffscreen empty(C2DSize(0, 3), nullptr);
  EXPECT_EQ(empty.GetHandle(), nullptr);
  EXPECT_EQ(std::unique_ptr<IDrawSurface>(empty.CreateSurface(nullptr)), nullptr);
}

namespace {

// Counts notifications. The test keeps it on the stack, so it has to be removed from the provider
// before either of them goes.
class CCountingListener : public Orchid::Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

}  // namespace

TEST(GraphicResource, EveryCountChangeNotifiesAndTheLastReleaseDeletesTheHandle)
{
  HBITMAP handle = CreateDIB(C2DSize(1, 1), 24);
  // Created with new and without a matching delete: its life is governed by the reference count,
  // which starts at 1.
  CGraphicResource* holder = new CGraphicResource(handle);
  CCountingListener listener;
  holder->GetEventProvider().AddListener(&listener);
  holder->AddReference();
  EXPECT_EQ(holder->GetReferenceCount(), 2);
  holder->Release();
  // One call for the AddReference and one for the Release.
  EXPECT_EQ(listener.count, 2);
  EXPECT_EQ(::GetObjectType(handle), static_cast<DWORD>(OBJ_BITMAP));
  holder->GetEventProvider().RemoveListener(&listener);
  // The last reference. The holder must not be used after this, so the check below looks at the
  // GDI handle alone.
  holder->Release();
  EXPECT_EQ(::GetObjectType(handle), 0u);
}
