// Paints a native widget into a draw surface by letting its window print itself, alpha-blended
// with the widget's opacity.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Graphics/I2DGraphics.h"

#include <memory>

namespace Orchid {
namespace Graphics {
class CDIBBitmap;
}

namespace GUI {

class IWidget;

class CWidgetDrawer : public Graphics::I2DDrawer
{
public:
  // Listens to the widget's opacity; widget must outlive the drawer.
  explicit CWidgetDrawer(IWidget& widget);
  ~CWidgetDrawer() override;
  CWidgetDrawer(CWidgetDrawer const&) = delete;
  CWidgetDrawer& operator=(CWidgetDrawer const&) = delete;

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  // point as WM_NCHITTEST takes it; false without a window.
  bool HitTest(Core::C2DPoint const& point) override;

  // The window prints its child windows too.
  void SetPrintChildren(bool printChildren) { m_printChildren = printChildren; }

private:
  void OnOpacityChanged();

  IWidget& m_widget;
  std::unique_ptr<Graphics::CDIBBitmap> m_cachedDIB;
  Core::TCommand<CWidgetDrawer> m_opacityListener;
  bool m_printChildren = false;
};

}  // namespace GUI
}  // namespace Orchid
