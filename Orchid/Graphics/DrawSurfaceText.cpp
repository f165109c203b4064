// Text operations of the GDI draw surface. GDI text output leaves alpha 0 in the pixels it
// touches, so text onto a 32-bit target is drawn into two scratch bitmaps (a colour copy of the
// area and a white-on-black coverage mask) and merged back with the coverage as alpha.
#include "Orchid/Graphics/DrawSurface.h"

#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/FontDescription.h"
#include "Orchid/Graphics/IBitmap.h"
#include "Orchid/Graphics/IFont.h"
#include "Orchid/Graphics/TextGeometry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Orchid {
namespace Graphics {
namespace {

// The rotation of the font selected in dc, in degrees (0 when none can be read).
float SelectedFontAngle(HDC dc)
{
  CFontDescription description;
  ReadFontHandle(static_cast<HFONT>(::GetCurrentObject(dc, OBJ_FONT)), description);
  return description.GetAngle();
}

Core::C2DSize RawExtent(HDC dc, char const* text)
{
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  return Core::C2DSize(size.cx, size.cy);
}

// Text into a rectangle on an ordinary target: DrawTextA, or for rotated fonts TextOutA from
// the corner that keeps the turned text inside the rectangle.
void DrawTextIntoRect(HDC dc, char const* text, Core::C2DRectangle const& rect, CTextOptions const& options,
                      float angle)
{
  const int length = static_cast<int>(std::strlen(text));
  if (angle == 0.0f) {
    RECT r{rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
    ::DrawTextA(dc, text, length, &r, options.ToDrawTextFlags());
    return;
  }
  const Core::C2DPoint start = RotatedTextStart(rect, RawExtent(dc, text), angle);
  ::TextOutA(dc, start.x, start.y, text, length);
}

// A 32-bit or 24-bit DIB selected into its own memory device context.
class CScratch
{
public:
  CScratch(Core::C2DSize const& size, int bitsPerPixel)
      : m_bitmap(CreateDIB(size, bitsPerPixel)), m_dc(nullptr), m_previous(nullptr), m_size(size)
  {
    if (m_bitmap == nullptr)
      return;
    m_dc = ::CreateCompatibleDC(nullptr);
    if (m_dc != nullptr)
      m_previous = ::SelectObject(m_dc, m_bitmap);
  }
  ~CScratch()
  {
    if (m_dc != nullptr) {
      if (m_previous != nullptr)
        ::SelectObject(m_dc, m_previous);
      ::DeleteDC(m_dc);
    }
    if (m_bitmap != nullptr)
      ::DeleteObject(m_bitmap);
  }
  CScratch(CScratch const&) = delete;
  CScratch& operator=(CScratch const&) = delete;

  bool IsValid() const { return m_previous != nullptr; }
  HDC dc() const { return m_dc; }
  // Row y counted from the top.
  std::uint8_t* Row(int y) const
  {
    const int stride = ((m_size.width * GetBitmapDepth(m_bitmap) + 31) / 32) * 4;
    return static_cast<std::uint8_t*>(GetBitmapBits(m_bitmap)) +
           static_cast<std::size_t>(m_size.height - 1 - y) * stride;
  }

private:
  HBITMAP m_bitmap;
  HDC m_dc;
  HGDIOBJ m_previous;
  Core::C2DSize m_size;
};

// Draws text through scratch bitmaps onto a 32-bit target. area is the text's rectangle in the
// surface's own coordinates; draw puts the text into a scratch context whose (0, 0) is the
// area's top-left corner.
template <class Draw>
void DrawTextOnto32Bit(HDC dc, IBitmap& target, Core::C2DPoint const& origin, Core::C2DRectangle const& area,
                       Draw const& draw)
{
  const Core::C2DSize targetSize = target.GetSize();
  void* bits = target.GetBits();
  if (bits == nullptr)
    return;
  // The area in target pixels, cut on all four sides; the scratch frame keeps the area's corner.
  const Core::C2DRectangle placed(area.left + origin.x, area.top + origin.y, area.width, area.height);
  const Core::C2DRectangle cut = CutToTarget(placed, targetSize);
  if (cut.width <= 0 || cut.height <= 0)
    return;
  const Core::C2DPoint shift(placed.left - cut.left, placed.top - cut.top);
  const Core::C2DSize size(cut.width, cut.height);

  CScratch colour(size, 32), mask(size, 24);
  if (!colour.IsValid() || !mask.IsValid())
    return;
  HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
  if (clip != nullptr && ::GetClipRgn(dc, clip) == 1) {
    ::OffsetRgn(clip, -cut.left, -cut.top);
    ::SelectClipRgn(colour.dc(), clip);
  }
  if (clip != nullptr)
    ::DeleteObject(clip);

  ::BitBlt(colour.dc(), 0, 0, size.width, size.height, dc, cut.left - origin.x, cut.top - origin.y, SRCCOPY);
  for (int y = 0; y < size.height; ++y) {
    std::uint8_t* row = colour.Row(y);
    for (int x = 0; x < size.width; ++x)
      row[x * 4 + 3] = 0xFF;
  }

  HGDIOBJ font = ::GetCurrentObject(dc, OBJ_FONT);
  const int mode = ::GetBkMode(dc);
  ::SetTextColor(colour.dc(), ::GetTextColor(dc));
  ::SetBkColor(colour.dc(), ::GetBkColor(dc));
  ::SetTextColor(mask.dc(), RGB(255, 255, 255));
  HGDIOBJ colourFont = nullptr, maskFont = nullptr;
  if (font != nullptr) {
    colourFont = ::SelectObject(colour.dc(), font);
    maskFont = ::SelectObject(mask.dc(), font);
  }
  ::SetBkMode(colour.dc(), mode);
  ::SetBkMode(mask.dc(), mode);
  draw(colour.dc(), shift);
  draw(mask.dc(), shift);
  if (colourFont != nullptr)
    ::SelectObject(colour.dc(), colourFont);
  if (maskFont != nullptr)
    ::SelectObject(mask.dc(), maskFont);

  std::uint32_t* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < size.height; ++y) {
    const std::uint8_t* colourRow = colour.Row(y);
    const std::uint8_t* maskRow = mask.Row(y);
    std::uint32_t* targetRow =
        pixels + static_cast<std::size_t>(targetSize.height - 1 - (cut.top + y)) * targetSize.width + cut.left;
    for (int x = 0; x < size.width; ++x) {
      std::uint32_t o;
      std::memcpy(&o, colourRow + x * 4, 4);
      const std::uint8_t* m = maskRow + x * 3;
      targetRow[x] = MergeTextPixel(targetRow[x], o, m[2], m[1], m[0]);
    }
  }
}

}  // namespace

void CDrawSurface::DrawTextAt(char const* text, Core::C2DPoint const& point)
{
  HDC dc = GetDC();
  if (text == nullptr || dc == nullptr)
    return;
  IBitmap* target = GetTargetBitmap();
  if (target == nullptr || target->GetBitsPerPixel() != 32) {
    ::TextOutA(dc, point.x, point.y, text, static_cast<int>(std::strlen(text)));
    return;
  }
  const Core::C2DSize extent = GetTextExtent(text);
  DrawTextOnto32Bit(dc, *target, GetOrigin(), Core::C2DRectangle(point.x, point.y, extent.width, extent.height),
                    [text](HDC scratch, Core::C2DPoint const& at) {
                      ::TextOutA(scratch, at.x, at.y, text, static_cast<int>(std::strlen(text)));
                    });
}

void CDrawSurface::DrawTextInRect(char const* text, Core::C2DRectangle const& rect, CTextOptions const& options)
{
  HDC dc = GetDC();
  if (text == nullptr || dc == nullptr)
    return;
  const float angle = SelectedFontAngle(dc);
  IBitmap* target = GetTargetBitmap();
  if (target == nullptr || target->GetBitsPerPixel() != 32) {
    DrawTextIntoRect(dc, text, rect, options, angle);
    return;
  }
  DrawTextOnto32Bit(
      dc, *target, GetOrigin(), rect, [text, &rect, &options, angle](HDC scratch, Core::C2DPoint const& at) {
        DrawTextIntoRect(scratch, text, Core::C2DRectangle(at.x, at.y, rect.width, rect.height), options, angle);
      });
}

void CDrawSurface::SelectFont(IFont const& font)
{
  HDC dc = GetDC();
  HFONT handle = font.GetHandle();
  if (dc != nullptr && handle != nullptr)
    ::SelectObject(dc, handle);
}

Core::C2DSize CDrawSurface::GetTextExtent(char const* text)
{
  HDC dc = GetDC();
  if (text == nullptr || dc == nullptr)
    return Core::C2DSize(0, 0);
  return RotatedTextExtent(RawExtent(dc, text), SelectedFontAngle(dc));
}

Core::C2DSize CDrawSurface::GetTextExtentEx(char const* text, CTextOptions const& options, int maxWidth)
{
  HDC dc = GetDC();
  if (text == nullptr || dc == nullptr)
    return Core::C2DSize(0, 0);
  if ((options.flags & CTextOptions::kSingleLine) || SelectedFontAngle(dc) != 0.0f)
    return GetTextExtent(text);
  RECT r{0, 0, maxWidth, 0};
  ::DrawTextA(dc, text, static_cast<int>(std::strlen(text)), &r, DT_CALCRECT | options.ToDrawTextFlags());
  return Core::C2DSize(r.right, r.bottom);
}

}  // namespace Graphics
}  // namespace Orchid
