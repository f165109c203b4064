/*
 * Fits a light widget to a layout cell. ComputeLayout supplies the size, taken from the widget's
 * graphics when none was set explicitly, and ArrangeCells then pushes visibility, place and size
 * to the widget before placing the children relative to it.
 */
#include "Orchid/GUI/LightWidgets/LightWidgetLayoutCell.h"

#include "Orchid/GUI/ILightWidget.h"

namespace Orchid {
namespace GUI {

namespace {

// A widget without graphics measures 0 by 0.
Core::C2DSize GraphicsSize(ILightWidget& widget)
{
  Graphics::I2DGraphics* graphics = widget.GetGraphics();
  return graphics != nullptr ? graphics->GetSize() : Core::C2DSize(0, 0);
}

}  // namespace

CLightWidgetLayoutCell::CLightWidgetLayoutCell(ILightWidget* widget, int hMargin, int vMargin, int spacing,
                                               Layout::ELayoutType layoutType)
    : CGroupLayoutCell(GraphicsSize(*widget).width, GraphicsSize(*widget).height, hMargin, vMargin, spacing,
                       layoutType),
      m_widget(widget), m_explicitSizeSet(false), m_widgetVisible(widget->GetVisible())
{
  SetAutoWidth(false);
  SetAutoHeight(false);
}

void CLightWidgetLayoutCell::SetExplicitSize(Core::C2DSize const& size)
{
  CGroupLayoutCell::SetExplicitSize(size);
  m_explicitSizeSet = true;
}

void CLightWidgetLayoutCell::ComputeLayout()
{
  if (!m_explicitSizeSet)
    SetExplicitSize(GraphicsSize(*m_widget));
  CGroupLayoutCell::ComputeLayout();
}

// With origin (5, 5) and position (10, 20) the widget goes to (15, 25), and the base gets (-10,
// -20) to cancel the cell's own position.
void CLightWidgetLayoutCell::ArrangeCells(Core::C2DVector const& origin)
{
  const Core::C2DVector position = GetPosition();
  m_widget->SetVisible(m_widgetVisible && IsVisible());
  m_widget->SetPosition(Core::C2DPoint(origin.x + position.x, origin.y + position.y));
  if (Graphics::I2DGraphics* graphics = m_widget->GetGraphics())
    graphics->SetSize(GetSize());
  // The children are placed in the widget's own coordinates.
  CGroupLayoutCell::ArrangeCells(Core::C2DVector(-position.x, -position.y));
  // Comes last so that the cell keeps the caller's origin, not the negated position passed to the
  // base.
  SetOrigin(origin);
}

void CLightWidgetLayoutCell::SetWidgetVisible(bool visible)
{
  m_widgetVisible = visible;
  m_widget->SetVisible(visible && IsVisible());
}

}  // namespace GUI
}  // namespace Orchid
