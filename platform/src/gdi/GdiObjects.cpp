// Handle table, object lifetimes, device contexts, selection and the DC attributes.
#include "GdiObjects.h"
#include "Fonts.h"
#include "../user/WindowContexts.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace platform {
namespace gdi {
namespace {

// Pixel memory of one bitmap may not exceed 1 GiB.
const std::uint64_t kMaxBitmapBytes = std::uint64_t(1) << 30;

// A handle is the object's address. Freed objects keep their storage for a while so that the
// allocator cannot hand a just-deleted handle's value to the next object: a stale handle then
// fails its lookup instead of reaching a newer object.
constexpr std::size_t kQuarantinedHandles = 256;

// Owns the registered objects, keyed by their address. The map and the quarantine are touched only
// under the lock; removals is also read without it, by Lookup.
struct Table
{
  std::mutex lock;
  std::unordered_map<const void*, std::unique_ptr<Object>> objects;
  // Raw storage of objects whose destructors have already run, oldest first. It may only be handed
  // to operator delete, never used as an Object again.
  std::deque<void*> quarantine;
  // Counts objects taken out of the table, changed under the lock: a lookup remembered while
  // the count was n holds while it is still n.
  std::atomic<std::uint64_t> removals{0};
};

Table& TheTable()
{
  static Table* table = new Table;  // lives until exit, after every static user
  return *table;
}

// Handles this thread found lately, so that most lookups take neither the lock nor the map: two
// per set, the one found last first.
struct RememberedLookup
{
  const void* handle = nullptr;
  Object* object = nullptr;
  // The table's removal count when the entry was stored. The entry counts as a hit only while the
  // two are equal.
  std::uint64_t removals = 0;
};
constexpr std::size_t kRememberedSets = 32;

// The set for a handle. Multiplying spreads the address over the high bits, since the low bits of
// aligned addresses hardly differ, and the shift by 59 keeps the top 5 bits, 0 to 31. The shift
// and kRememberedSets must change together.
RememberedLookup* RememberedSet(const void* handle)
{
  thread_local RememberedLookup sets[kRememberedSets][2];
  const std::uint64_t bits = reinterpret_cast<std::uintptr_t>(handle);
  return sets[(bits * 0x9E3779B97F4A7C15ull) >> 59];
}

}  // namespace

// Takes ownership and makes the object findable. The removal count stays as it is: Lookup
// remembers only successes, and an addition cannot make one of those wrong.
void* Register(std::unique_ptr<Object> object)
{
  Table& table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  // Read before the move, which leaves object null.
  void* handle = object.get();
  table.objects[handle] = std::move(object);
  return handle;
}

// Resolves a handle to its object, or null when it is unknown or of another type. Type 0 accepts
// any object, and OBJ_DC also accepts a memory DC. The pointer is borrowed: it holds only until
// the object is destroyed, and no lock is kept on return.
Object* Lookup(const void* handle, DWORD type)
{
  if (handle == nullptr)
    return nullptr;
  Table& table = TheTable();
  RememberedLookup* set = RememberedSet(handle);
  // Acquire pairs with the release in Destroy. One removal of any object outdates the remembered
  // entries of all threads, which costs them a locked lookup but needs no access to their storage.
  const std::uint64_t removals = table.removals.load(std::memory_order_acquire);
  Object* object = nullptr;
  if (set[0].handle == handle && set[0].removals == removals) {
    object = set[0].object;
  } else if (set[1].handle == handle && set[1].removals == removals) {
    object = set[1].object;
    // The hit moves to the front, so the next miss in this set pushes out the handle used longer
    // ago.
    std::swap(set[0], set[1]);
  } else {
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.objects.find(handle);
    if (found == table.objects.end())
      return nullptr;
    object = found->second.get();
    set[1] = set[0];
    // The count is read again under the lock, where it matches the map just searched. A removal
    // may have happened since the first read, and the older value would make the new entry stale
    // at once.
    set[0] = RememberedLookup{handle, object, table.removals.load(std::memory_order_relaxed)};
  }
  // The type is checked after remembering, so a handle asked for with the wrong type is still
  // cached for the right one.
  if (type == 0 || object->type() == type || (type == OBJ_DC && object->type() == OBJ_MEMDC))
    return object;
  return nullptr;
}

DC* LookupDC(HDC dc) { return static_cast<DC*>(Lookup(dc, OBJ_DC)); }
Bitmap* LookupBitmap(HGDIOBJ bitmap) { return static_cast<Bitmap*>(Lookup(bitmap, OBJ_BITMAP)); }
Region* LookupRegion(HRGN region) { return static_cast<Region*>(Lookup(region, OBJ_REGION)); }

// Takes the object out of the table, runs its destructor, then parks its storage in the
// quarantine. A pointer that is no longer in the table is ignored, so of two racing calls only one
// destroys. The destructor runs with the lock released, since the mutex is not recursive and a
// destructor that came back to the table would deadlock.
void Destroy(Object* object)
{
  std::unique_ptr<Object> owned;
  {
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.objects.find(object);
    if (found == table.objects.end())
      return;
    owned = std::move(found->second);
    table.objects.erase(found);
    table.removals.fetch_add(1, std::memory_order_release);
  }
  // Every object comes from a new-expression of its own class, which Object begins.
  Object* raw = owned.release();
  // Only the destructor runs here; the storage stays allocated so that its address cannot be
  // issued again yet.
  raw->~Object();
  // Stays null until the quarantine overflows, and deleting null does nothing. The actual free
  // happens after the lock is released.
  void* expired = nullptr;
  {
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    table.quarantine.push_back(raw);
    // The 257th entry pushes out the oldest, so the last 256 deleted addresses stay reserved.
    if (table.quarantine.size() > kQuarantinedHandles) {
      expired = table.quarantine.front();
      table.quarantine.pop_front();
    }
  }
  ::operator delete(expired);
}

namespace {

// Marked before it is registered, so no lookup can find a stock object that is not yet marked and
// let DeleteObject destroy it.
Object* MakeStock(std::unique_ptr<Object> object)
{
  object->MarkStock();
  return static_cast<Object*>(Register(std::move(object)));
}

Object* StockPen(UINT style, COLORREF color) { return MakeStock(std::make_unique<Pen>(LOGPEN{style, {0, 0}, color})); }
Object* StockBrush(UINT style, COLORREF color) { return MakeStock(std::make_unique<Brush>(LOGBRUSH{style, color, 0})); }

struct StockObjects
{
  // Indexed by the GetStockObject constants. The array has no initial values, so the constructor
  // must fill each slot up to NULL_PEN.
  Object* objects[NULL_PEN + 1];
  Bitmap* defaultBitmap;
  StockObjects()
  {
    objects[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
    objects[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
    objects[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
    objects[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
    objects[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
    objects[NULL_BRUSH] = StockBrush(BS_NULL, RGB(0, 0, 0));
    objects[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
    objects[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
    objects[NULL_PEN] = StockPen(PS_NULL, RGB(0, 0, 0));
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->Allocate(1, 1, 1, true, false);
    // Set after Allocate, which resets the colour table to black. Bit 0 then reads as black and
    // bit 1 as white.
    bitmap->colors() = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    defaultBitmap = static_cast<Bitmap*>(MakeStock(std::move(bitmap)));
  }
};

// Built on the first request, once even when threads race for it, and never destroyed, so that DCs
// can refer to the stock objects until exit.
StockObjects& TheStock()
{
  static StockObjects* stock = new StockObjects;
  return *stock;
}

}  // namespace

Object* Stock(int index)
{
  if (index < 0 || index > NULL_PEN)
    return nullptr;
  return TheStock().objects[index];
}

Bitmap* DefaultBitmap() { return TheStock().defaultBitmap; }

// Turning presentation off also drops the rectangles noted so far, so a later presentation does
// not start with old ones.
void Bitmap::SetPresented(bool presented)
{
  presented_.store(presented, std::memory_order_relaxed);
  if (!presented) {
    std::lock_guard<std::mutex> guard(drawnLock_);
    drawn_.clear();
  }
}

// Records that rect of a presented bitmap has changed. The list holds at most 16 rectangles that
// together cover what was noted; once it is full they may also cover pixels that were not drawn,
// but none that were are lost.
void Bitmap::NoteDrawn(const RECT& rect)
{
  if (!presented() || rect.right <= rect.left || rect.bottom <= rect.top)
    return;
  constexpr std::size_t kMostRects = 16;
  auto area = [](const RECT& r) { return std::int64_t(r.right - r.left) * (r.bottom - r.top); };
  auto join = [](const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
  };
  std::lock_guard<std::mutex> guard(drawnLock_);
  // A rectangle already inside a noted one adds nothing, which keeps repeated drawing in one place
  // from filling the list.
  for (const RECT& r : drawn_)
    if (r.left <= rect.left && r.top <= rect.top && r.right >= rect.right && r.bottom >= rect.bottom)
      return;
  if (drawn_.size() < kMostRects) {
    drawn_.push_back(rect);
    return;
  }
  // Full: the rectangle joins the one it grows least.
  std::size_t best = 0;
  std::int64_t growth = INT64_MAX;
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    // The area that joining would add. For rect (10,0)-(20,10), an entry (0,0)-(10,10) joins to
    // 200 and grows by 100, while (100,100)-(110,110) joins to 11000 and grows by 10900, so the
    // first is chosen. On a tie the earlier entry stays.
    const std::int64_t g = area(join(drawn_[i], rect)) - area(drawn_[i]);
    if (g < growth) {
      growth = g;
      best = i;
    }
  }
  drawn_[best] = join(drawn_[best], rect);
}

// Swapping under the lock hands over the list and empties it in one step, so a rectangle noted
// meanwhile lands either in this result or in the next.
std::vector<RECT> Bitmap::TakeDrawn()
{
  std::lock_guard<std::mutex> guard(drawnLock_);
  std::vector<RECT> taken;
  taken.swap(drawn_);
  return taken;
}

// Only drawing through a window context is noted; the same bitmap drawn on through a memory DC
// leaves no mark here.
void NoteDrawn(const DC* dc, const RECT& bounds)
{
  if (dc != nullptr && dc->window != nullptr && dc->state.bitmap != nullptr)
    dc->state.bitmap->NoteDrawn(bounds);
}

// Sets up zeroed pixel memory and the layout fields. The arguments and the size are checked first,
// so a call refused for those leaves the bitmap as it was.
bool Bitmap::Allocate(int width, int height, int bitsPerPixel, bool bottomUp, bool dib)
{
  if (width < 1 || height < 1)
    return false;
  if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
    return false;
  // Rows are padded to whole 32-bit units: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8
  // units, 32 bytes. The arithmetic is 64-bit because width times depth can exceed an int.
  const std::uint64_t stride = ((std::uint64_t(width) * bitsPerPixel + 31) / 32) * 4;
  const std::uint64_t bytes = stride * std::uint64_t(height);
  // This also bounds the stride, as height is at least 1, so the narrowing to int below cannot
  // lose bits.
  if (bytes > kMaxBitmapBytes)
    return false;
  // The trailing () zeroes the pixels, and nothrow turns exhausted memory into a null pointer
  // instead of an exception.
  memory_.reset(new (std::nothrow) std::uint8_t[bytes]());
  if (!memory_)
    return false;
  width_ = width;
  height_ = height;
  bitsPerPixel_ = bitsPerPixel;
  stride_ = static_cast<int>(stride);
  bottomUp_ = bottomUp;
  dib_ = dib;
  byteCount_ = static_cast<std::size_t>(bytes);
  if (bitsPerPixel == 1 || bitsPerPixel == 8) {
    // 2 or 256 entries, so that any stored pixel value is a valid index. Whoever replaces the
    // table through colors() has to keep that size, as Read indexes it unchecked.
    colors_.assign(std::size_t(1) << bitsPerPixel, RGBQUAD{0, 0, 0, 0});
  } else {
    colors_.clear();
  }
  return true;
}

// Index of the entry with the smallest squared RGB distance; the first wins a tie and an empty
// table gives 0. In a black and white table 0x808080 is 3·128² = 49152 from black and 3·127² =
// 48387 from white, so it maps to white.
int Bitmap::NearestColor(std::uint32_t argb) const
{
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  int best = 0;
  int bestDistance = INT_MAX;
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    const int dr = colors_[i].rgbRed - r, dg = colors_[i].rgbGreen - g, db = colors_[i].rgbBlue - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
      if (distance == 0)
        break;
    }
  }
  return best;
}

// Returns the pixel as 0xRRGGBB; only 32-bit pixels carry a top byte through. The coordinates are
// not checked, so callers must clip to the bitmap first.
std::uint32_t Bitmap::Read(int x, int y) const
{
  const std::uint8_t* row = Row(y);
  switch (bitsPerPixel_) {
  case 32:
  {
    std::uint32_t value;
    std::memcpy(&value, row + x * 4, 4);
    return value;
  }
  case 24:
  {
    const std::uint8_t* p = row + x * 3;
    // Stored in the order blue, green, red.
    return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
  }
  case 16:
  {
    std::uint16_t v;
    std::memcpy(&v, row + x * 2, 2);
    // 5-bit channels widened to 8 bits with their top bits repeated below.
    const std::uint32_t r = (v >> 10) & 0x1F, g = (v >> 5) & 0x1F, b = v & 0x1F;
    // A channel of 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132, so full intensity stays
    // full.
    return ((r << 3) | (r >> 2)) << 16 | ((g << 3) | (g >> 2)) << 8 | ((b << 3) | (b >> 2));
  }
  case 8:
  {
    const RGBQUAD& c = colors_[row[x]];
    return std::uint32_t(c.rgbRed) << 16 | std::uint32_t(c.rgbGreen) << 8 | c.rgbBlue;
  }
  case 1:
  {
    // The leftmost pixel is the highest bit of its byte: x = 10 lies in byte 1 and is shifted down
    // by 7 - 2 = 5.
    const RGBQUAD& c = colors_[(row[x >> 3] >> (7 - (x & 7))) & 1];
    return std::uint32_t(c.rgbRed) << 16 | std::uint32_t(c.rgbGreen) << 8 | c.rgbBlue;
  }
  default: return 0;
  }
}

// The counterpart of Read, with the same duty on callers to clip. The top byte of argb is stored
// only at 32 bits.
void Bitmap::Write(int x, int y, std::uint32_t argb)
{
  std::uint8_t* row = Row(y);
  switch (bitsPerPixel_) {
  case 32: std::memcpy(row + x * 4, &argb, 4); break;
  case 24:
  {
    std::uint8_t* p = row + x * 3;
    p[0] = argb & 0xFF;
    p[1] = (argb >> 8) & 0xFF;
    p[2] = (argb >> 16) & 0xFF;
    break;
  }
  case 16:
  {
    // Keeps the top 5 bits of each channel without rounding. Since Read widens by repeating the
    // top bits below, writing back a value it returned stores the same channels.
    const std::uint16_t v =
        static_cast<std::uint16_t>(((argb >> 19) & 0x1F) << 10 | ((argb >> 11) & 0x1F) << 5 | ((argb >> 3) & 0x1F));
    std::memcpy(row + x * 2, &v, 2);
    break;
  }
  case 8: row[x] = static_cast<std::uint8_t>(NearestColor(argb)); break;
  case 1:
  {
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
    // With two entries, the index is the bit: 1 sets it, 0 clears it, and the other seven pixels
    // of the byte stay.
    if (NearestColor(argb) != 0) {
      row[x >> 3] |= mask;
    } else {
      row[x >> 3] &= static_cast<std::uint8_t>(~mask);
    }
    break;
  }
  default: break;
  }
}

// Adds one use to each selected object. DeleteObject refuses an object with uses, so each live or
// saved copy of a state must hold its own and give them back through UnuseAll.
void DCState::UseAll() const
{
  for (Object* object : {static_cast<Object*>(bitmap), static_cast<Object*>(pen), static_cast<Object*>(brush), font})
    if (object != nullptr)
      object->Use();
}

void DCState::UnuseAll() const
{
  for (Object* object : {static_cast<Object*>(bitmap), static_cast<Object*>(pen), static_cast<Object*>(brush), font})
    if (object != nullptr)
      object->Unuse();
}

// The current state and each level still saved hold separate uses, so a DC deleted without
// RestoreDC gives them all back here.
DC::~DC()
{
  state.UnuseAll();
  for (const DCState& s : saved)
    s.UnuseAll();
}

// A screen DC has no pixels here and reports an empty surface, which makes its drawable area empty
// too.
RECT DC::SurfaceBounds() const
{
  if (screen || state.bitmap == nullptr)
    return RECT{0, 0, 0, 0};
  return state.bitmap->Bounds();
}

// The surface cut by the visible region, then by the clip region. Each applies only when its flag
// is set, because an empty list under a set flag means nothing may be drawn.
RectList DC::DrawableRects() const
{
  const RECT bounds = SurfaceBounds();
  RectList all = RectsFromRect(bounds);
  if (hasVisible)
    all = CombineRects(visible, all, RGN_AND);
  if (!state.hasClip)
    return all;
  return CombineRects(state.clip, all, RGN_AND);
}

// A short cut for DrawableRects when the area is one rectangle. False means a region has several
// rectangles and the caller needs the full list; true with an empty box means there is nothing to
// draw on.
bool DC::DrawableBox(RECT& box) const
{
  if ((hasVisible && visible.size() > 1) || (state.hasClip && state.clip.size() > 1))
    return false;
  box = SurfaceBounds();
  auto cut = [&box](const RectList& by) {
    if (by.empty()) {
      box = RECT{0, 0, 0, 0};
      return;
    }
    box = RECT{std::max(box.left, by[0].left), std::max(box.top, by[0].top), std::min(box.right, by[0].right),
               std::min(box.bottom, by[0].bottom)};
  };
  if (hasVisible)
    cut(visible);
  if (state.hasClip)
    cut(state.clip);
  // Rectangles that do not meet leave an inverted box, which is normalised to the empty one.
  if (box.right <= box.left || box.bottom <= box.top)
    box = RECT{0, 0, 0, 0};
  return true;
}

}  // namespace gdi
}  // namespace platform

using namespace platform::gdi;

namespace {

// Origins stay within +-2^30, so that device bounds minus the origin always fit.
LONG SaturateOrigin(std::int64_t value)
{
  const std::int64_t limit = std::int64_t(1) << 30;
  return static_cast<LONG>(value < -limit ? -limit : (value > limit ? limit : value));
}

HDC NewDC(bool screen)
{
  auto dc = std::make_unique<DC>(screen);
  dc->state.pen = static_cast<Pen*>(Stock(BLACK_PEN));
  dc->state.brush = static_cast<Brush*>(Stock(WHITE_BRUSH));
  dc->state.bitmap = screen ? nullptr : DefaultBitmap();
  // The selected objects are counted before the DC is registered, so that its destructor has a
  // matching use to give back for each.
  dc->state.UseAll();
  return static_cast<HDC>(Register(std::move(dc)));
}

}  // namespace

namespace platform {
namespace gdi {

void FreeDC(DC* dc) { Destroy(dc); }

// Like NewDC, but draws on the given surface and belongs to a window. The surface is counted as in
// use, so DeleteObject refuses it while this DC has it selected.
DC* NewWindowDC(HWND window, Bitmap* surface)
{
  auto dc = std::make_unique<DC>(false, window);
  dc->state.pen = static_cast<Pen*>(Stock(BLACK_PEN));
  dc->state.brush = static_cast<Brush*>(Stock(WHITE_BRUSH));
  dc->state.bitmap = surface;
  dc->state.UseAll();
  // Kept because the move below empties dc.
  DC* made = dc.get();
  Register(std::move(dc));
  return made;
}

}  // namespace gdi
}  // namespace platform

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
  DC* target = LookupDC(dc);
  Object* chosen = Lookup(object, 0);
  if (target == nullptr || chosen == nullptr)
    return nullptr;
  // Points at the state's member for the object's type, viewed as an Object pointer. That relies
  // on Object being at the start of each class, as Destroy does.
  Object** slot = nullptr;
  switch (chosen->type()) {
  case OBJ_PEN: slot = reinterpret_cast<Object**>(&target->state.pen); break;
  case OBJ_BRUSH: slot = reinterpret_cast<Object**>(&target->state.brush); break;
  case OBJ_FONT: slot = &target->state.font; break;
  case OBJ_BITMAP:
    // Only memory DCs take a bitmap; a screen DC has none and a window context keeps its surface.
    if (target->screen || target->window != nullptr)
      return nullptr;
    slot = reinterpret_cast<Object**>(&target->state.bitmap);
    break;
  case OBJ_REGION:
    // A region does not occupy a slot: the integer result of SelectClipRgn is returned in handle
    // form, not a previous object.
    return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(SelectClipRgn(dc, static_cast<HRGN>(object))));
  default: return nullptr;
  }
  Object* previous = *slot;
  // The new use is added before the old one is dropped, so reselecting the current object does not
  // bring its count down to zero in between.
  chosen->Use();
  if (previous != nullptr)
    previous->Unuse();
  *slot = chosen;
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return nullptr;
  switch (type) {
  case OBJ_PEN: return target->state.pen;
  case OBJ_BRUSH: return target->state.brush;
  case OBJ_FONT: return target->state.font;
  case OBJ_BITMAP:
    // A window context's surface belongs to the window manager.
    return target->window != nullptr ? nullptr : target->state.bitmap;
  default: return nullptr;
  }
}

// Copies the description of an object. For bitmaps, pens and brushes a null buffer asks for the
// size needed, and a buffer that is too small gets 0 with nothing written.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer)
{
  Object* found = Lookup(object, 0);
  if (found == nullptr)
    return 0;
  if (found->type() == OBJ_BITMAP) {
    if (buffer == nullptr)
      return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP)))
      return 0;
    Bitmap* bitmap = static_cast<Bitmap*>(found);
    BITMAP info{};
    info.bmType = 0;
    info.bmWidth = bitmap->width();
    info.bmHeight = bitmap->height();
    info.bmWidthBytes = bitmap->stride();
    info.bmPlanes = 1;
    info.bmBitsPixel = static_cast<WORD>(bitmap->bitsPerPixel());
    // Only a DIB exposes its pixel memory; other bitmaps report null.
    info.bmBits = bitmap->dib() ? bitmap->memory() : nullptr;
    std::memcpy(buffer, &info, sizeof info);
    return sizeof(BITMAP);
  }
  if (found->type() == OBJ_PEN) {
    if (buffer == nullptr)
      return sizeof(LOGPEN);
    if (size < static_cast<int>(sizeof(LOGPEN)))
      return 0;
    std::memcpy(buffer, &static_cast<Pen*>(found)->log, sizeof(LOGPEN));
    return sizeof(LOGPEN);
  }
  if (found->type() == OBJ_BRUSH) {
    if (buffer == nullptr)
      return sizeof(LOGBRUSH);
    if (size < static_cast<int>(sizeof(LOGBRUSH)))
      return 0;
    std::memcpy(buffer, &static_cast<Brush*>(found)->log, sizeof(LOGBRUSH));
    return sizeof(LOGBRUSH);
  }
  if (found->type() == OBJ_FONT)
    return GetFontObject(found, size, buffer);
  return 0;
}

DWORD GetObjectType(HGDIOBJ object)
{
  Object* found = Lookup(object, 0);
  return found == nullptr ? 0 : found->type();
}

// DCs are refused because they end through DeleteDC or ReleaseDC.
BOOL DeleteObject(HGDIOBJ object)
{
  Object* found = Lookup(object, 0);
  if (found == nullptr || found->type() == OBJ_DC || found->type() == OBJ_MEMDC)
    return FALSE;
  // Tested before the uses: a stock object reports success and stays, even while it is selected
  // somewhere.
  if (found->stock())
    return TRUE;
  if (found->uses() > 0)
    return FALSE;
  Destroy(found);
  return TRUE;
}

HGDIOBJ GetStockObject(int index)
{
  return index == DEFAULT_GUI_FONT || index == SYSTEM_FONT ? StockFont(index) : Stock(index);
}

// The reference is only checked for validity, and nothing is taken from it. The new DC starts on
// the 1x1 monochrome default bitmap, so a bitmap must be selected before drawing has room.
HDC CreateCompatibleDC(HDC reference)
{
  if (reference != nullptr && LookupDC(reference) == nullptr)
    return nullptr;
  return NewDC(false);
}

BOOL DeleteDC(HDC dc)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return FALSE;
  FreeDC(target);
  return TRUE;
}

// A null window gives a new screen DC on each call, which ReleaseDC frees. A window's context
// comes from the window code and has to go back to it.
HDC GetDC(HWND window)
{
  if (window != nullptr)
    return platform::user::GetWindowContext(window, false);
  return NewDC(true);
}

int ReleaseDC(HWND window, HDC dc)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return 0;
  if (target->window != nullptr)
    return platform::user::ReleaseWindowContext(window, dc);
  FreeDC(target);
  return 1;
}

HWND WindowFromDC(HDC dc)
{
  DC* target = LookupDC(dc);
  return target == nullptr ? nullptr : target->window;
}

int SaveDC(HDC dc)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return 0;
  // The uses are added before the copy is pushed, so the live state and the saved one each own a
  // set.
  target->state.UseAll();
  target->saved.push_back(target->state);
  return static_cast<int>(target->saved.size());
}

BOOL RestoreDC(HDC dc, int savedLevel)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return FALSE;
  const int count = static_cast<int>(target->saved.size());
  // Negative levels count back from the newest: with 3 saved, -1 gives 3 + 1 - 1 = 3 and -3 gives
  // 1. Zero and anything beyond the stack fail.
  const int level = savedLevel < 0 ? count + 1 + savedLevel : savedLevel;
  if (level < 1 || level > count)
    return FALSE;
  // Levels above the requested one are discarded with their uses; restoring level 1 of 3 drops 3,
  // then 2.
  while (static_cast<int>(target->saved.size()) > level) {
    target->saved.back().UnuseAll();
    target->saved.pop_back();
  }
  // The live state gives back its uses before it is overwritten, as afterwards its objects could
  // no longer be found.
  target->state.UnuseAll();
  target->state = target->saved.back();  // its uses move with it
  target->saved.pop_back();
  return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return CLR_INVALID;
  const COLORREF previous = target->state.textColor;
  // Only the three colour bytes are kept, so a stored colour can never equal CLR_INVALID, the
  // failure result.
  target->state.textColor = color & 0xFFFFFF;
  return previous;
}

COLORREF GetTextColor(HDC dc)
{
  DC* target = LookupDC(dc);
  return target == nullptr ? CLR_INVALID : target->state.textColor;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return CLR_INVALID;
  const COLORREF previous = target->state.bkColor;
  target->state.bkColor = color & 0xFFFFFF;
  return previous;
}

COLORREF GetBkColor(HDC dc)
{
  DC* target = LookupDC(dc);
  return target == nullptr ? CLR_INVALID : target->state.bkColor;
}

int SetBkMode(HDC dc, int mode)
{
  DC* target = LookupDC(dc);
  if (target == nullptr || (mode != TRANSPARENT && mode != OPAQUE))
    return 0;
  const int previous = target->state.bkMode;
  target->state.bkMode = mode;
  return previous;
}

int GetBkMode(HDC dc)
{
  DC* target = LookupDC(dc);
  return target == nullptr ? 0 : target->state.bkMode;
}

int SetStretchBltMode(HDC dc, int mode)
{
  DC* target = LookupDC(dc);
  // The modes are consecutive numbers, so a range check covers them; 0 lies outside and can signal
  // failure.
  if (target == nullptr || mode < BLACKONWHITE || mode > HALFTONE)
    return 0;
  const int previous = target->state.stretchMode;
  target->state.stretchMode = mode;
  return previous;
}

int GetStretchBltMode(HDC dc)
{
  DC* target = LookupDC(dc);
  return target == nullptr ? 0 : target->state.stretchMode;
}

// The stored origin includes a window context's device origin; callers see it without.
static POINT CallerOrigin(const DC* dc)
{
  return POINT{dc->state.origin.x - dc->device.x, dc->state.origin.y - dc->device.y};
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return FALSE;
  if (previous != nullptr)
    *previous = CallerOrigin(target);
  // Stored with the device origin added: with device.x = 100, setting x = 5 stores 105 and
  // CallerOrigin reports 5. The sum is made in 64 bits before it is saturated, so it cannot
  // overflow.
  target->state.origin =
      POINT{SaturateOrigin(std::int64_t(x) + target->device.x), SaturateOrigin(std::int64_t(y) + target->device.y)};
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return FALSE;
  if (previous != nullptr)
    *previous = CallerOrigin(target);
  // The stored origin already includes the device origin, so only the offset is added.
  target->state.origin.x = SaturateOrigin(std::int64_t(target->state.origin.x) + dx);
  target->state.origin.y = SaturateOrigin(std::int64_t(target->state.origin.y) + dy);
  return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT origin)
{
  DC* target = LookupDC(dc);
  if (target == nullptr || origin == nullptr)
    return FALSE;
  *origin = CallerOrigin(target);
  return TRUE;
}

HPEN CreatePen(int style, int width, COLORREF color)
{
  // A negative style turns into a large unsigned value, which CreatePenIndirect rejects with its
  // check against PS_NULL.
  const LOGPEN log{static_cast<UINT>(style), {width, 0}, color};
  return CreatePenIndirect(&log);
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
  if (pen == nullptr || pen->lopnStyle > PS_NULL)
    return nullptr;
  LOGPEN log = *pen;
  log.lopnColor &= 0xFFFFFF;
  return static_cast<HPEN>(Register(std::make_unique<Pen>(log)));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
  const LOGBRUSH log{BS_SOLID, color, 0};
  return CreateBrushIndirect(&log);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
  // Only solid and null brushes exist here; hatched and pattern styles yield a null handle.
  if (brush == nullptr || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL))
    return nullptr;
  LOGBRUSH log = *brush;
  log.lbColor &= 0xFFFFFF;
  return static_cast<HBRUSH>(Register(std::make_unique<Brush>(log)));
}
