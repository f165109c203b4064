// A graphics object that shows the text of an observable string in a font, colour and layout,
// and can size itself to the text.
#pragma once

#include "Orchid/Core/Value.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/TextOptions.h"

#include <memory>

namespace Orchid {
namespace Graphics {

class IFont;

class CTextDrawer : public C2DGraphicsBase
{
public:
  // The source is not owned and must outlive the drawer.
  explicit CTextDrawer(Core::TIConstValue<char const*>& text);
  ~CTextDrawer() override;
  CTextDrawer(CTextDrawer const&) = delete;
  CTextDrawer& operator=(CTextDrawer const&) = delete;

  void SetColor(CRGBColor const& color);
  CRGBColor const& GetColor() const { return m_color; }
  void SetBackgroundColor(CRGBColor const& color);
  void SetTransparent(bool transparent);
  void SetTextOptions(CTextOptions const& options);
  CTextOptions const& GetTextOptions() const { return m_options; }
  // Keeps a clone of font.
  void SetFont(IFont const& font);
  IFont const& GetFont() const { return *m_font; }
  void SetAutoSize(bool autoWidth, bool autoHeight);
  void EnableAutoSize() { SetAutoSize(true, true); }

  void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const&) override { return true; }
  bool IsTransparent() override { return m_transparent; }

private:
  void OnTextChanged();
  void UpdateSize();

  Core::TIConstValue<char const*>& m_text;
  std::unique_ptr<IFont> m_font;
  CTextOptions m_options;
  CRGBColor m_color;
  CRGBColor m_background;
  bool m_transparent;
  bool m_autoWidth;
  bool m_autoHeight;
  Core::TCommand<CTextDrawer> m_listener;
};

// The size of text laid out with options within maxWidth (wrapped lines) in font (the default
// font when null), measured on a small 32-bit DIB surface.
Core::C2DSize MeasureText(char const* text, CTextOptions const& options, int maxWidth, IFont const* font);

}  // namespace Graphics
}  // namespace Orchid
