// The film-strip drawing of a knob (and of an image parameter button): one strip per widget
// state, the frame chosen from the parameter's position, frame k for position k / (n - 1).
//
// GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Value.h"
#include "Orchid/DataModel/Controls/ParamViewer.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/ImageDrawers.h"

#include <cstdint>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CParamKnobGraphics : public Graphics::C2DGraphicsBase
{
public:
  static constexpr int kStateSlots = 5;

  // viewer and state are not owned and must outlive the drawing; it follows both.
  CParamKnobGraphics(Controls::IParamViewer* viewer, Core::TIConstValue<PushableWidget::EStateValue> const* state);
  ~CParamKnobGraphics() override;
  CParamKnobGraphics(CParamKnobGraphics const&) = delete;
  CParamKnobGraphics& operator=(CParamKnobGraphics const&) = delete;

  // The number of frames in each strip, which also becomes the viewer's positions count. A
  // count below 1 (a broken "images_count") counts as 1: one frame, one position.
  void SetFramesCount(int count);
  int GetFramesCount() const { return m_framesCount; }
  // Frames side by side instead of stacked from top to bottom.
  void SetHorizontalImages(bool horizontal = true);
  // The size of one frame of the largest strip.
  void FitSizeToImages();
  // At least one pixel per frame: a frames count beyond the largest strip's length drops to that
  // length (the viewer's positions count stays). The length when it did, else 0.
  int LimitFramesToStrip();
  // Slot i holds the strip of state value i.
  Graphics::CImageCatalog& GetCatalog() { return m_drawer.GetCatalog(); }
  int GetFrame() const { return m_frame; }
  int GetStateIndex() const { return m_stateIndex; }
  // Frame and state from the viewer and the state value.
  void Update();

  void SetSize(Core::C2DSize const& size) override;
  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const& point) override { return m_drawer.HitTest(point); }
  bool IsTransparent() override { return m_drawer.IsTransparent(); }

private:
  void RelayRedraw(Core::C2DRectangle const& rect);

  Controls::IParamViewer* m_viewer;
  Core::TIConstValue<PushableWidget::EStateValue> const* m_state;
  Graphics::CMultiFilmStripDrawer m_drawer;
  Core::TCommand<CParamKnobGraphics> m_updateCommand;
  Core::TArgCommand<CParamKnobGraphics, Core::C2DRectangle const&> m_redrawRelay;
  std::int32_t m_framesCount;
  std::int32_t m_frame;
  std::int32_t m_stateIndex;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
