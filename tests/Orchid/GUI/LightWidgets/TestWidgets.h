// Small light widgets, graphics, events and an input manager for the light-widget tests.
#pragma once

#include "Orchid/GUI/IInputEvents.h"
#include "Orchid/GUI/IInputManager.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/IBitmap.h"

#include <cstdint>

namespace LightWidgetsTest {

// Writes one raw 0xAARRGGBB value into every pixel of its area that the clip lets through.
class CPaintGraphics : public Orchid::Graphics::C2DGraphicsBase
{
public:
  CPaintGraphics(Orchid::Core::C2DSize size, std::uint32_t pixel, bool transparent = false)
      : m_pixel(pixel), m_transparent(transparent)
  {
    // The size lives in the base class; drawing and hit testing both read it from there.
    SetSize(size);
  }

  // Only stores the value and requests no redraw, so a cached picture can go on showing the old
  // colour until the graphics are invalidated.
  void SetPixel(std::uint32_t pixel) { m_pixel = pixel; }
  void SetTransparent(bool transparent) { m_transparent = transparent; }
  void SetHit(bool hit) { m_hit = hit; }

  void Draw(Orchid::Graphics::IDrawSurface& surface, Orchid::Graphics::ISimple2DRegion const* region) override;
  // Inside the graphics when hits are on.
  bool HitTest(Orchid::Core::C2DPoint const& point) override;
  bool IsTransparent() override { return m_transparent; }

  // Counts calls, including those that write no pixel.
  int draws = 0;
  // Meant for comparing addresses only: the surface belongs to the caller and may be gone after
  // the draw.
  Orchid::Graphics::IDrawSurface* lastSurface = nullptr;

private:
  std::uint32_t m_pixel;
  bool m_transparent;
  bool m_hit = true;
};

// Joins the light widget to paint graphics that it holds by value. The graphics live exactly as
// long as the widget, and tests change them through Paint.
class CTestWidget : public Orchid::GUI::CLightWidget
{
public:
  CTestWidget(Orchid::Core::C2DSize size, std::uint32_t pixel = 0xFF000000u, int* deletions = nullptr)
      : m_graphics(size, pixel), m_deletions(deletions)
  {
    // Done here and not in the base class, because the graphics member does not exist until the
    // base is constructed.
    ConnectGraphics();
  }
  ~CTestWidget() override
  {
    // Has to happen in this body: the graphics are destroyed right after it, before the base
    // destructor runs.
    DisconnectGraphics();
    if (m_deletions != nullptr)
      ++*m_deletions;
  }

  Orchid::Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using CLightWidget::GetGraphics;
  CPaintGraphics& Paint() { return m_graphics; }

private:
  CPaintGraphics m_graphics;
  // Borrowed and optional; null means that nobody counts. Otherwise the integer has to outlive the
  // widget.
  int* m_deletions;
};

// Remembers one focus and one capture widget and does nothing more. No notices are sent when they
// change, so a test that needs a focus event has to deliver it.
class CTestInputManager : public Orchid::GUI::IInputManager
{
public:
  Orchid::GUI::ILightWidget* SetFocusWidget(Orchid::GUI::ILightWidget* widget) override
  {
    // The former holder is returned, null if there was none.
    Orchid::GUI::ILightWidget* old = focus;
    focus = widget;
    return old;
  }
  Orchid::GUI::ILightWidget* GetFocusWidget() override { return focus; }
  Orchid::GUI::ILightWidget* SetCaptureWidget(Orchid::GUI::ILightWidget* widget) override
  {
    Orchid::GUI::ILightWidget* old = capture;
    capture = widget;
    return old;
  }
  Orchid::GUI::ILightWidget* GetCaptureWidget() override { return capture; }
  bool IsCaptureWidget(Orchid::GUI::ILightWidget* widget) override { return widget == capture; }

  // Public so that tests can set and read both without going through the widget. The pointers own
  // nothing.
  Orchid::GUI::ILightWidget* focus = nullptr;
  Orchid::GUI::ILightWidget* capture = nullptr;
};

// An event without message.
class CNoNativeEvent : public Orchid::GUI::INativeEvent
{
public:
  std::uint32_t GetMessage() const override { return 0; }
  WPARAM GetWParam() const override { return 0; }
  LPARAM GetLParam() const override { return 0; }
  HWND GetWindow() const override { return nullptr; }
  LRESULT GetResult() const override { return 0; }
  // Drops the value, so GetResult stays 0 whatever a handler stores.
  void SetResult(LRESULT) override {}
};

class CTestMouseEvent : public Orchid::GUI::IMouseEvent
{
public:
  // Without a second argument no button is down. The position is handed out just as it was given.
  explicit CTestMouseEvent(Orchid::Core::C2DPoint position, int buttons = 0) : m_position(position), m_buttons(buttons)
  {
  }

  Orchid::GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
  Orchid::Core::C2DPoint GetPosition() const override { return m_position; }
  bool IsModifierPressed(int) const override { return false; }
  // buttons: bit n for button n.
  bool IsButtonPressed(int button) const override
  {
    // The range check comes first, because shifting by a negative or too large count is undefined.
    // With m_buttons = 5, binary 101, buttons 0 and 2 are down and button 1 is not.
    return button >= 0 && button < 4 && (m_buttons >> button & 1) != 0;
  }
  bool IsAnyButtonPressed() const override { return m_buttons != 0; }

private:
  Orchid::Core::C2DPoint m_position;
  int m_buttons;
  // Mutable because the const getter returns a non-const reference.
  mutable CNoNativeEvent m_native;
};

// The same key press each time: return, no modifiers, a repeat count of 1.
class CTestKeyEvent : public Orchid::GUI::IKeyEvent
{
public:
  Orchid::GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
  EKeyCode GetKey() const override { return kReturn; }
  char GetCharacter() const override { return '\xFF'; }
  bool IsModifierPressed(int) const override { return false; }
  int GetRepeatCount() const override { return 1; }

private:
  mutable CNoNativeEvent m_native;
};

// A single step of 1 without modifiers; it carries no position.
class CTestWheelEvent : public Orchid::GUI::IMouseWheelEvent
{
public:
  Orchid::GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
  int GetDelta() const override { return 1; }
  bool IsModifierPressed(int) const override { return false; }

private:
  mutable CNoNativeEvent m_native;
};

// Raw pixel (x, y), y downwards, of a bottom-up 32-bit DIB.
std::uint32_t PixelAt(Orchid::Graphics::IBitmap const& bitmap, int x, int y);
// Overwrites the whole bitmap, ignoring surfaces and clips, to give a test a known background.
void FillPixels(Orchid::Graphics::IBitmap& bitmap, std::uint32_t value);

}  // namespace LightWidgetsTest
