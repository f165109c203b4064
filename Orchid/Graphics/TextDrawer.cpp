/*
 * Draws the text of a watched string and fits each automatic dimension of the object to it. A
 * change of string, font or options calls Invalidate and then UpdateSize, which gets the extent
 * from MeasureText; colour and transparency changes only invalidate. MeasureText first tries the
 * glyphs kept for the direct way and otherwise lays the text out on a throwaway surface. Draw
 * reads the string afresh, so no copy of it is kept here.
 */
#include "Orchid/Graphics/TextDrawer.h"

#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/FontManager.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/IFont.h"
#include "Orchid/Graphics/SurfaceText.h"

namespace Orchid {
namespace Graphics {

CTextDrawer::CTextDrawer(Core::TIConstValue<char const*>& text)
    : m_text(text), m_font(GetDefaultFont().Clone()),
      m_options(CTextOptions::kSingleLine, CTextOptions::kVerticalCentre, CTextOptions::kHorizontalCentre),
      m_transparent(false), m_autoWidth(true), m_autoHeight(true), m_listener(this, &CTextDrawer::OnTextChanged)
{
  // A source may have no change events; its text is then measured here and again only when the
  // font, options or automatic sizing change.
  if (Core::IEventProvider* events = m_text.GetValueChangedEvents())
    events->AddListener(&m_listener);
  UpdateSize();
}

CTextDrawer::~CTextDrawer()
{
  // The provider was given a pointer to a member, so it must let go of it before the member is
  // destroyed.
  if (Core::IEventProvider* events = m_text.GetValueChangedEvents())
    events->RemoveListener(&m_listener);
}

void CTextDrawer::SetColor(CRGBColor const& color)
{
  if (color == m_color)
    return;
  m_color = color;
  Invalidate();
}

void CTextDrawer::SetBackgroundColor(CRGBColor const& color)
{
  if (color == m_background)
    return;
  m_background = color;
  Invalidate();
}

void CTextDrawer::SetTransparent(bool transparent)
{
  if (transparent == m_transparent)
    return;
  m_transparent = transparent;
  Invalidate();
}

void CTextDrawer::SetTextOptions(CTextOptions const& options)
{
  m_options = options;
  Invalidate();
  UpdateSize();
}

void CTextDrawer::SetFont(IFont const& font)
{
  m_font.reset(font.Clone());
  Invalidate();
  UpdateSize();
}

void CTextDrawer::SetAutoSize(bool autoWidth, bool autoHeight)
{
  if (autoWidth == m_autoWidth && autoHeight == m_autoHeight)
    return;
  m_autoWidth = autoWidth;
  m_autoHeight = autoHeight;
  UpdateSize();
}

void CTextDrawer::OnTextChanged()
{
  Invalidate();
  UpdateSize();
}

void CTextDrawer::UpdateSize()
{
  if (!m_autoWidth && !m_autoHeight)
    return;
  const Core::C2DSize current = GetSize();
  // Automatic width passes 0 as there is no fixed width to wrap to. With a fixed width of 80 and
  // automatic height, the text is measured within 80 and only the height changes.
  const Core::C2DSize measured =
      MeasureText(m_text.GetValue(), m_options, m_autoWidth ? 0 : current.width, m_font.get());
  SetSize(Core::C2DSize(m_autoWidth ? measured.width : current.width, m_autoHeight ? measured.height : current.height));
}

void CTextDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const*)
{
  const Core::C2DSize size = GetSize();
  const Core::C2DRectangle whole(0, 0, size.width, size.height);
  surface.SaveState();
  surface.SetTextColor(m_color);
  surface.SetTransparentText(m_transparent);
  surface.SelectFont(*m_font);
  if (!m_transparent) {
    surface.SetFillColor(m_background);
    surface.FillRect(whole);
  }
  surface.DrawTextInRect(m_text.GetValue(), whole, m_options);
  surface.RestoreState();
}

Core::C2DSize MeasureText(char const* text, CTextOptions const& options, int maxWidth, IFont const* font)
{
  // One line in an unrotated font is the sum of its advances, known once its glyphs are.
  Core::C2DSize line(0, 0);
  // A null font, options without kSingleLine, or a font or text that MeasureTextLine turns down go
  // on to the surface below.
  if (font != nullptr && (options.flags & CTextOptions::kSingleLine) && MeasureTextLine(font->GetHandle(), text, line))
    return line;
  HBITMAP bitmap = CreateDIB(Core::C2DSize(2, 2), 32);
  if (bitmap == nullptr)
    return Core::C2DSize(0, 0);
  Core::C2DSize result(0, 0);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ previous = dc != nullptr ? ::SelectObject(dc, bitmap) : nullptr;
  if (previous != nullptr) {
    IDrawSurface* surface = CreateDIBSurface(dc);  // owns dc
    if (surface != nullptr) {
      surface->SaveState();
      if (font != nullptr)
        surface->SelectFont(*font);
      result = surface->GetTextExtentEx(text, options, maxWidth);
      surface->RestoreState();
      ::SelectObject(dc, previous);
      // Deleting the surface also deletes its DC, so dc is cleared to keep the block below from
      // deleting it twice.
      delete surface;
      dc = nullptr;
    }
  }
  // A DC is left here only when selecting the bitmap or creating the surface failed; the result is
  // then still 0 by 0.
  if (dc != nullptr) {
    if (previous != nullptr)
      ::SelectObject(dc, previous);
    ::DeleteDC(dc);
  }
  ::DeleteObject(bitmap);
  return result;
}

}  // namespace Graphics
}  // namespace Orchid
