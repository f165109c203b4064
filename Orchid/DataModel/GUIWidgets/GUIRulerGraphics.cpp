#include "Orchid/DataModel/GUIWidgets/GUIRulerGraphics.h"

#include "Orchid/DataModel/GUIWidgets/AxisWalk.h"
#include "Orchid/DataModel/GUIWidgets/GraphCanvas.h"
#include "Orchid/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

// A label this close to an end of the axis is the end's.
constexpr double kEndTolerance = 1e-9;

bool IsAtAnEnd(double position)
{
  return std::fabs(position) <= kEndTolerance || std::fabs(position - 1.0) <= kEndTolerance;
}

}  // namespace

char const* CGUIRulerGraphics::CLabelText::GetValue() const
{
  char const* text = m_viewer.GetValue();
  if (text[0] != '+' && text[0] != '-')
    return text;
  // A number of zeros and at most one point, then no further digit.
  char const* at = text + 1;
  bool digits = false, point = false;
  for (; *at == '0' || (*at == '.' && !point); ++at) {
    digits = digits || *at == '0';
    point = point || *at == '.';
  }
  return digits && !(*at >= '0' && *at <= '9') ? text + 1 : text;
}

CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& axis)
    : m_orientation(kHorizontal), m_axis(&axis), m_margin(0), m_centered(true), m_textViewer(m_label),
      m_labelText(m_textViewer), m_textDrawer(m_labelText),
      m_invalidateCommand(this, &Graphics::C2DGraphicsBase::Invalidate)
{
  m_textDrawer.SetTransparent(true);
  m_textDrawer.EnableAutoSize();
  m_axis->GetChangedEvents()->AddListener(&m_invalidateCommand);
  m_marks.GetChangedEvents().AddListener(&m_invalidateCommand);
}

CGUIRulerGraphics::~CGUIRulerGraphics()
{
  m_axis->GetChangedEvents()->RemoveListener(&m_invalidateCommand);
  m_marks.GetChangedEvents().RemoveListener(&m_invalidateCommand);
}

void CGUIRulerGraphics::SetOrientation(std::int32_t orientation)
{
  if (orientation == m_orientation)
    return;
  m_orientation = orientation;
  Invalidate();
}

void CGUIRulerGraphics::SetMargin(std::int32_t margin)
{
  if (margin == m_margin)
    return;
  m_margin = margin;
  Invalidate();
}

void CGUIRulerGraphics::SetCentered(bool centered)
{
  if (centered == m_centered)
    return;
  m_centered = centered;
  Invalidate();
}

void CGUIRulerGraphics::SetTextColor(Graphics::CRGBColor const& color)
{
  if (color == m_textDrawer.GetColor())
    return;
  m_textDrawer.SetColor(color);
  Invalidate();
}

void CGUIRulerGraphics::SetFont(Graphics::IFont const& font)
{
  m_textDrawer.SetFont(font);
  Invalidate();
}

void CGUIRulerGraphics::FitSizeToLabels()
{
  m_textDrawer.EnableAutoSize();
  const int height = m_textDrawer.GetSize().height;
  if (height != 0)
    SetSize(Core::C2DSize(GetSize().width, height));
}

Core::C2DPoint CGUIRulerGraphics::KeptInside(Core::C2DPoint at)
{
  const Core::C2DSize text = m_textDrawer.GetSize(), size = GetSize();
  if (m_orientation == kVertical)
    at.y = std::max(0, std::min(at.y, size.height - text.height));
  else
    at.x = std::max(0, std::min(at.x, size.width - text.width));
  return at;
}

void CGUIRulerGraphics::MakeLabel(double position)
{
  m_label.SetValue(m_axis->PositionToValue(position));
  m_textViewer.Update();
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
  surface.SetTransparentText(true);
  if (m_marks.IsActive()) {
    DrawMarks(surface);
    return;
  }
  const int width = GetSize().width, height = GetSize().height;
  double n = m_axis->GetVisiblePositions();
  if (n == -1.0)
    n = width;
  if (!(n > 1.0))
    return;
  m_label.info = *m_axis->GetParamInfo();
  const double step = 1.0 / (n - 1.0);
  const double origin = m_axis->GetDefaultPosition(false);
  const bool vertical = m_orientation == kVertical;
  const int length = (vertical ? height : width) - 2 * m_margin - 1;

  // Where the label of the current text goes, relative to the strip.
  auto place = [&](double position) {
    const Core::C2DSize text = m_textDrawer.GetSize();
    if (vertical)
      return Core::C2DPoint(width - text.width - 1, RowFromBottom(height, RoundHalf(position * length)) + 1 - m_margin);
    return Core::C2DPoint(m_margin + RoundHalf(position * length) - (m_centered ? text.width / 2 : 0), 0);
  };
  Core::C2DPoint moved(0, 0);
  auto moveTo = [&](Core::C2DPoint const& to) {
    surface.OffsetOrigin(Core::C2DVector(to.x - moved.x, to.y - moved.y));
    moved = to;
  };

  MakeLabel(origin);
  // A vertical ruler centres every label on its row by the first label's height.
  const int shift = vertical && m_centered ? -(m_textDrawer.GetSize().height / 2) : 0;
  auto label = [&](double position) {
    Core::C2DPoint at = place(position);
    at.y += shift;
    if (IsAtAnEnd(position))
      at = KeptInside(at);
    moveTo(at);
    m_textDrawer.Draw(surface, nullptr);
  };
  // The labels run from half a step below 0 to half a step above 1. One that stands more than
  // the whole strip outside that range would show only if it were wider than the strip: such
  // labels are not drawn (the origin's too), and each side starts at the first one that can show.
  // Labels closer than a pixel are made once per pixel.
  const double first = -1.0 - step / 2.0, last = 2.0 + step / 2.0;
  if (origin >= first && origin <= last)
    label(origin);
  int budget = kMaxLabelsPerDraw - 1;
  auto side = [&](int direction) {
    CAxisWalk walk(origin, step, length, direction);
    if (!walk.IsPlaceable())
      return;
    walk.StartAt(direction > 0 ? first : last);
    // Positions closer than a pixel to the origin would write over its label.
    while (length > 0 && !walk.IsBeyond() && walk.GetPixel() == RoundHalf(origin * length))
      walk.NextPixel();
    for (; budget > 0 && !walk.IsBeyond(); --budget) {
      const double p = walk.GetPosition();
      if (direction > 0 ? !(p <= 1.0 + step / 2.0) : !(p >= -step / 2.0))
        break;
      MakeLabel(p);
      label(p);
      if (length > 0)
        walk.NextPixel();
      else
        walk.Next();
    }
  };
  side(+1);
  side(-1);
  moveTo(Core::C2DPoint(0, 0));
}

void CGUIRulerGraphics::DrawMarks(Graphics::IDrawSurface& surface)
{
  m_marks.Compute(*m_axis, m_markList);
  if (m_markList.empty())
    return;
  m_label.info = *m_axis->GetParamInfo();
  const int width = GetSize().width, height = GetSize().height;
  const bool vertical = m_orientation == kVertical;
  const int length = (vertical ? height : width) - 2 * m_margin - 1;
  Core::C2DPoint moved(0, 0);
  for (CAxisMarks::SMark const& mark : m_markList) {
    m_label.SetValue(mark.value);
    m_textViewer.Update();
    const Core::C2DSize text = m_textDrawer.GetSize();
    // Where the evenly spaced labels of the same position stand, each centred by its own size.
    Core::C2DPoint at(m_margin + RoundHalf(mark.position * length) - (m_centered ? text.width / 2 : 0), 0);
    if (vertical)
      at = Core::C2DPoint(width - text.width - 1, RowFromBottom(height, RoundHalf(mark.position * length)) + 1 -
                                                      m_margin - (m_centered ? text.height / 2 : 0));
    if (IsAtAnEnd(mark.position))
      at = KeptInside(at);
    surface.OffsetOrigin(Core::C2DVector(at.x - moved.x, at.y - moved.y));
    moved = at;
    m_textDrawer.Draw(surface, nullptr);
  }
  surface.OffsetOrigin(Core::C2DVector(-moved.x, -moved.y));
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
