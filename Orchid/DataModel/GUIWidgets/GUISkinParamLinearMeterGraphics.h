// The bar-and-thumb drawing of the linear meter and the linear slider: a two-list bar filled from
// one end in proportion to a parameter viewer's position, and a thumb image that rides on the bar
// at the position, both following a widget state through an image index. GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Value.h"
#include "Orchid/DataModel/Controls/ParamViewer.h"
#include "Orchid/DataModel/GUIWidgets/MultiBitmapLinearDrawer.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/ImageDrawers.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// kStates image slots per list; TSourceState is the state value followed, mapped to a slot by
// MapState.
template <int kStates, class TSourceState>
class TGUISkinParamLinearMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
  static constexpr int kStateSlots = kStates;

  // The viewer and the state are not owned and must outlive the drawing. A concrete drawing
  // calls UpdateState and UpdateValue once its MapState can run.
  TGUISkinParamLinearMeterGraphics(Controls::IParamViewer* viewer, Core::TIConstValue<TSourceState> const* state)
      : m_barCenterX(-1), m_barCenterY(-1), m_thumbCenterX(-1), m_thumbCenterY(-1), m_viewer(viewer), m_state(state),
        m_valueCommand(this, &TGUISkinParamLinearMeterGraphics::UpdateValue),
        m_stateCommand(this, &TGUISkinParamLinearMeterGraphics::UpdateState),
        m_relay(this, &TGUISkinParamLinearMeterGraphics::RelayRedraw)
  {
    m_bar.GetUnselected().SetCount(kStates);
    m_bar.GetSelected().SetCount(kStates);
    m_thumb.GetCatalog().SetCount(kStates);
    m_viewer->GetPositionChangedEvents()->AddListener(&m_valueCommand);
    m_viewer->GetChangedEvents()->AddListener(&m_valueCommand);
    m_state->GetValueChangedEvents()->AddListener(&m_stateCommand);
    m_bar.AddRedrawListener(&m_relay);
    m_thumb.AddRedrawListener(&m_relay);
  }
  ~TGUISkinParamLinearMeterGraphics() override
  {
    m_viewer->GetPositionChangedEvents()->RemoveListener(&m_valueCommand);
    m_viewer->GetChangedEvents()->RemoveListener(&m_valueCommand);
    m_state->GetValueChangedEvents()->RemoveListener(&m_stateCommand);
    m_bar.GetRedrawEvents().RemoveListener(&m_relay);
    m_thumb.GetRedrawEvents().RemoveListener(&m_relay);
  }
  TGUISkinParamLinearMeterGraphics(TGUISkinParamLinearMeterGraphics const&) = delete;
  TGUISkinParamLinearMeterGraphics& operator=(TGUISkinParamLinearMeterGraphics const&) = delete;

  // The image slot of a source state.
  virtual int MapState(TSourceState state) const = 0;

  CMultiBitmapLinearDrawer& GetBar() { return m_bar; }
  // Slot i of the thumb, and of both bar lists, holds the image of image index i.
  Graphics::CImageCatalog& GetThumbCatalog() { return m_thumb.GetCatalog(); }
  Core::C2DSize GetThumbSize() const { return m_thumb.GetSize(); }
  void SetHorizontal(bool horizontal) { m_bar.SetHorizontal(horizontal); }
  void SetMarginBefore(std::int32_t margin) { m_bar.SetMarginBefore(margin); }
  void SetMarginAfter(std::int32_t margin) { m_bar.SetMarginAfter(margin); }
  // Reference points across the bar and hot spot of the thumb; -1 centres them.
  void SetBarCenter(std::int32_t x, std::int32_t y)
  {
    m_barCenterX = x;
    m_barCenterY = y;
    Invalidate();
  }
  void SetThumbCenter(std::int32_t x, std::int32_t y)
  {
    m_thumbCenterX = x;
    m_thumbCenterY = y;
    Invalidate();
  }

  // The ratio and the reverse flag from the viewer; redraws the whole drawing.
  void UpdateValue()
  {
    m_bar.SetRatio(static_cast<float>(m_viewer->GetPosition()));
    m_bar.SetReversed(m_viewer->IsReverse());
    Invalidate();
  }
  // The image index of bar and thumb from the state.
  void UpdateState()
  {
    const int index = MapState(m_state->GetValue());
    m_bar.SetImageIndex(index);
    m_thumb.SetIndex(index);
  }

  // Bar and thumb take their images' sizes, the drawing its preferred size.
  void FitSizeToImages()
  {
    m_bar.SetSize(m_bar.GetImageSize());
    m_thumb.UpdateSize();
    Graphics::C2DGraphicsBase::SetSize(GetPreferredSize());
  }

  // The bar and the thumb's overhang beyond each end of the travel along the axis; across it,
  // bar and thumb centred on one line.
  Core::C2DSize GetPreferredSize() const
  {
    const SLayout l = Resolve();
    if (m_bar.IsHorizontal())
      return Core::C2DSize(l.w + std::max(0, l.tcx - l.before) + std::max(0, (l.tw - 1 - l.tcx) - l.after),
                           std::max(l.h - l.bcy, l.th - l.tcy) + std::max(l.bcy, l.tcy));
    return Core::C2DSize(std::max(l.w - l.bcx, l.tw - l.tcx) + std::max(l.bcx, l.tcx),
                         l.h + std::max(0, l.tcy - l.after) + std::max(0, (l.th - 1 - l.tcy) - l.before));
  }
  // Where the bar and the thumb stand inside the drawing.
  Core::C2DPoint GetBarOrigin() const
  {
    const SLayout l = Resolve();
    if (m_bar.IsHorizontal())
      return Core::C2DPoint(std::max(0, l.tcx - l.before), std::max(l.tcy, l.bcy) - l.bcy);
    return Core::C2DPoint(std::max(l.tcx, l.bcx) - l.bcx, std::max(0, l.tcy - l.after));
  }
  Core::C2DPoint GetThumbPosition() const
  {
    const SLayout l = Resolve();
    const Core::C2DPoint bar = GetBarOrigin();
    const float v = m_bar.GetRatio();
    if (m_bar.IsHorizontal())
      return Core::C2DPoint(static_cast<int>(static_cast<float>(l.w - l.before - l.after - 1) * v + 0.5f) - l.tcx +
                                l.before + bar.x,
                            std::max(l.tcy, l.bcy) - l.tcy);
    return Core::C2DPoint(std::max(l.tcx, l.bcx) - l.tcx,
                          static_cast<int>(static_cast<float>(l.h - l.before - l.after - 1) * (1.0f - v) + 0.5f) -
                              l.tcy + l.after + bar.y);
  }

  // The bar takes the length left after the thumb's overhangs (never below 0), keeping its
  // cross size.
  void SetSize(Core::C2DSize const& size) override
  {
    Graphics::C2DGraphicsBase::SetSize(size);
    const SLayout l = Resolve();
    const Core::C2DSize bar = m_bar.GetSize();
    if (m_bar.IsHorizontal()) {
      const int overhang = std::max(0, l.tcx - l.before) + std::max(0, (l.tw - 1 - l.tcx) - l.after);
      m_bar.SetSize(Core::C2DSize(std::max(0, GetSize().width - overhang), bar.height));
    } else {
      const int overhang = std::max(0, l.tcy - l.after) + std::max(0, (l.th - 1 - l.tcy) - l.before);
      m_bar.SetSize(Core::C2DSize(bar.width, std::max(0, GetSize().height - overhang)));
    }
  }

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override
  {
    const Core::C2DPoint bar = GetBarOrigin();
    std::unique_ptr<Graphics::ISimple2DRegion> shifted;
    if (region != nullptr) {
      shifted.reset(region->Clone());
      if (shifted)
        shifted->Offset(Core::C2DVector(-bar.x, -bar.y));
    }
    surface.OffsetOrigin(Core::C2DVector(bar.x, bar.y));
    if (region == nullptr || shifted)
      m_bar.Draw(surface, shifted.get());
    surface.OffsetOrigin(Core::C2DVector(-bar.x, -bar.y));
    const Core::C2DPoint thumb = GetThumbPosition();
    surface.OffsetOrigin(Core::C2DVector(thumb.x, thumb.y));
    m_thumb.Draw(surface, nullptr);
    surface.OffsetOrigin(Core::C2DVector(-thumb.x, -thumb.y));
  }
  bool HitTest(Core::C2DPoint const& point) override
  {
    const Core::C2DPoint bar = GetBarOrigin(), thumb = GetThumbPosition();
    return m_bar.HitTest(Core::C2DPoint(point.x - bar.x, point.y - bar.y)) ||
           HitsThumb(Core::C2DPoint(point.x - thumb.x, point.y - thumb.y));
  }
  // point relative to the thumb's top-left corner.
  bool HitsThumb(Core::C2DPoint const& point) { return m_thumb.HitTest(point); }
  bool IsTransparent() override
  {
    const Core::C2DSize preferred = GetPreferredSize(), bar = m_bar.GetSize();
    return m_bar.IsTransparent() || preferred.width > bar.width || preferred.height > bar.height;
  }

private:
  struct SLayout
  {
    int w, h, tw, th, bcx, bcy, tcx, tcy, before, after;
  };
  // The sizes with the -1 centres resolved to (extent - 1) / 2.
  SLayout Resolve() const
  {
    const Core::C2DSize bar = m_bar.GetSize(), thumb = m_thumb.GetSize();
    auto centre = [](int given, int extent) { return given == -1 ? (extent - 1) / 2 : given; };
    return SLayout{bar.width,
                   bar.height,
                   thumb.width,
                   thumb.height,
                   centre(m_barCenterX, bar.width),
                   centre(m_barCenterY, bar.height),
                   centre(m_thumbCenterX, thumb.width),
                   centre(m_thumbCenterY, thumb.height),
                   m_bar.GetMarginBefore(),
                   m_bar.GetMarginAfter()};
  }
  void RelayRedraw(Core::C2DRectangle const&) { Invalidate(); }

  std::int32_t m_barCenterX;
  std::int32_t m_barCenterY;
  std::int32_t m_thumbCenterX;
  std::int32_t m_thumbCenterY;
  CMultiBitmapLinearDrawer m_bar;
  Graphics::CMultiImageDrawer m_thumb;
  Controls::IParamViewer* m_viewer;
  Core::TIConstValue<TSourceState> const* m_state;
  Core::TCommand<TGUISkinParamLinearMeterGraphics> m_valueCommand;
  Core::TCommand<TGUISkinParamLinearMeterGraphics> m_stateCommand;
  Core::TArgCommand<TGUISkinParamLinearMeterGraphics, Core::C2DRectangle const&> m_relay;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
