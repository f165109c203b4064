/*
 * Draws a parameter's text in the colour of the widget's state and wires the mouse and keyboard
 * controls to the same parameter control. State changes reach the text drawer through
 * ApplyStateColor; the drawer's size changes and redraw requests travel the other way, to the
 * enclosing graphics, through FollowSize and RelayRedraw.
 */
#include "Orchid/DataModel/GUIWidgets/GUIParamTextControl.h"

#include "win32/Windows.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

Graphics::CRGBColor SystemColor(int index) { return Graphics::CRGBColor::FromColorRef(::GetSysColor(index)); }

}  // namespace

// ---- graphics

CTextControlGraphics::CTextControlGraphics(Core::TIConstValue<char const*>& text, CPushableWidgetState* state)
    : m_textDrawer(text), m_redrawRelay(this, &CTextControlGraphics::RelayRedraw),
      m_colorCommand(this, &CTextControlGraphics::ApplyStateColor),
      m_sizeCommand(this, &CTextControlGraphics::FollowSize), m_state(state)
{
  for (Graphics::CRGBColor& color : m_colors)
    color = Graphics::CRGBColor(0, 0, 0);
  m_textDrawer.AddRedrawListener(&m_redrawRelay);
  if (m_state != nullptr)
    m_state->GetValueChangedEvents()->AddListener(&m_colorCommand);
  m_textDrawer.GetSizeChangedEvents().AddListener(&m_sizeCommand);
  // Neither listener has fired yet, so the drawer's present size and the current state's colour
  // are taken over by hand.
  FollowSize();
  ApplyStateColor();
}

// The state outlives this object, so a command left registered there would be called after its
// destruction.
CTextControlGraphics::~CTextControlGraphics()
{
  m_textDrawer.GetSizeChangedEvents().RemoveListener(&m_sizeCommand);
  if (m_state != nullptr)
    m_state->GetValueChangedEvents()->RemoveListener(&m_colorCommand);
  m_textDrawer.GetRedrawEvents().RemoveListener(&m_redrawRelay);
}

void CTextControlGraphics::SetStateTextColor(int index, Graphics::CRGBColor const& color)
{
  if (index < 0 || index >= kStateCount || m_colors[index] == color)
    return;
  m_colors[index] = color;
  ApplyStateColor();
}

Graphics::CRGBColor const& CTextControlGraphics::GetStateTextColor(int index) const
{
  // An index outside the range reads the normal colour: 7 gives slot 1.
  return m_colors[index < 0 || index >= kStateCount ? PushableWidget::Normal : index];
}

void CTextControlGraphics::ApplyStateColor()
{
  // Without a state the text keeps the normal colour.
  const int index = m_state != nullptr ? static_cast<int>(m_state->GetValue()) : PushableWidget::Normal;
  if (index >= 0 && index < kStateCount)
    m_textDrawer.SetColor(m_colors[index]);
}

void CTextControlGraphics::FollowSize()
{
  if (m_sizing)
    return;
  // The qualified call bypasses the override below, which would write the size back to the drawer.
  C2DGraphicsBase::SetSize(m_textDrawer.GetSize());
}

void CTextControlGraphics::SetSize(Core::C2DSize const& size)
{
  // The drawer's size event would run FollowSize in the middle of this call; the flag holds it
  // off, so the base takes the requested size once.
  m_sizing = true;
  m_textDrawer.SetSize(size);
  m_sizing = false;
  C2DGraphicsBase::SetSize(size);
}

void CTextControlGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  m_textDrawer.Draw(surface, region);
}

void CTextControlGraphics::RelayRedraw(Core::C2DRectangle const& rect)
{
  // The rectangle needs no shift because Draw puts the text at this drawing's own origin.
  auto* notify = dynamic_cast<Core::TIArgNotify<Core::C2DRectangle const&>*>(&GetRedrawEvents());
  if (notify != nullptr)
    notify->Notify(rect);
}

// ---- widget

CGUIParamTextControl::CGUIParamTextControl(Controls::ICaptureParamObject* param, bool transparent)
    : m_control(param), m_textViewer(*param), m_state(this), m_graphics(m_textViewer, &m_state),
      m_mouseControl(CLightWidget::GetMouseHandler(), this, &m_control, &m_state),
      m_keyboardControl(CLightWidget::GetKeyboardHandler(), &m_control, this)
{
  SetHitTestable(true);
  ConnectGraphics();
  Graphics::CTextDrawer& drawer = m_graphics.GetTextDrawer();
  drawer.SetTransparent(transparent);
  drawer.SetBackgroundColor(SystemColor(COLOR_WINDOW));
  drawer.SetColor(SystemColor(COLOR_WINDOWTEXT));
}

// Disconnects here because m_graphics is destroyed before the base class destructor runs.
CGUIParamTextControl::~CGUIParamTextControl() { DisconnectGraphics(); }

// One number serves as the mouse's pixel range and the keyboard's step count: 200 sets both to
// 200.
void CGUIParamTextControl::SetPixelRange(int pixels)
{
  m_mouseControl.SetPixelRange(pixels);
  m_keyboardControl.SetStepsPerRange(pixels);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
