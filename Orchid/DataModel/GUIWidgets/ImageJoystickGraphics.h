// The drawing of the joystick: a thumb image, one per pushable state, whose hot spot stands at the
// point (x, y) of the pad, inset by the margins; position 1 of y at the top. GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/ImageCatalog.h"

#include <cstdint>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CImageJoystickGraphics : public Graphics::C2DGraphicsBase
{
public:
  static constexpr int kStateSlots = 5;

  // None is owned; all must outlive the drawing.
  CImageJoystickGraphics(Core::TIConstValue<PushableWidget::EStateValue> const* state, Controls::IParamControl* x,
                         Controls::IParamControl* y);
  ~CImageJoystickGraphics() override;
  CImageJoystickGraphics(CImageJoystickGraphics const&) = delete;
  CImageJoystickGraphics& operator=(CImageJoystickGraphics const&) = delete;

  // Slot i holds the thumb of state value i (0 disabled, 1 normal, 2 focus, 3 hover, 4 pushed).
  Graphics::CImageCatalog& GetCatalog() { return m_images; }
  // The thumb's hot spot; -1 is half the width (height) of the slot-1 image.
  void SetThumbCenter(std::int32_t x, std::int32_t y);
  // The hot spot travels from hMargin to width - hMargin and from vMargin to height - vMargin.
  void SetHMargin(std::int32_t margin);
  void SetVMargin(std::int32_t margin);
  std::int32_t GetHMargin() const { return m_hMargin; }
  std::int32_t GetVMargin() const { return m_vMargin; }
  // Fired when a margin changes.
  Core::IEventProvider& GetMarginChangedEvents() { return m_marginEvents; }

  // Where the thumb is drawn now.
  Core::C2DRectangle GetThumbRectangle() const { return m_thumb; }
  // Follows x and y: redraws the old and the new thumb rectangle.
  void UpdateThumb();

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  // On the current state's thumb image only.
  bool HitTest(Core::C2DPoint const& point) override;
  bool IsTransparent() override { return true; }

private:
  Core::C2DRectangle ComputeThumb() const;
  int StateSlot() const { return static_cast<int>(m_state->GetValue()); }

  Core::C2DRectangle m_thumb;
  std::int32_t m_thumbCenterX;
  std::int32_t m_thumbCenterY;
  Graphics::CDynamicImageCatalog m_images;
  Core::TIConstValue<PushableWidget::EStateValue> const* m_state;
  Controls::IParamControl* m_x;
  Controls::IParamControl* m_y;
  std::int32_t m_hMargin;
  std::int32_t m_vMargin;
  Core::TCommand<CImageJoystickGraphics> m_valueCommand;
  Core::TCommand<Graphics::C2DGraphicsBase> m_stateCommand;
  Core::CEventProvider m_marginEvents;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
