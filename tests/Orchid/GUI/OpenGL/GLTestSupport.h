// A host window for GL widgets, scripted mouse events, and a flat quad that 3-D tests draw.
#pragma once

#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/OpenGL/3DObjectBase.h"
#include "win32/OpenGL.h"
#include "win32/Windows.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/TestEvents.h"

#include <functional>
#include <vector>

namespace Orchid {
namespace GUI {
namespace OpenGL {
namespace Testing {

// GL widgets are tested in a small host window.
class CGLHostWindow : public GUI::Testing::CHostWindow
{
public:
  explicit CGLHostWindow(int width = 80, int height = 60) : CHostWindow(width, height) {}
};

using GUI::Testing::CNotificationCounter;
using GUI::Testing::PixelOf;
using GUI::Testing::PumpMessages;

// A mouse event with the left button down unless told otherwise.
class CMouse : public GUI::Testing::CTestMouseEvent
{
public:
  CMouse(int x = 0, int y = 0) : CTestMouseEvent(x, y, GUI::Testing::kLeftDown) {}
  CMouse& Buttons(bool left, bool right)
  {
    CTestMouseEvent::Buttons((left ? GUI::Testing::kLeftDown : 0) | (right ? GUI::Testing::kRightDown : 0));
    return *this;
  }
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

}  // namespace Testing
}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
