// A light widget showing a text, in the system's window colours unless told otherwise.
#pragma once

#include "Orchid/Core/Value.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/TextDrawer.h"

namespace Orchid {
namespace GUI {
namespace LightWidgets {

class CTextLightWidget : public CLightWidget
{
public:
  // transparentBackground: the drawer paints no background.
  explicit CTextLightWidget(bool transparentBackground);
  ~CTextLightWidget() override;

  Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
  using CLightWidget::GetGraphics;

  // The shown text; setting it repaints the widget.
  Core::TValue<char const*, Core::CEventProvider>& GetText() { return m_text; }
  // Colours, font, text options and auto size.
  Graphics::CTextDrawer& GetDrawer() { return m_drawer; }

private:
  Core::TValue<char const*, Core::CEventProvider> m_text;
  Graphics::CTextDrawer m_drawer;
};

}  // namespace LightWidgets
}  // namespace GUI
}  // namespace Orchid
