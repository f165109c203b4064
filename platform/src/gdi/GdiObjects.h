// The objects behind GDI handles: pens, brushes, regions, bitmaps and device contexts, the
// handle table, and the pixel formats shared by the drawing and blitting code.
#pragma once

#include "win32/Gdi.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace gdi {

class Object
{
public:
  explicit Object(DWORD type) : type_(type) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  DWORD type() const { return type_; }
  bool stock() const { return stock_; }
  void MarkStock() { stock_ = true; }
  // Selections in device contexts and saved states that still refer to the object. Stock
  // objects, selected in contexts of every thread and never deleted, keep no count.
  int uses() const { return uses_; }
  void Use()
  {
    if (!stock_)
      ++uses_;
  }
  void Unuse()
  {
    if (!stock_)
      --uses_;
  }

private:
  DWORD type_;
  bool stock_ = false;
  int uses_ = 0;
};

class Pen : public Object
{
public:
  explicit Pen(const LOGPEN& log) : Object(OBJ_PEN), log(log) {}
  LOGPEN log;
};

class Brush : public Object
{
public:
  explicit Brush(const LOGBRUSH& log) : Object(OBJ_BRUSH), log(log) {}
  LOGBRUSH log;
};

// Device coordinates computed in 64 bits, saturated to the range of LONG.
inline LONG SaturateToLong(std::int64_t value)
{
  return static_cast<LONG>(value < INT32_MIN ? INT32_MIN : (value > INT32_MAX ? INT32_MAX : value));
}

// Non-overlapping rectangles in bands: sorted by top, then left; rectangles of one band share
// top and bottom; empty rectangles never appear.
typedef std::vector<RECT> RectList;

RectList CombineRects(const RectList& a, const RectList& b, int mode);
RectList RectsFromRect(const RECT& rect);
RECT BoundsOf(const RectList& rects);
int ComplexityOf(const RectList& rects);
bool RectsContain(const RectList& rects, int x, int y);

class Region : public Object
{
public:
  Region() : Object(OBJ_REGION) {}
  RectList rects;
};

class Bitmap : public Object
{
public:
  Bitmap() : Object(OBJ_BITMAP) {}

  // Allocates zeroed pixel memory; false when the size or depth is not acceptable.
  bool Allocate(int width, int height, int bitsPerPixel, bool bottomUp, bool dib);

  // Row y counted from the top of the image.
  std::uint8_t* Row(int y)
  {
    return memory_.get() + static_cast<std::size_t>(bottomUp_ ? height_ - 1 - y : y) * stride_;
  }
  const std::uint8_t* Row(int y) const
  {
    return memory_.get() + static_cast<std::size_t>(bottomUp_ ? height_ - 1 - y : y) * stride_;
  }

  // 0xAARRGGBB; depths without alpha read alpha 0.
  std::uint32_t Read(int x, int y) const;
  // Stores the colour of 0xAARRGGBB; targets with a colour table take the nearest entry.
  void Write(int x, int y, std::uint32_t argb);

  int width() const { return width_; }
  int height() const { return height_; }
  int bitsPerPixel() const { return bitsPerPixel_; }
  int stride() const { return stride_; }
  bool dib() const { return dib_; }
  std::uint8_t* memory() { return memory_.get(); }
  std::size_t byteCount() const { return byteCount_; }
  std::vector<RGBQUAD>& colors() { return colors_; }
  RECT Bounds() const { return RECT{0, 0, width_, height_}; }

  // The surface of a top-level window shown on a display remembers where drawing touched it
  // since it was last shown, as a few rectangles (overlaps allowed). Other bitmaps keep
  // nothing.
  void SetPresented(bool presented);
  bool presented() const { return presented_.load(std::memory_order_relaxed); }
  void NoteDrawn(const RECT& rect);
  std::vector<RECT> TakeDrawn();

private:
  int NearestColor(std::uint32_t argb) const;

  std::atomic<bool> presented_{false};
  std::mutex drawnLock_;
  std::vector<RECT> drawn_;

  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 0;
  int stride_ = 0;
  bool bottomUp_ = true;
  bool dib_ = false;
  std::size_t byteCount_ = 0;
  std::unique_ptr<std::uint8_t[]> memory_;
  std::vector<RGBQUAD> colors_;
};

struct DCState
{
  Bitmap* bitmap = nullptr;
  Pen* pen = nullptr;
  Brush* brush = nullptr;
  Object* font = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
  POINT origin{0, 0};
  POINT position{0, 0};
  bool hasClip = false;
  RectList clip;  // device coordinates

  void UseAll() const;
  void UnuseAll() const;
};

class DC : public Object
{
public:
  explicit DC(bool screen, HWND window = nullptr)
      : Object(screen || window != nullptr ? OBJ_DC : OBJ_MEMDC), screen(screen), window(window)
  {
  }
  ~DC() override;

  // Device pixels drawing may touch: the clip region cut to the selected bitmap. Empty for
  // the screen context, which has no pixels.
  RectList DrawableRects() const;
  // The same as one rectangle, when it is one or none (then empty): false when it may be more.
  bool DrawableBox(RECT& box) const;
  RECT SurfaceBounds() const;

  bool screen;
  // Window contexts: the window, where device (0, 0) lies on the surface, and the part of the
  // surface the window may draw on (surface coordinates), kept apart from the clip region that
  // callers select.
  HWND window;
  POINT device{0, 0};
  bool hasVisible = false;
  RectList visible;
  DCState state;
  std::vector<DCState> saved;
};

// Drawing through a window context touched the bounds (device pixels) of its surface.
void NoteDrawn(const DC* dc, const RECT& bounds);

// A window context over the window's surface; the window code sets its device origin and
// visible part.
DC* NewWindowDC(HWND window, Bitmap* surface);
void FreeDC(DC* dc);

// Handle table. Handles are the objects' addresses, valid while registered.
void* Register(std::unique_ptr<Object> object);
// The live object of the handle when its type matches (0 matches any; OBJ_DC also matches
// memory contexts); null otherwise.
Object* Lookup(const void* handle, DWORD type);
DC* LookupDC(HDC dc);
Bitmap* LookupBitmap(HGDIOBJ bitmap);
Region* LookupRegion(HRGN region);
// Removes and frees the object.
void Destroy(Object* object);
Object* Stock(int index);
Bitmap* DefaultBitmap();

}  // namespace gdi
}  // namespace platform
