/*
 * Draws a joystick's thumb image at the place given by two axis positions, with an optional mark
 * for values beyond the view and an optional text readout. Axis and size events lead to
 * UpdateThumb, which recomputes the thumb's rectangle and invalidates what changed; state events
 * only invalidate. Draw computes the rectangle again, then paints the thumb, the mark and the
 * readout in that order, the last two being placed from that same rectangle. HitTest uses the
 * stored rectangle too, so it follows the latest move or drawing.
 */
#include "Orchid/DataModel/GUIWidgets/ImageJoystickGraphics.h"

#include "Orchid/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cstring>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Room between the thumb and its readout, and around the readout's text.
constexpr int kReadoutGap = 5;
constexpr int kReadoutPadX = 3;
constexpr int kReadoutPadY = 1;

// When the range is empty (high below low) the result is low, so something too big for its area is
// aligned to the area's left or top end.
int Clamped(int value, int low, int high) { return value < low ? low : value > high ? std::max(low, high) : value; }

}  // namespace

// The state and both axes are used without a null check and are needed again in the destructor, so
// they must exist and outlive this object. A thumb centre of -1 stands for the middle of the
// image.
CImageJoystickGraphics::CImageJoystickGraphics(Core::TIConstValue<PushableWidget::EStateValue> const* state,
                                               Controls::IParamControl* x, Controls::IParamControl* y)
    : m_thumb(0, 0, 0, 0), m_thumbCenterX(-1), m_thumbCenterY(-1), m_state(state), m_x(x), m_y(y), m_hMargin(0),
      m_vMargin(0), m_thumbInside(false), m_beyondMark(false), m_readoutHasBackground(false), m_readoutShown(false),
      m_readoutRect(0, 0, 0, 0), m_valueCommand(this, &CImageJoystickGraphics::UpdateThumb),
      m_beyondCommand(this, &CImageJoystickGraphics::OnBeyondChanged),
      m_stateCommand(this, &Graphics::C2DGraphicsBase::Invalidate)
{
  m_images.SetCount(kStateSlots);
  m_x->GetPositionChangedEvents()->AddListener(&m_valueCommand);
  m_y->GetPositionChangedEvents()->AddListener(&m_valueCommand);
  m_x->GetBeyondViewChangedEvents()->AddListener(&m_beyondCommand);
  m_y->GetBeyondViewChangedEvents()->AddListener(&m_beyondCommand);
  // The thumb's place also follows the pad's size.
  GetSizeChangedEvents().AddListener(&m_valueCommand);
  m_state->GetValueChangedEvents()->AddListener(&m_stateCommand);
}

// The commands are members, so each registration made in the constructor is undone here before
// they go away.
CImageJoystickGraphics::~CImageJoystickGraphics()
{
  m_x->GetPositionChangedEvents()->RemoveListener(&m_valueCommand);
  m_y->GetPositionChangedEvents()->RemoveListener(&m_valueCommand);
  m_x->GetBeyondViewChangedEvents()->RemoveListener(&m_beyondCommand);
  m_y->GetBeyondViewChangedEvents()->RemoveListener(&m_beyondCommand);
  GetSizeChangedEvents().RemoveListener(&m_valueCommand);
  m_state->GetValueChangedEvents()->RemoveListener(&m_stateCommand);
}

void CImageJoystickGraphics::SetThumbCenter(std::int32_t x, std::int32_t y)
{
  m_thumbCenterX = x;
  m_thumbCenterY = y;
  UpdateThumb();
}

void CImageJoystickGraphics::SetHMargin(std::int32_t margin)
{
  if (margin == m_hMargin)
    return;
  m_hMargin = margin;
  // Listeners run before the thumb is moved: they see the new margin but still the old thumb
  // rectangle.
  m_marginEvents.Notify();
  UpdateThumb();
  Invalidate();
}

void CImageJoystickGraphics::SetVMargin(std::int32_t margin)
{
  if (margin == m_vMargin)
    return;
  m_vMargin = margin;
  m_marginEvents.Notify();
  UpdateThumb();
  Invalidate();
}

void CImageJoystickGraphics::SetThumbInside(bool inside)
{
  if (inside == m_thumbInside)
    return;
  m_thumbInside = inside;
  UpdateThumb();
}

void CImageJoystickGraphics::SetBeyondMark(Graphics::CRGBColor const& color)
{
  m_beyondMark = true;
  m_beyondColor = color;
  // Only the thumb's rectangle needs repainting, as the mark is centred on the thumb.
  InvalidateRect(m_thumb);
}

void CImageJoystickGraphics::SetReadout(char const* textTemplate)
{
  m_readout.AssignString(textTemplate);
  if (m_readoutShown)
    Invalidate();
}

void CImageJoystickGraphics::SetReadoutFont(Graphics::IFontDescription const& font)
{
  m_readoutFont = std::make_unique<Graphics::CFont>(font);
}

void CImageJoystickGraphics::SetReadoutColors(Graphics::CRGBColor const& text, Graphics::CRGBColor const& background,
                                              bool hasBackground)
{
  m_readoutText = text;
  m_readoutBackground = background;
  m_readoutHasBackground = hasBackground;
}

void CImageJoystickGraphics::SetReadoutShown(bool shown)
{
  if (shown == m_readoutShown)
    return;
  m_readoutShown = shown;
  // With an empty template nothing is drawn either way, so no repaint is asked for.
  if (m_readout.GetLength() > 0)
    Invalidate();
}

Core::C2DRectangle CImageJoystickGraphics::ComputeThumb() const
{
  // The size of image 1 stands for the thumb in every state, so the rectangle doesn't change with
  // the state.
  const Core::C2DSize image = m_images.GetImageSize(1), size = GetSize();
  const int cx = m_thumbCenterX == -1 ? image.width / 2 : m_thumbCenterX;
  const int cy = m_thumbCenterY == -1 ? image.height / 2 : m_thumbCenterY;
  // The position scales the width between the margins, and cx brings the result from the thumb's
  // centre to its left edge. For a width of 200, a margin of 10, an image 20 wide and a position
  // of 0.25: 180 x 0.25 = 45, then 45 + 10 - 10 = 45.
  int left = static_cast<int>((size.width - 2 * m_hMargin) * m_x->GetPosition() + 0.5) + m_hMargin - cx;
  // Rows grow downwards while y grows upwards, hence 1 - position: y = 1 puts the centre at the
  // top margin.
  int top = static_cast<int>((size.height - 2 * m_vMargin) * (1.0 - m_y->GetPosition()) + 0.5) + m_vMargin - cy;
  if (m_thumbInside) {
    // The travel area runs from the margin to the size less the margin, both ends included.
    left = Clamped(left, m_hMargin, size.width - m_hMargin - image.width + 1);
    top = Clamped(top, m_vMargin, size.height - m_vMargin - image.height + 1);
  }
  return Core::C2DRectangle(left, top, image.width, image.height);
}

void CImageJoystickGraphics::UpdateThumb()
{
  const Core::C2DRectangle thumb = ComputeThumb();
  // The readout follows the values it writes.
  if (m_readoutShown && m_readout.GetLength() > 0)
    Invalidate();
  // An unchanged rectangle needs no repaint of its own; the readout was dealt with above because
  // its text can change while the thumb stays on the same pixel.
  if (thumb.GetPosition() == m_thumb.GetPosition() && thumb.GetSize() == m_thumb.GetSize())
    return;
  // Both the place left and the place taken are repainted, so m_thumb may only be overwritten
  // after the first call.
  InvalidateRect(m_thumb);
  InvalidateRect(thumb);
  m_thumb = thumb;
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
  // The images may have come after the last move.
  m_thumb = ComputeThumb();
  if (Graphics::CImageElement* element = m_images.GetElement(StateSlot()))
    element->Draw(surface, m_thumb.GetPosition());
  DrawBeyondMark(surface);
  // Emptied first, so that no old rectangle remains when the readout is hidden or its text is
  // empty.
  m_readoutRect = Core::C2DRectangle(0, 0, 0, 0);
  if (m_readoutShown && m_readout.GetLength() > 0)
    DrawReadout(surface);
}

void CImageJoystickGraphics::DrawBeyondMark(Graphics::IDrawSurface& surface) const
{
  if (!m_beyondMark || m_thumb.width <= 0 || m_thumb.height <= 0)
    return;
  const int sideX = m_x->GetBeyondView(), sideY = m_y->GetBeyondView();
  if (sideX == 0 && sideY == 0)
    return;
  // A triangle four rows deep, its point toward where the value lies (y's 1 is up).
  const int cx = m_thumb.left + m_thumb.width / 2, cy = m_thumb.top + m_thumb.height / 2;
  surface.SetFillColor(m_beyondColor);
  for (int i = 0; i < 4; ++i) {
    // Half-widths run 3, 2, 1, 0, giving strips of 7, 5, 3 and 1 pixels.
    const int half = 3 - i;
    if (sideY != 0) {
      // Y wins when both axes are beyond their view. For sideY below 0 the strips go from cy - 1
      // down to cy + 2, so the point is at the bottom; otherwise they go from cy + 1 up to cy - 2.
      const int row = sideY < 0 ? cy - 1 + i : cy + 1 - i;
      surface.FillRect(Core::C2DRectangle(cx - half, row, 2 * half + 1, 1));
    } else {
      const int column = sideX > 0 ? cx - 1 + i : cx + 1 - i;
      surface.FillRect(Core::C2DRectangle(column, cy - half, 1, 2 * half + 1));
    }
  }
}

Core::CCharString CImageJoystickGraphics::AxisText(Controls::IParamControl& axis, Objects::CParamDataToText& text)
{
  Controls::IConstCaptureParamObject* param = axis.GetParam();
  // An axis without a parameter or its info contributes empty text; the rest of the readout is
  // still written.
  if (param == nullptr || param->GetInfo() == nullptr)
    return Core::CCharString();
  text.SetParamInfo(*param->GetInfo());
  char* written = nullptr;
  static_cast<Objects::IParamValueToText const&>(text).ValueToText(param->GetValue(), written);
  Core::CCharString result(written);
  // ValueToText hands its text back through the pointer, and this method has to release it.
  delete[] written;
  return result;
}

Core::CCharString CImageJoystickGraphics::ReadoutText()
{
  Core::CCharString out;
  char const* t = m_readout.CStr();
  // Replaces {x} and {y} by the axis texts and copies other characters one by one, so "{z}" stays
  // as written. Inserted text isn't scanned again, and strncmp stops at the terminator, so a
  // template ending in "{x" is not read past its end.
  while (*t != '\0') {
    if (std::strncmp(t, "{x}", 3) == 0) {
      out.Append(AxisText(*m_x, m_xText));
      t += 3;
    } else if (std::strncmp(t, "{y}", 3) == 0) {
      out.Append(AxisText(*m_y, m_yText));
      t += 3;
    } else {
      out.AppendChars(t, 1);
      ++t;
    }
  }
  return out;
}

void CImageJoystickGraphics::DrawReadout(Graphics::IDrawSurface& surface)
{
  const Core::CCharString text = ReadoutText();
  // Leaves before SaveState, so that each save is matched by the RestoreState at the end.
  if (text.GetLength() == 0)
    return;
  surface.SaveState();
  // The font must be selected before the text is measured, as the box is sized from that extent.
  if (m_readoutFont)
    surface.SelectFont(*m_readoutFont);
  const Core::C2DSize extent = surface.GetTextExtent(text.CStr());
  const Core::C2DSize size = GetSize();
  const int width = extent.width + 2 * kReadoutPadX, height = extent.height + 2 * kReadoutPadY;
  // Right of the thumb, or left of it where the travel area ends; level with it, inside the area.
  const int areaRight = size.width - m_hMargin, areaBottom = size.height - m_vMargin;
  int left = m_thumb.left + m_thumb.width + kReadoutGap;
  // For a pad 200 wide with a margin of 10, a thumb at 150 that is 20 wide and a box 36 wide, the
  // right side gives 175, and 175 + 36 = 211 exceeds 191. The box then goes to 150 - 5 - 36 = 109.
  if (left + width > areaRight + 1)
    left = m_thumb.left - kReadoutGap - width;
  // The left side may lack room too; the box is then pushed back into the area, even if it covers
  // the thumb.
  left = Clamped(left, m_hMargin, areaRight + 1 - width);
  const int top = Clamped(m_thumb.top + (m_thumb.height - height) / 2, m_vMargin, areaBottom + 1 - height);
  m_readoutRect = Core::C2DRectangle(left, top, width, height);
  if (m_readoutHasBackground) {
    surface.SetFillColor(m_readoutBackground);
    surface.FillRect(m_readoutRect);
  }
  surface.SetTransparentText(true);
  surface.SetTextColor(m_readoutText);
  surface.DrawTextAt(text.CStr(), Core::C2DPoint(left + kReadoutPadX, top + kReadoutPadY));
  surface.RestoreState();
}

bool CImageJoystickGraphics::HitTest(Core::C2DPoint const& point)
{
  // Uses the same state slot as Draw, so the hit shape is that of the image shown.
  return m_images.HitTestElement(StateSlot(), point, m_thumb.GetPosition());
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
