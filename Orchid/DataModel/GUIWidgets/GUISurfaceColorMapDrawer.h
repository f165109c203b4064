// The drawer of the surface colour map: a grid of cells over the x and y axes, each coloured
// between a low and a high colour, in HSV, by the surface's normalised value, stretched over the
// widget. GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Controls/SurfaceViewer.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/ColorConversions.h"

#include <cstdint>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase
{
public:
  // A skin's "sample_rate" is kept in [0, kMaxSampleRate] cells per pixel, and the cell grid,
  // which sizes the cell bitmap and the evaluations of one drawing, at most kMaxCellsPerAxis
  // along each axis and kMaxCells in all.
  static constexpr float kMaxSampleRate = 16.0f;
  static constexpr int kMaxCellsPerAxis = 4096;
  static constexpr int kMaxCells = 1 << 21;

  // viewer is not owned and must outlive the drawer.
  explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer);
  ~CGUISurfaceColorMapDrawer() override;
  CGUISurfaceColorMapDrawer(CGUISurfaceColorMapDrawer const&) = delete;
  CGUISurfaceColorMapDrawer& operator=(CGUISurfaceColorMapDrawer const&) = delete;

  // Each setter, when the value changes, fires the settings events and redraws the map.
  void SetLowColor(Graphics::CRGBColor const& color);
  void SetHighColor(Graphics::CRGBColor const& color);
  // Not a number gives 0 (no cell).
  void SetSampleRate(float rate);
  float GetSampleRate() const { return m_sampleRate; }
  Core::IEventProvider& GetSettingsEvents() { return m_settingsEvents; }

  // (zoom - 1) x width, and x height.
  double GetXExtraPixels() const;
  double GetYExtraPixels() const;
  // Fired when the size or an axis zoom changed.
  Core::IEventProvider& GetChangedEvents() { return m_changedEvents; }

  // The cell grid the next drawing computes.
  Core::C2DSize GetCellCounts() const;

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const&) override { return true; }
  // The map covers its whole rectangle.
  bool IsTransparent() override { return false; }

private:
  void NotifyChanged() { m_changedEvents.Notify(); }
  void SettingsChanged();

  Controls::ISurfaceViewer* m_viewer;
  Graphics::CRGBColor m_lowColor;
  Graphics::CRGBColor m_highColor;
  Core::CEventProvider m_settingsEvents;
  Core::CEventProvider m_changedEvents;
  float m_sampleRate;
  Graphics::CDIBBitmap m_cells;
  Core::TCommand<CGUISurfaceColorMapDrawer> m_notifyCommand;
  Core::TCommand<Graphics::C2DGraphicsBase> m_invalidateCommand;
  Graphics::HSVColorRange m_colors;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
