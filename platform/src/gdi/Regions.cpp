// Regions as banded rectangle lists, and the clip region of a device context.
#include "GdiObjects.h"

#include <cstring>

#include <algorithm>

namespace platform {
namespace gdi {
namespace {

// Represents areas as banded rectangle lists and combines them by cutting both operands into cells
// that lie wholly inside or outside each. The region calls look handles up, work on these lists
// and report the result's complexity. The clip calls keep a second set of lists in the device
// context, held in surface coordinates, so regions are moved by the window's device origin on the
// way in and back on the way out. A clip flag separates "no clip region" from an empty one.
typedef std::vector<std::pair<LONG, LONG>> Spans;

// RGN_COPY falls to the default and keeps the first operand.
bool InMode(bool a, bool b, int mode)
{
  switch (mode) {
  case RGN_AND: return a && b;
  case RGN_OR: return a || b;
  case RGN_XOR: return a != b;
  case RGN_DIFF: return a && !b;
  default: return a;
  }
}

// Spans of the rectangles that cover the whole band [top, bottom), into `spans`.
void SpansIn(const RectList& rects, LONG top, LONG bottom, Spans& spans)
{
  spans.clear();
  for (const RECT& r : rects)
    if (r.top <= top && r.bottom >= bottom)
      spans.emplace_back(r.left, r.right);
}

// One span is enough to test: x0 and x1 are neighbouring edges, so no span begins or ends between
// them.
bool Covered(const Spans& spans, LONG x0, LONG x1)
{
  for (const auto& s : spans)
    if (s.first <= x0 && s.second >= x1)
      return true;
  return false;
}

}  // namespace

// Drops empty and inverted rectangles, which keeps them out of every list built here; corners in
// the wrong order must be normalised first.
RectList RectsFromRect(const RECT& rect)
{
  RectList list;
  if (rect.right > rect.left && rect.bottom > rect.top)
    list.push_back(rect);
  return list;
}

// Builds a new list, so the caller may assign the result over either operand. Both inputs must
// already be free of overlaps.
RectList CombineRects(const RectList& a, const RectList& b, int mode)
{
  // Two rectangles meet in one rectangle or none: what the bands below would give.
  if (mode == RGN_AND && a.size() == 1 && b.size() == 1) {
    const RECT r{std::max(a[0].left, b[0].left), std::max(a[0].top, b[0].top), std::min(a[0].right, b[0].right),
                 std::min(a[0].bottom, b[0].bottom)};
    return r.right > r.left && r.bottom > r.top ? RectList{r} : RectList{};
  }
  // The band's lists live outside the loop so that their storage is reused from band to band.
  std::vector<LONG> ys, xs;
  ys.reserve(2 * (a.size() + b.size()));
  xs.reserve(2 * (a.size() + b.size()));
  Spans inA, inB, band, previous;
  for (const RectList* list : {&a, &b})
    for (const RECT& r : *list) {
      ys.push_back(r.top);
      ys.push_back(r.bottom);
    }
  // After sorting, neighbouring values bound bands in which no rectangle begins or ends.
  // Rectangles from 0 to 10 and 5 to 15 give the bands 0-5, 5-10 and 10-15.
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  RectList result;
  LONG previousBottom = 0;
  std::size_t previousStart = 0;
  // Written as i + 1 < size because the size is unsigned: with two empty lists, size - 1 would
  // wrap.
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    const LONG top = ys[i], bottom = ys[i + 1];
    SpansIn(a, top, bottom, inA);
    SpansIn(b, top, bottom, inB);
    xs.clear();
    for (const Spans* spans : {&inA, &inB})
      for (const auto& s : *spans) {
        xs.push_back(s.first);
        xs.push_back(s.second);
      }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    band.clear();
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
      if (!InMode(Covered(inA, xs[k], xs[k + 1]), Covered(inB, xs[k], xs[k + 1]), mode))
        continue;
      // Adjoining cells join into one span. For [0,10) and [5,15), RGN_OR turns the cells 0-5,
      // 5-10 and 10-15 into 0-15, while RGN_XOR keeps 0-5 and 10-15 apart.
      if (!band.empty() && band.back().second == xs[k]) {
        band.back().second = xs[k + 1];
      } else {
        band.emplace_back(xs[k], xs[k + 1]);
      }
    }
    if (band.empty()) {
      previous.clear();
      continue;
    }
    // A band with the same spans directly below the last one lengthens its rectangles instead of
    // adding new ones. {0,0,10,5} or {0,5,10,10} thus becomes the single {0,0,10,10}, which
    // ComplexityOf needs to report a simple region.
    if (!previous.empty() && previousBottom == top && band == previous) {
      for (std::size_t k = previousStart; k < result.size(); ++k)
        result[k].bottom = bottom;
    } else {
      previousStart = result.size();
      for (const auto& s : band)
        result.push_back(RECT{s.first, top, s.second, bottom});
      // The swap hands the old storage to band, which the next turn clears.
      previous.swap(band);
    }
    previousBottom = bottom;
  }
  return result;
}

// Left and right edges differ from band to band, so all rectangles are scanned.
RECT BoundsOf(const RectList& rects)
{
  if (rects.empty())
    return RECT{0, 0, 0, 0};
  RECT box = rects.front();
  for (const RECT& r : rects) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

int ComplexityOf(const RectList& rects)
{
  if (rects.empty())
    return NULLREGION;
  return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Right and bottom edges are outside: a rectangle from 0 to 10 contains 9 but not 10.
bool RectsContain(const RectList& rects, int x, int y)
{
  for (const RECT& r : rects)
    if (r.left <= x && x < r.right && r.top <= y && y < r.bottom)
      return true;
  return false;
}

}  // namespace gdi
}  // namespace platform

using namespace platform::gdi;

namespace {

RECT Normalised(int left, int top, int right, int bottom)
{
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

void OffsetRects(RectList& rects, int dx, int dy)
{
  for (RECT& r : rects) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
  auto region = std::make_unique<Region>();
  region->rects = RectsFromRect(Normalised(left, top, right, bottom));
  return static_cast<HRGN>(Register(std::move(region)));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
  if (rect == nullptr)
    return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
  Region* target = LookupRegion(region);
  if (target == nullptr)
    return FALSE;
  target->rects = RectsFromRect(Normalised(left, top, right, bottom));
  return TRUE;
}

// The second source is looked up only when the mode uses it, so RGN_COPY accepts any value there.
// The destination may also be a source, and it stays unchanged on error.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode)
{
  Region* target = LookupRegion(destination);
  Region* a = LookupRegion(source1);
  if (target == nullptr || a == nullptr || mode < RGN_AND || mode > RGN_COPY)
    return ERROR;
  if (mode == RGN_COPY) {
    target->rects = a->rects;
  } else {
    Region* b = LookupRegion(source2);
    if (b == nullptr)
      return ERROR;
    target->rects = CombineRects(a->rects, b->rects, mode);
  }
  return ComplexityOf(target->rects);
}

int OffsetRgn(HRGN region, int dx, int dy)
{
  Region* target = LookupRegion(region);
  if (target == nullptr)
    return ERROR;
  OffsetRects(target->rects, dx, dy);
  return ComplexityOf(target->rects);
}

int GetRgnBox(HRGN region, LPRECT box)
{
  Region* target = LookupRegion(region);
  if (target == nullptr || box == nullptr)
    return ERROR;
  *box = BoundsOf(target->rects);
  return ComplexityOf(target->rects);
}

BOOL PtInRegion(HRGN region, int x, int y)
{
  Region* target = LookupRegion(region);
  return target != nullptr && RectsContain(target->rects, x, y);
}

// Two regions are equal when no point belongs to just one of them; two empty regions are equal.
BOOL EqualRgn(HRGN a, HRGN b)
{
  Region* ra = LookupRegion(a);
  Region* rb = LookupRegion(b);
  if (ra == nullptr || rb == nullptr)
    return FALSE;
  return CombineRects(ra->rects, rb->rects, RGN_XOR).empty();
}

DWORD GetRegionData(HRGN region, DWORD size, LPRGNDATA data)
{
  Region* source = LookupRegion(region);
  if (source == nullptr)
    return 0;
  const std::size_t needed = sizeof(RGNDATAHEADER) + source->rects.size() * sizeof(RECT);
  // A null or short buffer gets nothing written; the return value tells the size to allocate.
  if (data == nullptr || size < needed)
    return static_cast<DWORD>(needed);
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(source->rects.size());
  data->rdh.nRgnSize = static_cast<DWORD>(source->rects.size() * sizeof(RECT));
  data->rdh.rcBound = source->rects.empty() ? RECT{0, 0, 0, 0} : BoundsOf(source->rects);
  if (!source->rects.empty())
    std::memcpy(reinterpret_cast<char*>(data) + sizeof(RGNDATAHEADER), source->rects.data(),
                source->rects.size() * sizeof(RECT));
  return static_cast<DWORD>(needed);
}

namespace {

// Clip regions are given in device coordinates; a window context's device origin moves them
// onto its surface.
RectList ToSurface(const DC* dc, RectList rects)
{
  if (dc->device.x == 0 && dc->device.y == 0)
    return rects;
  // Edges saturate rather than wrap: a right edge of INT32_MAX moved by 8 stays INT32_MAX, so a
  // huge region remains huge.
  for (RECT& r : rects) {
    r.left = SaturateToLong(std::int64_t(r.left) + dc->device.x);
    r.right = SaturateToLong(std::int64_t(r.right) + dc->device.x);
    r.top = SaturateToLong(std::int64_t(r.top) + dc->device.y);
    r.bottom = SaturateToLong(std::int64_t(r.bottom) + dc->device.y);
  }
  return rects;
}

}  // namespace

int SelectClipRgn(HDC dc, HRGN region)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return ERROR;
  // A null region removes the clip. Selecting an empty region is different: hasClip is set with no
  // rectangles, and nothing can be drawn.
  if (region == nullptr) {
    target->state.hasClip = false;
    target->state.clip.clear();
    return SIMPLEREGION;
  }
  Region* source = LookupRegion(region);
  if (source == nullptr)
    return ERROR;
  target->state.hasClip = true;
  target->state.clip = ToSurface(target, source->rects);
  return ComplexityOf(target->state.clip);
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode)
{
  DC* target = LookupDC(dc);
  if (target == nullptr || mode < RGN_AND || mode > RGN_COPY)
    return ERROR;
  if (mode == RGN_COPY || region == nullptr) {
    // Only RGN_COPY gives a null region a meaning, that of removing the clip.
    if (region == nullptr && mode != RGN_COPY)
      return ERROR;
    return SelectClipRgn(dc, region);
  }
  Region* source = LookupRegion(region);
  if (source == nullptr)
    return ERROR;
  // Without a clip region the whole surface is the current clip.
  const RectList current = target->state.hasClip ? target->state.clip : RectsFromRect(target->SurfaceBounds());
  // The current clip is already in surface coordinates, so only the new region is moved.
  target->state.clip = CombineRects(current, ToSurface(target, source->rects), mode);
  target->state.hasClip = true;
  return ComplexityOf(target->state.clip);
}

// Returns 1 with a copy of the clip, 0 when none is selected (the region is then left alone), and
// -1 for a bad handle.
int GetClipRgn(HDC dc, HRGN region)
{
  DC* target = LookupDC(dc);
  Region* destination = LookupRegion(region);
  if (target == nullptr || destination == nullptr)
    return -1;
  if (!target->state.hasClip)
    return 0;
  destination->rects = target->state.clip;
  // Undoes the shift of ToSurface, so the caller gets back the coordinates it selected.
  for (RECT& r : destination->rects) {
    r.left -= target->device.x;
    r.right -= target->device.x;
    r.top -= target->device.y;
    r.bottom -= target->device.y;
  }
  return 1;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return ERROR;
  // Logical coordinates need only state.origin to reach the surface; the device origin is not
  // added again.
  const POINT o = target->state.origin;
  const RectList rect =
      RectsFromRect(Normalised(SaturateToLong(std::int64_t(left) + o.x), SaturateToLong(std::int64_t(top) + o.y),
                               SaturateToLong(std::int64_t(right) + o.x), SaturateToLong(std::int64_t(bottom) + o.y)));
  const RectList current = target->state.hasClip ? target->state.clip : RectsFromRect(target->SurfaceBounds());
  target->state.clip = CombineRects(current, rect, RGN_AND);
  target->state.hasClip = true;
  return ComplexityOf(target->state.clip);
}

int GetClipBox(HDC dc, LPRECT box)
{
  DC* target = LookupDC(dc);
  if (target == nullptr || box == nullptr)
    return ERROR;
  RECT bounds{0, 0, 0, 0};
  int complexity = NULLREGION;
  // The single box spares building a list in the common simple case; false means the full list is
  // needed.
  if (target->DrawableBox(bounds)) {
    complexity = bounds.right > bounds.left ? SIMPLEREGION : NULLREGION;
  } else {
    const RectList drawable = target->DrawableRects();
    bounds = BoundsOf(drawable);
    complexity = ComplexityOf(drawable);
  }
  const POINT o = target->state.origin;
  bounds.left -= o.x;
  bounds.right -= o.x;
  bounds.top -= o.y;
  bounds.bottom -= o.y;
  // Subtracting the origin would turn an empty box into, say, (-10,-20,-10,-20) for origin
  // (10,20), so it is reset to zeros.
  if (complexity == NULLREGION)
    bounds = RECT{0, 0, 0, 0};
  *box = bounds;
  return complexity;
}
