/*
 * Fits a native widget to a layout cell through two nested groups: the outer one is the cell
 * itself and holds m_content, which takes the caller's cells, margins and alignment. ComputeLayout
 * measures the content and adds the widget's frame where auto size is on; ArrangeCells then moves
 * and sizes the widget and gives the content its client size.
 */
#include "Orchid/GUI/LightWidgets/WidgetLayoutCell.h"

#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/GUI/IWidget.h"
#include "Orchid/Layout/LayoutOptions.h"

namespace Orchid {
namespace GUI {

CWidgetLayoutCell::CWidgetLayoutCell(IWidget* widget, int hMargin, int vMargin, int spacing,
                                     Layout::ELayoutType layoutType)
    : CGroupLayoutCell(widget->GetSize().width, widget->GetSize().height, 0, 0, 0, Layout::kVertical), m_widget(widget),
      m_content(0, 0, hMargin, vMargin, spacing, layoutType), m_explicitSizeSet(false),
      m_widgetVisible(widget->GetVisible())
{
  SetAutoWidth(false);
  SetAutoHeight(false);
  // The content sits at the origin of the widget's client area.
  const Core::C2DRectangle client = widget->GetClientArea();
  Layout::CLayoutOptions options;
  options.SetHPosition(client.left);
  options.SetVPosition(client.top);
  // m_content is a member, so the outer group gets it with ownership 0; the qualified call
  // bypasses the override, which would add m_content to itself.
  CGroupLayoutCell::AddCell(&m_content, options, 0);
}

void CWidgetLayoutCell::Clear() { m_content.Clear(); }

Layout::ILayoutOptions* CWidgetLayoutCell::AddCell(Layout::ILayoutCell* cell, Layout::CLayoutOptions const& options,
                                                   int ownership)
{
  return m_content.AddCell(cell, options, ownership);
}

void CWidgetLayoutCell::SetInternalAlign(Core::Align::EHAlign h, Core::Align::EVAlign v)
{
  m_content.SetInternalAlign(h, v);
}

void CWidgetLayoutCell::RemoveContentCell(Layout::ILayoutCell* cell) { m_content.RemoveCell(cell, true); }

void CWidgetLayoutCell::SetExplicitSize(Core::C2DSize const& size)
{
  CGroupLayoutCell::SetExplicitSize(size);
  m_explicitSizeSet = true;
}

void CWidgetLayoutCell::ComputeLayout()
{
  if (!m_explicitSizeSet)
    SetExplicitSize(m_widget->GetSize());
  // A clean cell keeps its size: the widget's frame is added to a freshly measured size only.
  const bool measured = IsDirty();
  CGroupLayoutCell::ComputeLayout();
  if (!measured)
    return;
  const Core::C2DSize size = GetSize();
  const Core::C2DSize outer = m_widget->GetSize();
  const Core::C2DRectangle client = m_widget->GetClientArea();
  Core::C2DSize next = size;
  // The near border is left out because the content already starts at client.left: 100 measured,
  // 120 outer, client left 4 and width 112 give 100 + 120 - 116 = 104.
  if (GetAutoWidth())
    next.width = size.width + outer.width - (client.left + client.width);
  if (GetAutoHeight())
    next.height = size.height + outer.height - (client.top + client.height);
  SetSize(next);
  // Left clean, so that a further pass without changes returns early instead of adding the frame
  // again.
  ClearDirty();
}

void CWidgetLayoutCell::ArrangeCells(Core::C2DVector const& origin)
{
  const Core::C2DVector position = GetPosition();
  m_widget->SetVisible(m_widgetVisible && IsVisible());
  Core::C2DPoint place(origin.x + position.x, origin.y + position.y);
  // Either the light parent's absolute position is added or the native parent's client origin is
  // taken off: with client.left 8, an x of 30 becomes 22.
  if (m_lightParent != nullptr) {
    const Core::C2DPoint offset = m_lightParent->GetAbsolutePosition();
    place = Core::C2DPoint(place.x + offset.x, place.y + offset.y);
  } else if (IWidget* parent = m_widget->GetParentWidget()) {
    const Core::C2DRectangle client = parent->GetClientArea();
    place = Core::C2DPoint(place.x - client.left, place.y - client.top);
  }
  m_widget->SetPosition(place);
  m_widget->SetSize(GetSize());
  // Read after SetSize, since the client size follows the widget's new size.
  m_content.SetSize(m_widget->GetClientSize());
  CGroupLayoutCell::ArrangeCells(Core::C2DVector(-position.x, -position.y));
  SetOrigin(origin);
}

void CWidgetLayoutCell::SetWidgetVisible(bool visible)
{
  m_widgetVisible = visible;
  m_widget->SetVisible(visible && IsVisible());
}

}  // namespace GUI
}  // namespace Orchid
