/*
 * Turns mouse input over a graph into writes to the zoom and offset of both axes. A left press
 * sets an anchor, a drag stretches the rectangle from it, and the release computes the new view in
 * Zoom; a right click or an Alt press restores the defaults instead. Two flags, never both set,
 * tell which kind of press holds the four captures open, and the release that finds its flag set
 * closes them.
 */
#include "Orchid/DataModel/GUIWidgets/GUIXYZoomSelector.h"

#include "Orchid/DataModel/GUIWidgets/GraphCanvas.h"
#include "Orchid/GUI/IInputEvents.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next,
                                                               Graphics::IConst2DSize const& size,
                                                               CGUIXYZoomSelector& selector)
    : CMouseCoordinatesMouseControl(next, size, selector.GetXControl(), selector.GetYControl()), m_selector(&selector),
      m_anchorX(0), m_anchorY(0), m_selecting(false), m_resetting(false)
{
}

CGUIXYZoomSelectorMouseControl::~CGUIXYZoomSelectorMouseControl()
{
  // Either flag stands for one open set of captures. The selector declares its mouse control last,
  // so the parameter controls used here are still alive when it is destroyed.
  if (m_selecting || m_resetting)
    EndCaptures();
}

void CGUIXYZoomSelectorMouseControl::BeginCaptures()
{
  m_selector->GetXZoomControl().BeginCapture();
  m_selector->GetYZoomControl().BeginCapture();
  m_selector->GetXOffsetControl().BeginCapture();
  m_selector->GetYOffsetControl().BeginCapture();
}

void CGUIXYZoomSelectorMouseControl::EndCaptures()
{
  m_selector->GetXZoomControl().EndCapture();
  m_selector->GetYZoomControl().EndCapture();
  m_selector->GetXOffsetControl().EndCapture();
  m_selector->GetYOffsetControl().EndCapture();
}

void CGUIXYZoomSelectorMouseControl::ResetToDefaults()
{
  m_selector->GetXZoomControl().ResetToDefault();
  m_selector->GetYZoomControl().ResetToDefault();
  m_selector->GetXOffsetControl().ResetToDefault();
  m_selector->GetYOffsetControl().ResetToDefault();
}

Core::C2DRectangle CGUIXYZoomSelectorMouseControl::SelectionTo(Core::C2DPoint const& point) const
{
  // The difference is taken in 64 bits because two int coordinates can lie further apart than an
  // int can hold. Both end pixels count: anchor 10 and point 4 give left 4 and width 7.
  const long long width = std::llabs(static_cast<long long>(point.x) - m_anchorX) + 1;
  const long long height = std::llabs(static_cast<long long>(point.y) - m_anchorY) + 1;
  return Core::C2DRectangle(std::min(m_anchorX, point.x), std::min(m_anchorY, point.y),
                            static_cast<int>(std::min<long long>(width, INT_MAX)),
                            static_cast<int>(std::min<long long>(height, INT_MAX)));
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
  if (!event.IsModifierPressed(GUI::kModifierAlt)) {
    // A press while a right-button reset is open takes that gesture over.
    if (!m_selecting && !m_resetting)
      BeginCaptures();
    // Clearing this flag makes the later right-button release do nothing, so the selection's own
    // release ends the gesture.
    m_resetting = false;
    m_selecting = true;
    m_anchorX = event.GetPosition().x;
    m_anchorY = event.GetPosition().y;
    m_selector->GetSelectorGraphics().SetSelection(Core::C2DRectangle(m_anchorX, m_anchorY, 1, 1));
  } else if (!m_selecting) {
    // With Alt the defaults are written on the press itself, without waiting for the release;
    // during a selection such a press changes nothing here.
    BeginCaptures();
    ResetToDefaults();
    if (!m_resetting)
      EndCaptures();
  }
  CMouseCoordinatesMouseControl::OnLeftButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(GUI::IMouseEvent const& event)
{
  if (m_selecting)
    m_selector->GetSelectorGraphics().SetSelection(SelectionTo(event.GetPosition()));
  // The pointer position follows, and the event goes on as a move.
  CMouseCoordinatesMouseControl::OnMouseMove(event);
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
  if (m_selecting) {
    m_selecting = false;
    const Core::C2DSize size = GetAreaSize();
    if (size.width > 1 && size.height > 1)
      Zoom(event.GetPosition());
    // Too small an area writes nothing, but the gesture of the press ends all the same.
    EndCaptures();
    // An empty rectangle hides the selection once the drag is over.
    m_selector->GetSelectorGraphics().SetSelection(Core::C2DRectangle(event.GetPosition(), Core::C2DSize(0, 0)));
  }
  CMouseCoordinatesMouseControl::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::Zoom(Core::C2DPoint const& release)
{
  const Core::C2DSize size = GetAreaSize();
  // Pixels 0 to size - 1 span the view, hence the - 1. The caller has checked that both sizes
  // exceed 1, so neither divisor is zero.
  const double w = size.width - 1, h = size.height - 1;
  const double zx = X().GetZoom(), ox = X().GetOffset();
  const double zy = Y().GetZoom(), oy = Y().GetOffset();
  // The release point, limited to the pixels that show the axes' data range.
  Core::C2DPoint point = release;
  // Data value c is shown at pixel (zx * c - (zx - 1) * ox) * w, so the limits are c = 0 and c =
  // 1. With zoom 0.5, offset 0.5 and w = 100 the data fills pixels 25 to 75, and a release at 90
  // counts as 75.
  point.x = std::min(std::max(point.x, RoundHalf(-(zx - 1.0) * ox * w)), RoundHalf((zx - (zx - 1.0) * ox) * w));
  // Rows count downwards while data values grow upwards, so the upper limit of the data gives the
  // smallest row, -d * h.
  const double d = (1.0 - oy) * (zy - 1.0);
  point.y = std::min(std::max(point.y, RoundHalf(-d * h)), RoundHalf((zy - d) * h));
  const Core::C2DRectangle selection = SelectionTo(point);
  m_selector->GetSelectorGraphics().SetSelection(selection);
  const double x0 = selection.left, x1 = x0 + selection.width;
  const double y0 = selection.top, y1 = y0 + selection.height;
  // The selection's centre in data coordinates, and how much closer the view comes.
  const double cx = ((x0 + x1) * 0.5 / w + (zx - 1.0) * ox) / zx;
  // The row is flipped before the same inversion as for x, because row 0 is the top of the view.
  const double cy = ((1.0 - (y0 + y1) * 0.5 / h) + (zy - 1.0) * oy) / zy;
  // An area 101 wide with pixels 20 to 39 selected gives 101 / 20 = 5.05. A selection one pixel
  // wide keeps the zoom of its axis.
  const double fx = x1 - x0 > 1.0 ? size.width / (x1 - x0) : 1.0;
  const double fy = y1 - y0 > 1.0 ? size.height / (y1 - y0) : 1.0;
  Controls::ICaptureParamObject* xZoom = m_selector->GetXZoomControl().GetWritableParam();
  Controls::ICaptureParamObject* yZoom = m_selector->GetYZoomControl().GetWritableParam();
  xZoom->SetValue(zx * fx);
  yZoom->SetValue(zy * fy);
  // The offsets that put the selection's centre in the middle of the view.
  const double zoomedX = xZoom->GetValue(), zoomedY = yZoom->GetValue();
  // The zoom is read back so that the offset fits the value the parameter really holds. At zoom 1
  // the offset has no effect and the formula would divide by zero. For the example above, starting
  // at zoom 1, the centre is 0.3 and the offset (5.05 * 0.3 - 0.5) / 4.05, about 0.25.
  if (zoomedX != 1.0)
    m_selector->GetXOffsetControl().GetWritableParam()->SetValue((zoomedX * cx - 0.5) / (zoomedX - 1.0));
  if (zoomedY != 1.0)
    m_selector->GetYOffsetControl().GetWritableParam()->SetValue((zoomedY * cy - 0.5) / (zoomedY - 1.0));
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(GUI::IMouseEvent const& event)
{
  // Nothing is written yet; the defaults follow on release. A right press during a selection opens
  // no second gesture.
  if (!m_selecting && !m_resetting) {
    BeginCaptures();
    m_resetting = true;
  }
  CMouseCoordinatesMouseControl::OnRightButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(GUI::IMouseEvent const& event)
{
  if (m_resetting) {
    m_resetting = false;
    // The defaults have to be written before the captures end, so that they belong to the gesture
    // opened by the press.
    ResetToDefaults();
    EndCaptures();
  }
  CMouseCoordinatesMouseControl::OnRightButtonUp(event);
}

// The mouse control fetches the x and y controls from this half-built object, which works because
// those members are declared before it. The graphics serves as its source for the area's size.
CGUIXYZoomSelector::CGUIXYZoomSelector(Controls::ICaptureParamObject* x, Controls::ICaptureParamObject* y,
                                       Controls::ICaptureParamObject* xZoom, Controls::ICaptureParamObject* yZoom,
                                       Controls::ICaptureParamObject* xOffset, Controls::ICaptureParamObject* yOffset)
    : m_x(x), m_y(y), m_xZoom(xZoom), m_yZoom(yZoom), m_xOffset(xOffset), m_yOffset(yOffset),
      m_mouse(CLightWidget::GetMouseHandler(), m_graphics, *this)
{
  m_graphics.SetColor(Graphics::CRGBColor(255, 255, 255));
  ConnectGraphics();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
