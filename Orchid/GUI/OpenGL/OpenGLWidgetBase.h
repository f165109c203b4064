// A native child widget that renders with OpenGL: it owns a rendering context from its
// window's creation to its destruction and turns size and paint messages into GL calls.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/GUI/Widgets/Widget.h"
#include "win32/OpenGL.h"

#include <cstdint>

namespace Orchid {
namespace GUI {
namespace OpenGL {

class COpenGLWidgetBase : public CWidget
{
public:
  COpenGLWidgetBase();
  // Destroys the window, and the context with it.
  ~COpenGLWidgetBase() override;

  void OnMessage(INativeEvent& event) override;
  // Pixel format, window and context; false when the window or its context cannot be made.
  bool Create(IWidget& parent) override;

  // Called with the context current after every resize, and on every paint.
  virtual void ResizeGL() = 0;
  virtual void PaintGL() = 0;

  // Binds the context to the window's device context until ReleaseContext; false when the
  // widget has no context.
  bool MakeContextCurrent();
  void ReleaseContext();

  char const* GetVendor() const { return m_vendor.CStr(); }
  char const* GetRenderer() const { return m_renderer.CStr(); }
  char const* GetVersion() const { return m_version.CStr(); }

  HGLRC GetContext() const { return m_context; }
  // The pixel format of the window; -1 before one was chosen.
  std::int32_t GetPixelFormatIndex() const { return m_pixelFormat; }

private:
  bool CreateWindowAndContext(HWND parent);
  // Replaces the first window with one of a multisampled format when the driver offers one.
  bool TryMultisampledFormat(HDC dc, HWND parent, bool& created);
  void OnCreate(INativeEvent& event);
  // Runs `draw` with the context current on the window's device context.
  template <class F>
  void WithContext(F&& draw);

  PIXELFORMATDESCRIPTOR m_descriptor;
  HGLRC m_context = nullptr;
  HDC m_dc = nullptr;
  std::int32_t m_pixelFormat = -1;
  Core::CCharString m_vendor;
  Core::CCharString m_renderer;
  Core::CCharString m_version;
};

}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
