/*
 * Builds a text light widget whose drawer is constructed on the widget's own text value and starts
 * with the system's window colours; the graphics are connected last, once the drawer is set up.
 */
#include "Orchid/GUI/LightWidgets/TextLightWidget.h"

#include "win32/Windows.h"

namespace Orchid {
namespace GUI {
namespace LightWidgets {

CTextLightWidget::CTextLightWidget(bool transparentBackground) : m_text(""), m_drawer(m_text)
{
  m_drawer.SetTransparent(transparentBackground);
  m_drawer.SetBackgroundColor(Graphics::CRGBColor::FromColorRef(::GetSysColor(COLOR_WINDOW)));
  m_drawer.SetColor(Graphics::CRGBColor::FromColorRef(::GetSysColor(COLOR_WINDOWTEXT)));
  ConnectGraphics();
}

CTextLightWidget::~CTextLightWidget() { DisconnectGraphics(); }

}  // namespace LightWidgets
}  // namespace GUI
}  // namespace Orchid
