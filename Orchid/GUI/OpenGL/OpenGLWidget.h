// An OpenGL widget with a camera (translation, rotation, scale) in front of a perspective
// projection, navigated with the mouse: a virtual trackball rotates, Control or both buttons
// pan, the wheel dollies and a right click restores the default view.
#pragma once

#include "Orchid/Core/Capture.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/OpenGL/OpenGLWidgetBase.h"

namespace Orchid {
namespace GUI {
namespace OpenGL {

class COpenGLWidget : public COpenGLWidgetBase
{
public:
  COpenGLWidget();

  IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }
  void ResizeGL() override;
  void PaintGL() override;
  // The scene in model coordinates; this default draws a pyramid and a cube.
  virtual void DrawScene();

  float GetTranslationX() const { return m_tx; }
  float GetTranslationY() const { return m_ty; }
  float GetTranslationZ() const { return m_tz; }
  void SetTranslationX(float x);
  void SetTranslationY(float y);
  void SetTranslationZ(float z);
  Core::IEventProvider& GetTranslationXChangedEvents() { return m_events[0]; }
  Core::IEventProvider& GetTranslationYChangedEvents() { return m_events[1]; }
  Core::IEventProvider& GetTranslationZChangedEvents() { return m_events[2]; }

  // Rotation in degrees (stored in radians).
  float GetRotationX() const;
  float GetRotationY() const;
  float GetRotationZ() const;
  void SetRotationX(float degrees);
  void SetRotationY(float degrees);
  void SetRotationZ(float degrees);
  Core::IEventProvider& GetRotationXChangedEvents() { return m_events[3]; }
  Core::IEventProvider& GetRotationYChangedEvents() { return m_events[4]; }
  Core::IEventProvider& GetRotationZChangedEvents() { return m_events[5]; }
  // The stored radians.
  float GetRotationRadiansX() const { return m_rx; }

  float GetScaleX() const { return m_sx; }
  float GetScaleY() const { return m_sy; }
  float GetScaleZ() const { return m_sz; }
  void SetScaleX(float x);
  void SetScaleY(float y);
  void SetScaleZ(float z);

  // The view a right click returns to; setting it changes nothing shown.
  void SetDefaultTranslationX(float x) { m_defaultTranslation[0] = x; }
  void SetDefaultTranslationY(float y) { m_defaultTranslation[1] = y; }
  void SetDefaultTranslationZ(float z) { m_defaultTranslation[2] = z; }
  void SetDefaultRotationX(float degrees);
  void SetDefaultRotationY(float degrees);
  void SetDefaultRotationZ(float degrees);
  void ResetViewpoint();

  // Every mouse gesture is one capture.
  Core::ICapture& GetCapture() { return m_capture; }

private:
  class CMouseTarget : public GUI::CMouseTarget
  {
  public:
    CMouseTarget(COpenGLWidget& owner, IMouseTarget* delegate) : GUI::CMouseTarget(delegate), m_owner(owner) {}
    void OnLeftButtonDown(IMouseEvent const& event) override;
    void OnLeftButtonUp(IMouseEvent const& event) override;
    void OnRightButtonDown(IMouseEvent const& event) override;
    void OnMouseWheel(IMouseWheelEvent const& event) override;
    void OnMouseDrag(IMouseEvent const& event) override;

  private:
    bool m_dragging = false;
    Core::C2DPoint m_last;
    COpenGLWidget& m_owner;
  };

  // Stores a rotation angle given in degrees; true when it changed.
  static bool StoreDegrees(float& radians, float degrees);
  void SetRotation(int axis, float& radians, float degrees);
  void SetTranslation(int axis, float& stored, float value);
  void SetScale(float& stored, float value);
  void Pan(Core::C2DPoint const& from, Core::C2DPoint const& to, int const viewport[4], double const projection[16]);
  void Rotate(Core::C2DPoint const& from, Core::C2DPoint const& to, int const viewport[4], double const projection[16]);

  float m_tx = 0.0f, m_ty = 0.0f, m_tz = 0.0f;
  float m_defaultTranslation[3] = {0.0f, 0.0f, 0.0f};
  float m_sx = 1.0f, m_sy = 1.0f, m_sz = 1.0f;
  float m_rx = 0.0f, m_ry = 0.0f, m_rz = 0.0f;
  float m_defaultRotation[3] = {0.0f, 0.0f, 0.0f};
  CMouseTarget m_mouseTarget;
  // tx, ty, tz, rx, ry, rz.
  Core::CEventProvider m_events[6];
  Core::CCapture m_capture;
};

}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
