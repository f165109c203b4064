// A host window for GL widgets, scripted mouse events, and a flat quad that 3-D tests draw.
#pragma once

#include "Orchid/GUI/IInputEvents.h"
#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/OpenGL/3DObjectBase.h"
#include "Orchid/GUI/Win32NativeEvent.h"
#include "win32/OpenGL.h"
#include "win32/Windows.h"
#include "tests/Orchid/GUI/Widgets/HostWindow.h"

#include <functional>
#include <vector>

namespace Orchid {
namespace GUI {
namespace OpenGL {
namespace Testing {

class CGLHostWindow : public GUI::Testing::CHostWindow
{
public:
  CGLHostWindow(int width = 80, int height = 60) : CHostWindow(width, height) {}
  // The colour shown at a client point of the host, outside its children (0xBBGGRR).
  COLORREF PixelAt(int x, int y) const;
};

// The colour shown at a client point of a window.
COLORREF PixelOf(HWND window, int x, int y);

using GUI::Testing::PumpMessages;

class CMouse : public virtual IMouseEvent, public virtual IMouseWheelEvent
{
public:
  CMouse(int x = 0, int y = 0) : m_position(x, y) {}
  CMouse& Control()
  {
    m_modifiers |= 1 << 2;
    return *this;
  }
  CMouse& Shift()
  {
    m_modifiers |= 1 << 1;
    return *this;
  }
  CMouse& Buttons(bool left, bool right)
  {
    m_left = left;
    m_right = right;
    return *this;
  }
  CMouse& Delta(int delta)
  {
    m_delta = delta;
    return *this;
  }

  INativeEvent& GetNativeEvent() const override { return m_native; }
  Core::C2DPoint GetPosition() const override { return m_position; }
  bool IsModifierPressed(int modifier) const override { return (m_modifiers >> modifier) & 1; }
  bool IsButtonPressed(int button) const override { return button == 0 ? m_left : button == 1 ? m_right : false; }
  bool IsAnyButtonPressed() const override { return m_left || m_right; }
  int GetDelta() const override { return m_delta; }

private:
  mutable Private::CDummyEvent m_native;
  Core::C2DPoint m_position;
  int m_modifiers = 0;
  bool m_left = true;
  bool m_right = false;
  int m_delta = 0;
};

// A flat square of side 2 x half around the origin at z = 0 in one colour.
class CSquare : public C3DObjectBase
{
public:
  CSquare(float r, float g, float b, float half = 0.5f, int* deleted = nullptr)
      : m_r(r), m_g(g), m_b(b), m_half(half), m_deleted(deleted)
  {
  }
  ~CSquare() override
  {
    if (m_deleted != nullptr)
      ++*m_deleted;
  }
  void Draw() override;
  int draws = 0;

private:
  float m_r, m_g, m_b, m_half;
  int* m_deleted;
};

// Records what a drawing sends to GL (feedback mode) under an orthographic projection of
// the cube -2..2, so primitives can be counted and their vertices read.
class CFeedbackRecorder
{
public:
  CFeedbackRecorder();
  ~CFeedbackRecorder();
  CFeedbackRecorder(CFeedbackRecorder const&) = delete;
  CFeedbackRecorder& operator=(CFeedbackRecorder const&) = delete;

  struct CVertex
  {
    float x, y, z, r, g, b, a;
  };
  struct CPrimitive
  {
    int kind;  // GL_LINE_TOKEN, GL_POLYGON_TOKEN, GL_POINT_TOKEN …
    std::vector<CVertex> vertices;
  };
  // Vertex positions are in the -2..2 cube's coordinates.
  std::vector<CPrimitive> Record(std::function<void()> const& draw);

private:
  CGLHostWindow m_host;
  HDC m_dc = nullptr;
  HGLRC m_context = nullptr;
};

// Counts the notifications of one event provider while it lives.
class CNotificationCounter : public Core::ICommand
{
public:
  explicit CNotificationCounter(Core::IEventProvider& provider) : m_provider(provider) { provider.AddListener(this); }
  ~CNotificationCounter() override { m_provider.RemoveListener(this); }
  void Execute() override { ++count; }
  int count = 0;

private:
  Core::IEventProvider& m_provider;
};

}  // namespace Testing
}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
