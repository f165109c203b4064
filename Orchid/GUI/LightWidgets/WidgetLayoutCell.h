// A layout cell that places a native widget: the widget takes the cell's place and size, and the
// cells of its content are laid out inside its client area.
#pragma once

#include "Orchid/Layout/GroupLayoutCell.h"

namespace Orchid {
namespace GUI {

class ILightWidget;
class IWidget;

class CWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
  // The widget is not owned. Its size becomes the cell's explicit size at the first layout,
  // unless an explicit size is set before; margins, spacing and type are the content's.
  CWidgetLayoutCell(IWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType layoutType);

  // Go to the content group.
  void Clear() override;
  Layout::ILayoutOptions* AddCell(Layout::ILayoutCell* cell, Layout::CLayoutOptions const& options,
                                  int ownership) override;
  void SetInternalAlign(Core::Align::EHAlign h, Core::Align::EVAlign v) override;

  void SetExplicitSize(Core::C2DSize const& size) override;
  void ComputeLayout() override;
  void ArrangeCells(Core::C2DVector const& origin) override;

  virtual void RemoveContentCell(Layout::ILayoutCell* cell);
  // The widget shows when this flag is set and the cell is visible.
  virtual void SetWidgetVisible(bool visible);
  virtual bool GetWidgetVisible() const { return m_widgetVisible; }
  // A native widget laid out among light widgets lives in their host's window: the light parent's
  // absolute position is added when it is placed (null: none).
  void SetLightParent(ILightWidget* parent) { m_lightParent = parent; }

private:
  IWidget* m_widget;
  ILightWidget* m_lightParent = nullptr;
  Layout::CGroupLayoutCell m_content;
  bool m_explicitSizeSet;
  bool m_widgetVisible;
};

}  // namespace GUI
}  // namespace Orchid
