/*
 * Draws a surface as a grid of coloured cells stretched over the widget. Draw takes the grid size
 * from GetCellCounts, samples the viewer cell by cell, turns each value into a colour through
 * m_colors and writes it to m_cells, which is kept between drawings. A setter that changes a value
 * notifies the settings listeners and invalidates; the viewer's redraw events invalidate too,
 * while size and zoom changes are passed on to the changed events.
 */
#include "Orchid/DataModel/GUIWidgets/GUISurfaceColorMapDrawer.h"

#include "Orchid/CoreUtilities/NumberConversion.h"
#include "Orchid/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Cells along one axis: pixels x rate, or the axis's visible positions when it has a count.
int CellCount(Controls::IParamViewerConfig const& axis, int pixels, float rate)
{
  // A value of -1 means the axis has no count, so 300 pixels at rate 0.5 give 150 cells; a count
  // is rounded, 12.5 to 13.
  const double visible = axis.GetVisiblePositions();
  double count = visible != -1.0 ? std::trunc(visible + 0.5) : std::trunc(static_cast<float>(pixels) * rate);
  // The negated test also stops a NaN, and the cap is applied before the cast so that a huge count
  // can't overflow int.
  if (!(count > 0.0))
    return 0;
  return static_cast<int>(std::min(count, static_cast<double>(CGUISurfaceColorMapDrawer::kMaxCellsPerAxis)));
}

}  // namespace

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer)
    : m_viewer(&viewer), m_lowColor(0, 0, 0), m_highColor(255, 255, 255), m_sampleRate(1.0f),
      m_cells(32, Core::C2DSize(0, 0)), m_notifyCommand(this, &CGUISurfaceColorMapDrawer::NotifyChanged),
      m_invalidateCommand(this, &Graphics::C2DGraphicsBase::Invalidate)
{
  // The colours are held twice, for the setters' equality tests and for interpolation, so both
  // copies must change together.
  m_colors.SetLowColor(m_lowColor);
  m_colors.SetHighColor(m_highColor);
  GetSizeChangedEvents().AddListener(&m_notifyCommand);
  m_viewer->GetZoomEvents()->AddListener(&m_notifyCommand);
  m_viewer->GetRedrawEvents()->AddListener(&m_invalidateCommand);
}

CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer()
{
  // The commands are members, so they must be unhooked from the longer-lived viewer before they
  // go.
  GetSizeChangedEvents().RemoveListener(&m_notifyCommand);
  m_viewer->GetZoomEvents()->RemoveListener(&m_notifyCommand);
  m_viewer->GetRedrawEvents()->RemoveListener(&m_invalidateCommand);
}

void CGUISurfaceColorMapDrawer::SettingsChanged()
{
  m_settingsEvents.Notify();
  Invalidate();
}

void CGUISurfaceColorMapDrawer::SetLowColor(Graphics::CRGBColor const& color)
{
  if (color == m_lowColor)
    return;
  m_lowColor = color;
  m_colors.SetLowColor(color);
  SettingsChanged();
}

void CGUISurfaceColorMapDrawer::SetHighColor(Graphics::CRGBColor const& color)
{
  if (color == m_highColor)
    return;
  m_highColor = color;
  m_colors.SetHighColor(color);
  SettingsChanged();
}

void CGUISurfaceColorMapDrawer::SetSampleRate(float rate)
{
  // The negated test catches NaN too. Clamping precedes the comparison, so setting 20 when the
  // rate is already 16 notifies nobody.
  if (!(rate > 0.0f))
    rate = 0.0f;
  else if (rate > kMaxSampleRate)
    rate = kMaxSampleRate;
  if (rate == m_sampleRate)
    return;
  m_sampleRate = rate;
  SettingsChanged();
}

double CGUISurfaceColorMapDrawer::GetXExtraPixels() const
{
  return (m_viewer->GetXConfig()->GetZoom() - 1.0) * GetSize().width;
}

double CGUISurfaceColorMapDrawer::GetYExtraPixels() const
{
  return (m_viewer->GetYConfig()->GetZoom() - 1.0) * GetSize().height;
}

Core::C2DSize CGUISurfaceColorMapDrawer::GetCellCounts() const
{
  int nx = CellCount(*m_viewer->GetXConfig(), GetSize().width, m_sampleRate);
  int ny = CellCount(*m_viewer->GetYConfig(), GetSize().height, m_sampleRate);
  // For example, 4096 x 4096 cells are eight times the budget, so the scale is about 0.354 and the
  // grid becomes 1448 x 1448.
  if (static_cast<long long>(nx) * ny > kMaxCells) {
    // The same proportions within the budget.
    const double scale = std::sqrt(static_cast<double>(kMaxCells) / (static_cast<double>(nx) * ny));
    nx = std::max(2, static_cast<int>(nx * scale));
    ny = std::max(2, static_cast<int>(ny * scale));
  }
  return Core::C2DSize(nx, ny);
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
  const int width = GetSize().width, height = GetSize().height;
  const Core::C2DSize cells = GetCellCounts();
  const int nx = cells.width, ny = cells.height;
  const Core::C2DSize needed(nx, ny);
  const Core::C2DSize held = m_cells.GetSize();
  // The bitmap may stay larger than the grid, so stride and rows below come from the bitmap, not
  // from nx and ny.
  if (held.width < needed.width || held.height < needed.height)
    m_cells.SetSize(needed);
  auto* pixels = static_cast<std::uint32_t*>(m_cells.GetBits());
  if (pixels != nullptr && nx > 1 && ny > 1) {
    const int stride = m_cells.GetSize().width, rows = m_cells.GetSize().height;
    const double dx = 1.0 / (nx - 1), dy = 1.0 / (ny - 1);
    double px = 0.0;
    for (int i = 0; i < nx; ++i) {
      double py = 0.0;
      // Rows are walked upwards as py grows, which puts low y at the bottom: with ny = 5, row 4
      // samples 0 and row 0 samples 1.
      for (int row = ny - 1; row >= 0; --row) {
        const double g = m_viewer->GetSurfacePosition(px, py, true);
        Graphics::CRGBColor rgb;
        m_colors.Interpolate(g, rgb);
        const std::uint32_t pixel =
            0xFF000000u | std::uint32_t(rgb.red) << 16 | std::uint32_t(rgb.green) << 8 | rgb.blue;
        // Cell (i, row), row downwards, in the bottom-up DIB.
        std::memcpy(pixels + static_cast<std::size_t>(rows - 1 - row) * stride + i, &pixel, sizeof pixel);
        py += dy;
      }
      px += dx;
    }
  }
  // Only the nx by ny part was filled for this drawing, so only that part is stretched.
  if (nx > 0 && ny > 0)
    surface.StretchBitmap(m_cells, Core::C2DRectangle(0, 0, nx, ny), Core::C2DRectangle(0, 0, width, height));
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
