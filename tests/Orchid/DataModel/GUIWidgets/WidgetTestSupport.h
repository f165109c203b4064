// A light widget with an empty drawing, an input manager, input events and memory images for
// the widget tests.
#pragma once

#include "Orchid/GUI/IInputEvents.h"
#include "Orchid/GUI/IInputManager.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/Image.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace GUIWidgetsTest {

class CFocusManager : public Orchid::GUI::IInputManager
{
public:
  Orchid::GUI::ILightWidget* SetFocusWidget(Orchid::GUI::ILightWidget* widget) override
  {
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

  Orchid::GUI::ILightWidget* focus = nullptr;
  Orchid::GUI::ILightWidget* capture = nullptr;
};

class CNoNativeEvent : public Orchid::GUI::INativeEvent
{
public:
  std::uint32_t GetMessage() const override { return 0; }
  WPARAM GetWParam() const override { return 0; }
  LPARAM GetLParam() const override { return 0; }
  HWND GetWindow() const override { return nullptr; }
  LRESULT GetResult() const override { return 0; }
  void SetResult(LRESULT) override {}
};

class CMouseAt : public Orchid::GUI::IMouseEvent
{
public:
  Orchid::GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
  Orchid::Core::C2DPoint GetPosition() const override { return Orchid::Core::C2DPoint(1, 1); }
  bool IsModifierPressed(int) const override { return false; }
  bool IsButtonPressed(int) const override { return false; }
  bool IsAnyButtonPressed() const override { return false; }

private:
  mutable CNoNativeEvent m_native;
};

class CPlainEvent : public Orchid::GUI::IEvent
{
public:
  Orchid::GUI::INativeEvent& GetNativeEvent() const override { return m_native; }

private:
  mutable CNoNativeEvent m_native;
};

// A root widget whose enabled, hover and focus facts are driven through its own input targets.
class CStateWidget : public Orchid::GUI::CLightWidget
{
public:
  CStateWidget()
  {
    m_graphics.SetSize(Orchid::Core::C2DSize(8, 8));
    ConnectGraphics();
    SetHost(nullptr, &m_input);
  }
  ~CStateWidget() override
  {
    SetHost(nullptr, nullptr);
    DisconnectGraphics();
  }

  Orchid::Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using CLightWidget::GetGraphics;

  void Hover(bool over)
  {
    CMouseAt event;
    if (over)
      GetMouseTarget()->OnMouseEnter(event);
    else
      GetMouseTarget()->OnMouseLeave(event);
  }
  void Focus(bool focus)
  {
    CPlainEvent event;
    m_input.focus = focus ? this : nullptr;
    if (focus)
      GetKeyboardTarget()->OnSetFocus(event);
    else
      GetKeyboardTarget()->OnKillFocus(event);
  }

private:
  Orchid::Graphics::C2DEmptyGraphics m_graphics;
  CFocusManager m_input;
};

struct CCounter : Orchid::Core::ICommand
{
  void Execute() override { ++count; }
  int count = 0;
};

struct CRectCounter : Orchid::Core::TIArgCommand<Orchid::Core::C2DRectangle const&>
{
  void Execute(Orchid::Core::C2DRectangle const& rect) override
  {
    ++count;
    last = rect;
  }
  int count = 0;
  Orchid::Core::C2DRectangle last;
};

// Raw 0xAARRGGBB pixel (x, y), y downwards, of a bottom-up 32-bit DIB.
inline std::uint32_t PixelAt(Orchid::Graphics::IBitmap const& bitmap, int x, int y)
{
  const Orchid::Core::C2DSize size = bitmap.GetSize();
  std::uint32_t value = 0;
  std::memcpy(&value,
              static_cast<std::uint8_t const*>(bitmap.GetBits()) +
                  (static_cast<std::size_t>(size.height - 1 - y) * size.width + x) * 4,
              4);
  return value;
}

// An opaque image of one colour.
inline std::unique_ptr<Orchid::Graphics::ISharedImage> SolidImage(Orchid::Core::C2DSize size, std::uint32_t pixel)
{
  Orchid::Graphics::CDIBBitmap bitmap(32, size);
  auto* bits = static_cast<std::uint8_t*>(bitmap.GetBits());
  for (int i = 0; i < size.width * size.height; ++i)
    std::memcpy(bits + static_cast<std::size_t>(i) * 4, &pixel, 4);
  return std::unique_ptr<Orchid::Graphics::ISharedImage>(
      dynamic_cast<Orchid::Graphics::ISharedImage*>(bitmap.CreateImage()));
}

}  // namespace GUIWidgetsTest
