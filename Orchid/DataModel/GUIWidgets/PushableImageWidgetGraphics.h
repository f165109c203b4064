// A drawing with one image per look of a pushable widget: catalog slot i holds the image of
// state value i and the drawing follows the state.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/ImageDrawers.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
  static constexpr int kSlotCount = 5;

  // state is not owned and must outlive the drawing.
  explicit CPushableImageWidgetGraphics(Core::TIConstValue<PushableWidget::EStateValue> const* state);
  ~CPushableImageWidgetGraphics() override;
  CPushableImageWidgetGraphics(CPushableImageWidgetGraphics const&) = delete;
  CPushableImageWidgetGraphics& operator=(CPushableImageWidgetGraphics const&) = delete;

  Graphics::CImageCatalog& GetCatalog() { return m_drawer.GetCatalog(); }
  int GetIndex() const { return m_drawer.GetIndex(); }
  // The largest width and, separately, the largest height over the slots.
  void FitSizeToImage();

  // The drawer takes the same size, so that it draws over the whole rectangle.
  void SetSize(Core::C2DSize const& size) override;
  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const& point) override { return m_drawer.HitTest(point); }
  bool IsTransparent() override { return m_drawer.IsTransparent(); }

private:
  void UpdateIndex();
  void RelayRedraw(Core::C2DRectangle const& rect);

  Core::TIConstValue<PushableWidget::EStateValue> const* m_state;
  Graphics::CMultiImageDrawer m_drawer;
  Core::TCommand<CPushableImageWidgetGraphics> m_stateListener;
  Core::TArgCommand<CPushableImageWidgetGraphics, Core::C2DRectangle const&> m_redrawRelay;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
