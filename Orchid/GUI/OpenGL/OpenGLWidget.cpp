/*
 * Turns mouse gestures into a camera and draws a scene through it with fixed-function OpenGL. The
 * mouse target hands each drag step to Pan or Rotate as a pair of window points; these compute new
 * translations or angles, store them, request a repaint and notify m_events. PaintGL rebuilds the
 * modelview matrix from the stored values, so the camera itself never lives in GL between frames.
 * Dragging depends on an earlier ResizeGL, because OnMouseDrag reads back the viewport and
 * projection that it set.
 */
#include "Orchid/GUI/OpenGL/OpenGLWidget.h"

#include "Orchid/GUI/OpenGL/RotationMatrix.h"

#include <algorithm>
#include <cmath>

namespace Orchid {
namespace GUI {
namespace OpenGL {

namespace {

double const kInversePi = 0.3183098861837907;
double const kRadiansPerDegree = 0.017453292519943295;
// Below this a vector counts as zero.
float const kTinyLength = 4.37114e-5f;

struct CVector3
{
  double x, y, z;
};

double Length(CVector3 const& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The point of the trackball sphere under a window point; (0, 0, 0) at the degenerate centre.
CVector3 MapToSphere(double cx, double cy, Core::C2DPoint const& point, int width, int height)
{
  // Distances are scaled so that half the window is 1, and y is negated because mouse y grows
  // downward. With width 201, a point 50 pixels right of cx gives x = 0.5 and then z = sqrt(1 -
  // 0.25) = 0.866. Width and height must exceed 1 or a divisor becomes zero; OnMouseDrag checks
  // this before it calls Rotate.
  CVector3 v;
  v.x = (point.GetX() - cx) * 2.0 / (width - 1);
  v.y = (point.GetY() - cy) * -2.0 / (height - 1);
  double const rest = 1.0 - v.x * v.x - v.y * v.y;
  // Outside the unit disc z is 0, and the division by the length pulls the point back to the rim:
  // (3, 4, 0) becomes (0.6, 0.8, 0).
  v.z = rest > 0.0 ? std::sqrt(rest) : 0.0;
  double const length = Length(v);
  if (length > kTinyLength)
    return {v.x / length, v.y / length, v.z / length};
  return {0.0, 0.0, 0.0};
}

}  // namespace

// The qualified call fetches the base class's target as delegate. An unqualified one would reach
// this class's override and make m_mouseTarget delegate to itself.
COpenGLWidget::COpenGLWidget() : m_mouseTarget(*this, &CWidget::GetMouseTarget()) {}

// Needs the context current. The projection and the switches set here stay in the context, so
// PaintGL relies on them without setting them again.
void COpenGLWidget::ResizeGL()
{
  Core::C2DSize const size = GetSize();
  int const w = size.GetWidth();
  int const h = size.GetHeight();
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A zero height gives an infinite aspect, which GL ignores as an error.
  gluPerspective(45.0, static_cast<float>(w) / static_cast<float>(h), static_cast<double>(0.1f), 100.0);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_POLYGON_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
  glEnable(GL_MULTISAMPLE);
}

void COpenGLWidget::PaintGL()
{
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // GL applies the last transform first: vertices are scaled, then rotated, then moved, so the
  // rotation turns the scene about its own origin and not about the eye.
  glTranslatef(m_tx, m_ty, m_tz);
  float rotation[16];
  Math::MakeRotationMatrix(m_rx, m_ry, m_rz, rotation);
  glMultMatrixf(rotation);
  glScalef(m_sx, m_sy, m_sz);
  DrawScene();
  glPopMatrix();
}

void COpenGLWidget::DrawScene()
{
  glTranslatef(-1.5f, 0.0f, -6.0f);
  glBegin(GL_TRIANGLES);
  float const apex[3] = {0.0f, 1.0f, 0.0f};
  // The first corner is repeated at the end so that side i can use corners i and i + 1 without
  // wrapping.
  float const base[5][3] = {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}};
  for (int i = 0; i < 4; ++i) {
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3fv(apex);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3fv(base[i]);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex3fv(base[i + 1]);
  }
  glEnd();
  // Relative to the pyramid's offset: -1.5 + 3 puts the cube at x = 1.5, still at z = -6.
  glTranslatef(3.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  static float const faces[6][4][3] = {
      {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}},     {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}},
      {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}},     {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
      {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}};
  static float const colours[6][3] = {{0, 1, 0}, {1, 0.5f, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}};
  for (int f = 0; f < 6; ++f) {
    glColor3fv(colours[f]);
    for (int v = 0; v < 4; ++v)
      glVertex3fv(faces[f][v]);
  }
  glEnd();
}

// An unchanged value causes neither repaint nor event. The new value is stored before Notify so
// that a listener calling the getter already sees it.
void COpenGLWidget::SetTranslation(int axis, float& stored, float value)
{
  if (value == stored)
    return;
  stored = value;
  InvalidateAll();
  m_events[axis].Notify();
}

void COpenGLWidget::SetTranslationX(float x) { SetTranslation(0, m_tx, x); }
void COpenGLWidget::SetTranslationY(float y) { SetTranslation(1, m_ty, y); }
void COpenGLWidget::SetTranslationZ(float z) { SetTranslation(2, m_tz, z); }

float COpenGLWidget::GetRotationX() const { return static_cast<float>((m_rx * 180.0) * kInversePi); }
float COpenGLWidget::GetRotationY() const { return static_cast<float>((m_ry * 180.0) * kInversePi); }
float COpenGLWidget::GetRotationZ() const { return static_cast<float>((m_rz * 180.0) * kInversePi); }

bool COpenGLWidget::StoreDegrees(float& radians, float degrees)
{
  // The comparison is made on the converted float, so two degree values that round to the same
  // radians count as no change. 90 degrees is stored as about 1.5708.
  float const value = static_cast<float>(degrees * kRadiansPerDegree);
  if (value == radians)
    return false;
  radians = value;
  return true;
}

void COpenGLWidget::SetRotation(int axis, float& radians, float degrees)
{
  if (!StoreDegrees(radians, degrees))
    return;
  InvalidateAll();
  m_events[axis].Notify();
}

void COpenGLWidget::SetRotationX(float degrees) { SetRotation(3, m_rx, degrees); }
void COpenGLWidget::SetRotationY(float degrees) { SetRotation(4, m_ry, degrees); }
void COpenGLWidget::SetRotationZ(float degrees) { SetRotation(5, m_rz, degrees); }

// Scale has no change event, so only the repaint follows.
void COpenGLWidget::SetScale(float& stored, float value)
{
  if (value == stored)
    return;
  stored = value;
  InvalidateAll();
}

void COpenGLWidget::SetScaleX(float x) { SetScale(m_sx, x); }
void COpenGLWidget::SetScaleY(float y) { SetScale(m_sy, y); }
void COpenGLWidget::SetScaleZ(float z) { SetScale(m_sz, z); }

void COpenGLWidget::SetDefaultRotationX(float degrees) { StoreDegrees(m_defaultRotation[0], degrees); }
void COpenGLWidget::SetDefaultRotationY(float degrees) { StoreDegrees(m_defaultRotation[1], degrees); }
void COpenGLWidget::SetDefaultRotationZ(float degrees) { StoreDegrees(m_defaultRotation[2], degrees); }

// The scale is left as it is. All six values are restored before the first event, so no listener
// sees a half-reset view, and every event fires even if its value was already the default.
void COpenGLWidget::ResetViewpoint()
{
  m_rx = m_defaultRotation[0];
  m_ry = m_defaultRotation[1];
  m_rz = m_defaultRotation[2];
  m_tx = m_defaultTranslation[0];
  m_ty = m_defaultTranslation[1];
  m_tz = m_defaultTranslation[2];
  InvalidateAll();
  for (Core::CEventProvider& events : m_events)
    events.Notify();
}

void COpenGLWidget::Pan(Core::C2DPoint const& from, Core::C2DPoint const& to, int const viewport[4],
                        double const projection[16])
{
  double modelview[16];
  // With an identity modelview, unprojecting yields eye coordinates, the space in which m_tx, m_ty
  // and m_tz are measured.
  Math::Matrix4d::SetIdentity(modelview);
  double const tz = m_tz;
  auto unproject = [&](Core::C2DPoint const& point) {
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    gluUnProject(point.GetX(), point.GetY(), 0.0, modelview, projection, viewport, &x0, &y0, &z0);
    gluUnProject(point.GetX(), point.GetY(), 1.0, modelview, projection, viewport, &x1, &y1, &z1);
    // Equal depths give no ray to intersect and would divide by zero below.
    if (z0 == z1)
      return CVector3{0.0, 0.0, tz};
    // Finds where the ray from the near to the far plane crosses z = tz. With z0 = -0.1, z1 = -100
    // and tz = -5, s is 4.9 / 99.9, about 0.049. The grabbed point thus stays under the mouse at
    // the object's depth.
    double const s = (z0 - tz) / (z0 - z1);
    return CVector3{x0 + (x1 - x0) * s, y0 + (y1 - y0) * s, tz};
  };
  CVector3 const p0 = unproject(from);
  CVector3 const p1 = unproject(to);
  SetTranslationX(static_cast<float>(m_tx + (p1.x - p0.x)));
  // The mouse y was passed in without a flip, which mirrors the unprojected y about the view
  // centre, so its difference is subtracted.
  SetTranslationY(static_cast<float>(m_ty - (p1.y - p0.y)));
}

void COpenGLWidget::Rotate(Core::C2DPoint const& from, Core::C2DPoint const& to, int const viewport[4],
                           double const projection[16])
{
  Core::C2DSize const size = GetSize();
  int const w = size.GetWidth();
  int const h = size.GetHeight();
  double modelview[16];
  Math::Matrix4d::SetIdentity(modelview);
  double wx = 0, wy = 0, wz = 0;
  // The trackball is centred on the place where the scene's origin appears, not on the window's
  // middle. GL window y grows upward, hence the flip for cy.
  gluProject(m_tx, m_ty, m_tz, modelview, projection, viewport, &wx, &wy, &wz);
  double const cx = wx;
  double const cy = h - wy;
  CVector3 const a = MapToSphere(cx, cy, from, w, h);
  CVector3 const b = MapToSphere(cx, cy, to, w, h);
  double d = a.x * b.x + a.y * b.y + a.z * b.z;
  // Rounding can push the dot product of two unit vectors just past 1, for which acos returns NaN.
  d = std::max(std::min(d, 1.0), -1.0);
  double const angle = std::acos(d) * 180.0 * kInversePi;
  // The cross product a x b is the turning axis. From (0, 0, 1) to (0.5, 0, 0.866) it is (0, 0.5,
  // 0), normalised to (0, 1, 0), with an angle of 30 degrees.
  CVector3 axis = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  double const length = Length(axis);
  // Equal or opposite points define no axis. The negated test also rejects a NaN length.
  if (!(length > kTinyLength))
    return;
  axis = {axis.x / length, axis.y / length, axis.z / length};
  if (!MakeContextCurrent())
    return;
  glMatrixMode(GL_MODELVIEW);
  // GL's matrix stack serves as the multiplier: the drag rotation is placed left of the current
  // one, so it turns about the eye's axes whatever the present orientation. The pop restores the
  // previous modelview matrix.
  glPushMatrix();
  glLoadIdentity();
  glRotatef(static_cast<float>(angle), static_cast<float>(axis.x), static_cast<float>(axis.y),
            static_cast<float>(axis.z));
  float rotation[16];
  Math::MakeRotationMatrix(m_rx, m_ry, m_rz, rotation);
  glMultMatrixf(rotation);
  float combined[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, combined);
  Math::CEulerAngles const angles = Math::ExtractEulerAngles(combined);
  glPopMatrix();
  ReleaseContext();
  // Stored directly instead of through SetRotationX and its siblings, since one drag can alter all
  // three angles and listeners must not see a mixture of old and new ones.
  m_rx = angles.x;
  m_ry = angles.y;
  m_rz = angles.z;
  InvalidateAll();
  m_events[3].Notify();
  m_events[4].Notify();
  m_events[5].Notify();
}

void COpenGLWidget::CMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
  // The capture stays open until the button is released, so all steps of a drag belong to it.
  m_owner.m_capture.BeginCapture();
  m_last = event.GetPosition();
  m_dragging = true;
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(IMouseEvent const&)
{
  m_dragging = false;
  m_owner.m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(IMouseEvent const&)
{
  m_owner.m_capture.BeginCapture();
  m_owner.ResetViewpoint();
  m_owner.m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseWheel(IMouseWheelEvent const& event)
{
  m_owner.m_capture.BeginCapture();
  float const step = event.IsModifierPressed(1) ? 0.03f : 0.3f;
  // A positive delta moves the scene away: from -5, a delta of 1 gives -5.3, or -5.03 with
  // modifier 1. The result is clamped to -10..0; at a limit the value no longer changes and
  // SetTranslationZ stays silent.
  float z = m_owner.m_tz - static_cast<float>(event.GetDelta()) * step;
  z = std::max(z, -10.0f);
  z = std::min(z, 0.0f);
  m_owner.SetTranslationZ(z);
  m_owner.m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseDrag(IMouseEvent const& event)
{
  // Ignores moves that no left press on this widget started, for which m_last would be stale.
  if (!m_dragging)
    return;
  Core::C2DPoint const current = event.GetPosition();
  Core::C2DSize const size = m_owner.GetSize();
  if (size.GetWidth() > 1 && size.GetHeight() > 1 && m_owner.MakeContextCurrent()) {
    int viewport[4] = {0, 0, 0, 0};
    double projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // Released before Rotate, which binds the context again; a nested MakeContextCurrent would
    // overwrite m_dc and lose the first device context.
    m_owner.ReleaseContext();
    if (event.IsModifierPressed(2) || (event.IsButtonPressed(0) && event.IsButtonPressed(1)))
      m_owner.Pan(m_last, current, viewport, projection);
    else
      m_owner.Rotate(m_last, current, viewport, projection);
  }
  // Updated even when the step was skipped, so the next step covers only its own movement and the
  // view does not jump.
  m_last = current;
}

}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
