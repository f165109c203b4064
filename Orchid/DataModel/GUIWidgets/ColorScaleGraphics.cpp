/*
 * Paints a colour legend by filling a strip one pixel thick and stretching it over the drawer.
 * Draw turns each strip pixel's position into a parameter value through the axis, the value into a
 * ratio of the parameter's range, and the ratio into a colour. An axis with a nonlinear mapping
 * therefore gets an uneven gradient that matches its scale. The strip's memory is kept between
 * draws but its colours are not relied on, so a changed colour, orientation or axis needs only an
 * Invalidate.
 */
#include "Orchid/DataModel/GUIWidgets/ColorScaleGraphics.h"

#include "Orchid/CoreUtilities/NumberConversion.h"
#include "Orchid/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cstring>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& axis)
    : m_invalidateCommand(this, &Graphics::C2DGraphicsBase::Invalidate), m_orientation(kHorizontal), m_axis(&axis),
      m_strip(32, Core::C2DSize(0, 0))
{
  m_axis->GetChangedEvents()->AddListener(&m_invalidateCommand);
}

CColorScaleGraphics::~CColorScaleGraphics() { m_axis->GetChangedEvents()->RemoveListener(&m_invalidateCommand); }

void CColorScaleGraphics::SetLowColor(Graphics::CRGBColor const& color)
{
  m_colors.SetLowColor(color);
  Invalidate();
}

void CColorScaleGraphics::SetHighColor(Graphics::CRGBColor const& color)
{
  m_colors.SetHighColor(color);
  Invalidate();
}

void CColorScaleGraphics::MakeVertical()
{
  if (m_orientation == kVertical)
    return;
  m_orientation = kVertical;
  Invalidate();
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
  const int width = GetSize().width, height = GetSize().height;
  const bool vertical = m_orientation == kVertical;
  surface.SaveState();
  surface.IntersectClip(Core::C2DRectangle(0, 0, width, height));
  int length = vertical ? height : width;
  const double visible = m_axis->GetVisiblePositions();
  // A count other than -1 sets the strip's length, rounded, so 99.6 gives 100; with -1 there is
  // one strip pixel per drawer pixel.
  if (visible != -1.0)
    length = CoreUtilities::TruncateToInt(visible + 0.5);
  length = std::min(length, kMaxStripLength);
  if (length > 1) {
    const double min = m_axis->GetParamInfo()->GetMinValue(), max = m_axis->GetParamInfo()->GetMaxValue();
    const int needed = std::max(length, vertical ? height : width);
    const Core::C2DSize current = m_strip.GetSize();
    if ((vertical ? current.height : current.width) < needed)
      m_strip.SetSize(vertical ? Core::C2DSize(1, needed) : Core::C2DSize(needed, 1));
    auto* pixels = static_cast<std::uint32_t*>(m_strip.GetBits());
    const int stored = vertical ? m_strip.GetSize().height : m_strip.GetSize().width;
    if (pixels != nullptr) {
      // Both ends are included: length 5 gives a step of 0.25 and positions 0, 0.25, 0.5, 0.75 and
      // 1. The length > 1 test keeps this from dividing by zero.
      const double step = 1.0 / (length - 1);
      double position = vertical ? 1.0 : 0.0;
      for (int i = 0; i < length; ++i) {
        const double value = m_axis->PositionToValue(position);
        // An empty parameter range would divide by zero, so the plain difference is used.
        const double ratio = max == min ? value - min : (value - min) / (max - min);
        Graphics::CRGBColor rgb;
        m_colors.Interpolate(ratio, rgb);
        const std::uint32_t pixel =
            0xFF000000u | std::uint32_t(rgb.red) << 16 | std::uint32_t(rgb.green) << 8 | rgb.blue;
        // The DIB is bottom-up: a column's top pixel is its last row.
        std::memcpy(pixels + (vertical ? stored - 1 - i : i), &pixel, sizeof pixel);
        position += vertical ? -step : step;
      }
    }
  }
  if (length > 0) {
    const Core::C2DRectangle source =
        vertical ? Core::C2DRectangle(0, 0, 1, length) : Core::C2DRectangle(0, 0, length, 1);
    surface.StretchBitmap(m_strip, source, Core::C2DRectangle(0, 0, width, height));
  }
  surface.RestoreState();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
