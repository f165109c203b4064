// A layout cell that places a light widget: the widget takes the cell's place and size, and the
// cell's children are laid out in the widget's own coordinates.
#pragma once

#include "Orchid/Layout/GroupLayoutCell.h"

namespace Orchid {
namespace GUI {

class ILightWidget;

class CLightWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
  // The widget is not owned. Its size becomes the cell's explicit size at the first layout,
  // unless an explicit size is set before.
  CLightWidgetLayoutCell(ILightWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType layoutType);

  void SetExplicitSize(Core::C2DSize const& size) override;
  void ComputeLayout() override;
  void ArrangeCells(Core::C2DVector const& origin) override;

  // The widget shows when this flag is set and the cell is visible.
  virtual void SetWidgetVisible(bool visible);
  virtual bool GetWidgetVisible() const { return m_widgetVisible; }

private:
  ILightWidget* m_widget;
  bool m_explicitSizeSet;
  bool m_widgetVisible;
};

}  // namespace GUI
}  // namespace Orchid
