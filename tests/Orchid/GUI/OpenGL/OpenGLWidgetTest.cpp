/*
 * Tests the 3-D viewer and its base widget in real windows. The fixture builds a small scene,
 * creates the viewer inside a host and pumps messages so that the first paint happens. Tests then
 * change objects or camera values, or hand scripted events straight to the mouse target, and read
 * back pixels, notification counts and camera values. A pixel read after a change needs
 * PumpMessages first, because painting is done when messages are dispatched. The last two tests
 * use the base widget without the scene: one whose context cannot be made, one showing what it
 * draws by default.
 */
#include "Orchid/GUI/OpenGL/3DObjectViewer.h"
#include "tests/Orchid/GUI/OpenGL/GLTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace Orchid {
namespace GUI {
namespace OpenGL {
namespace {

using Testing::CGLHostWindow;
using Testing::CMouse;
using Testing::CNotificationCounter;
using Testing::CSquare;
using Testing::PumpMessages;

COLORREF const kBlack = RGB(0, 0, 0);

// The viewer 60 x 40 at (10, 10) of an 80 x 60 host, its camera 3 units back from a root
// that holds one red square.
class ViewerTest : public ::testing::Test
{
protected:
  // The test keeps plain pointers to root and square so it can change them later; it deletes
  // neither itself.
  ViewerTest() : root(new C3DCompositeObject), square(new CSquare(1, 0, 0)), viewer(root) { root->AddObject(square); }
  void SetUp() override
  {
    ASSERT_TRUE(viewer.Create(host.GetWidget()));
    ASSERT_TRUE(MoveWindow(viewer.GetHandle(), 10, 10, 60, 40, FALSE));
    viewer.SetTranslationZ(-3.0f);
    // Runs the paint that the tests rely on: the first of them to read pixels or draw counts does
    // so without pumping again.
    PumpMessages();
  }
  // (30, 20) is the middle of the 60 x 40 client area, where the square is seen. The square
  // reaches only 0.5 from the origin, so from 3 units back the pixel at (2, 2) stays background.
  COLORREF Centre() const { return Testing::PixelOf(viewer.GetHandle(), 30, 20); }
  COLORREF Corner() const { return Testing::PixelOf(viewer.GetHandle(), 2, 2); }

  // Declared first, so it is destroyed last, after the viewer whose window is its child.
  CGLHostWindow host;
  C3DCompositeObject* root;
  CSquare* square;
  CGUI3DObjectViewer viewer;
};

TEST_F(ViewerTest, CreatesAContextWithTheChosenFormat)
{
  EXPECT_NE(viewer.GetContext(), nullptr);
  EXPECT_GT(viewer.GetPixelFormatIndex(), 0);
  HDC dc = GetDC(viewer.GetHandle());
  PIXELFORMATDESCRIPTOR format{};
  DescribePixelFormat(dc, viewer.GetPixelFormatIndex(), sizeof(format), &format);
  // The pixel format belongs to the window, so a newly fetched DC must report the index the viewer
  // chose.
  EXPECT_EQ(GetPixelFormat(dc), viewer.GetPixelFormatIndex());
  ReleaseDC(viewer.GetHandle(), dc);
  EXPECT_TRUE(format.dwFlags & PFD_DOUBLEBUFFER);
  EXPECT_GE(format.cDepthBits, 32);
  EXPECT_GT(std::strlen(viewer.GetVendor()), 0u);
  EXPECT_GT(std::strlen(viewer.GetRenderer()), 0u);
  EXPECT_GT(std::strlen(viewer.GetVersion()), 0u);
  // The context is current only inside a call.
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(ViewerTest, DrawsTheSceneIntoItsWindow)
{
  EXPECT_GT(square->draws, 0);
  EXPECT_EQ(Centre(), RGB(255, 0, 0));
  EXPECT_EQ(Corner(), kBlack);
  // Outside the viewer the host is untouched.
  EXPECT_NE(host.PixelAt(5, 5), RGB(255, 0, 0));
}

TEST_F(ViewerTest, ObjectChangesRepaintTheView)
{
  // Nothing here invalidates the window: the object's change has to reach the viewer by itself, or
  // the pump would have nothing to paint.
  square->SetVisible(false);
  PumpMessages();
  EXPECT_EQ(Centre(), kBlack);
  square->SetVisible(true);
  square->SetPosition(5.0f, 0.0f, 0.0f);  // out of view
  PumpMessages();
  EXPECT_EQ(Centre(), kBlack);
  square->SetPosition(0.0f, 0.0f, 0.0f);
  PumpMessages();
  EXPECT_EQ(Centre(), RGB(255, 0, 0));
}

TEST_F(ViewerTest, AnInvisibleChildHidesItsOwnChildren)
{
  C3DCompositeObject* group = new C3DCompositeObject;
  CSquare* inner = new CSquare(0, 0, 1, 0.2f);
  group->AddObject(inner);
  // The small square covers -0.2..0.2 at z = 0.5, so it is 2.5 units from the camera against 3 for
  // the red one and wins the centre pixel.
  inner->SetPosition(0.0f, 0.0f, 0.5f);  // in front of the red square
  root->AddObject(group);
  PumpMessages();
  EXPECT_EQ(Centre(), RGB(0, 0, 255));
  // An unchanged count after hiding the group shows that the child was not drawn at all, rather
  // than drawn and covered.
  int const drawn = inner->draws;
  group->SetVisible(false);
  PumpMessages();
  EXPECT_EQ(inner->draws, drawn);
  EXPECT_EQ(Centre(), RGB(255, 0, 0));
}

TEST_F(ViewerTest, WheelDolliesWithinBounds)
{
  struct Case
  {
    float from;
    int delta;
    bool shift;
    float expected;
  };
  // A wheel unit moves z by -0.3, or by -0.03 with Shift, and the result is held within -10..0. So
  // -9.9 - 0.3 = -10.2 becomes -10, -0.1 + 0.3 = 0.2 becomes 0, and 40 units from -5 would give
  // -17 but stop at -10.
  Case const cases[] = {{-2.0f, 1, false, -2.3f}, {-2.0f, 1, true, -2.03f},   {-9.9f, 1, false, -10.0f},
                        {-0.1f, -1, false, 0.0f}, {-5.0f, 40, false, -10.0f}, {-5.0f, -40, false, 0.0f}};
  for (Case const& c : cases) {
    viewer.SetTranslationZ(c.from);
    CMouse wheel;
    wheel.Delta(c.delta);
    if (c.shift)
      wheel.Shift();
    viewer.GetMouseTarget().OnMouseWheel(wheel);
    EXPECT_NEAR(viewer.GetTranslationZ(), c.expected, 1e-5f) << c.from << " " << c.delta;
  }
}

TEST_F(ViewerTest, AWheelStepAtABoundChangesNothingButIsCaptured)
{
  viewer.SetTranslationZ(-10.0f);
  // Paints now, so that the update region is empty and a later one can only come from the wheel.
  PumpMessages();
  CNotificationCounter tz(viewer.GetTranslationZChangedEvents());
  CNotificationCounter begins(*viewer.GetCapture().GetBeginCaptureEvents());
  CNotificationCounter ends(*viewer.GetCapture().GetEndCaptureEvents());
  viewer.GetMouseTarget().OnMouseWheel(CMouse().Delta(1));
  EXPECT_EQ(tz.count, 0);
  // The capture begins and ends within the one call, even though z does not move.
  EXPECT_EQ(begins.count, 1);
  EXPECT_EQ(ends.count, 1);
  RECT update;
  EXPECT_FALSE(GetUpdateRect(viewer.GetHandle(), &update, FALSE));
  // The opposite direction leaves the bound (-10 + 0.3 = -9.7), so this step both notifies and
  // invalidates. No pump follows, which keeps the update region there to be seen.
  viewer.GetMouseTarget().OnMouseWheel(CMouse().Delta(-1));
  EXPECT_EQ(tz.count, 1);
  EXPECT_TRUE(GetUpdateRect(viewer.GetHandle(), &update, FALSE));
}

TEST_F(ViewerTest, RightClickRestoresTheDefaultViewAndNotifiesAllSix)
{
  viewer.SetDefaultTranslationZ(-3.0f);
  viewer.SetDefaultRotationY(30.0f);
  // The camera already stands at its defaults before the counters are attached, so the single
  // notification each one gets below comes from the right click and not from a changed value.
  viewer.SetTranslationZ(-3.0f);
  viewer.SetRotationY(30.0f);
  CNotificationCounter tx(viewer.GetTranslationXChangedEvents()), ty(viewer.GetTranslationYChangedEvents()),
      tz(viewer.GetTranslationZChangedEvents()), rx(viewer.GetRotationXChangedEvents()),
      ry(viewer.GetRotationYChangedEvents()), rz(viewer.GetRotationZChangedEvents());
  CNotificationCounter begins(*viewer.GetCapture().GetBeginCaptureEvents());
  viewer.GetMouseTarget().OnRightButtonDown(CMouse(5, 5).Buttons(false, true));
  for (CNotificationCounter const* counter : {&tx, &ty, &tz, &rx, &ry, &rz})
    EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(begins.count, 1);
  EXPECT_FALSE(viewer.GetCapture().IsCaptured());
  // Now away from the default, then back.
  viewer.SetTranslationX(1.0f);
  viewer.SetRotationX(45.0f);
  viewer.GetMouseTarget().OnRightButtonDown(CMouse(5, 5).Buttons(false, true));
  // Each axis returns to its own default: x was never given one and goes to 0, while z and the y
  // rotation go to the values set above.
  EXPECT_EQ(viewer.GetTranslationX(), 0.0f);
  EXPECT_EQ(viewer.GetTranslationZ(), -3.0f);
  EXPECT_NEAR(viewer.GetRotationX(), 0.0f, 1e-5f);
  EXPECT_NEAR(viewer.GetRotationY(), 30.0f, 1e-4f);
}

TEST_F(ViewerTest, RotationIsSetInDegreesAndStoredInRadians)
{
  CNotificationCounter rx(viewer.GetRotationXChangedEvents());
  viewer.SetRotationX(90.0f);
  // The float nearest to pi / 2, compared exactly. Reading back in degrees converts again, hence
  // the tolerance on the next check.
  EXPECT_EQ(viewer.GetRotationRadiansX(), 1.5707963705062866f);
  EXPECT_NEAR(viewer.GetRotationX(), 90.0f, 1e-4f);
  EXPECT_EQ(rx.count, 1);
  // Setting the value it already has is silent, unlike the right-click reset, which notifies
  // regardless.
  viewer.SetRotationX(90.0f);
  EXPECT_EQ(rx.count, 1);
  PumpMessages();
  EXPECT_EQ(Centre(), kBlack);  // the square seen edge-on
  // Half a turn about y instead shows the square's back; it is drawn (no culling) in place.
  viewer.SetRotationX(0.0f);
  viewer.SetRotationY(180.0f);
  PumpMessages();
  EXPECT_EQ(Centre(), RGB(255, 0, 0));
}

TEST_F(ViewerTest, DragsRotateOrPan)
{
  struct Case
  {
    char const* name;
    bool control, left, right;
    int dx;
    bool pans, rotates;
  };
  Case const cases[] = {
      {"plain drag", false, true, false, 10, false, true},
      {"control drag", true, true, false, 10, true, false},
      {"both buttons", false, true, true, 10, true, false},
      {"no motion", false, true, false, 0, false, false},
  };
  for (Case const& c : cases) {
    // Each case starts from the default view, so what one drag moved does not leak into the next.
    viewer.GetMouseTarget().OnRightButtonDown(CMouse().Buttons(false, true));
    viewer.SetTranslationZ(-3.0f);
    // Attached after the reset, whose own notifications would otherwise be counted as an effect of
    // the drag.
    CNotificationCounter ry(viewer.GetRotationYChangedEvents());
    CNotificationCounter tx(viewer.GetTranslationXChangedEvents());
    viewer.GetMouseTarget().OnLeftButtonDown(CMouse(30, 20));
    EXPECT_TRUE(viewer.GetCapture().IsCaptured());
    CMouse drag(30 + c.dx, 20);
    drag.Buttons(c.left, c.right);
    if (c.control)
      drag.Control();
    viewer.GetMouseTarget().OnMouseDrag(drag);
    viewer.GetMouseTarget().OnLeftButtonUp(CMouse(30 + c.dx, 20));
    EXPECT_FALSE(viewer.GetCapture().IsCaptured());
    // Control or both buttons turn a drag into a pan; a plain left drag rotates. A horizontal move
    // shows up in the y rotation or the x translation, and with dx = 0 in neither.
    EXPECT_EQ(tx.count > 0, c.pans) << c.name;
    EXPECT_EQ(ry.count > 0, c.rotates) << c.name;
    if (c.pans) {
      EXPECT_GT(viewer.GetTranslationX(), 0.0f) << c.name;  // follows the mouse to the right
    }
    if (c.rotates) {
      EXPECT_GT(std::fabs(viewer.GetRotationY()), 1.0f) << c.name;
    } else {
      EXPECT_NEAR(viewer.GetRotationY(), 0.0f, 1e-5f) << c.name;
    }
  }
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  // Without a pressed left button, drags do nothing.
  CNotificationCounter ry(viewer.GetRotationYChangedEvents());
  // The event itself reports the left button as down, CMouse's default. What is lacking is an
  // OnLeftButtonDown before it, since the last gesture ended with the button's release.
  viewer.GetMouseTarget().OnMouseDrag(CMouse(50, 20));
  EXPECT_EQ(ry.count, 0);
}

TEST_F(ViewerTest, AWidgetOnePixelWideIgnoresDrags)
{
  ASSERT_TRUE(MoveWindow(viewer.GetHandle(), 10, 10, 1, 40, FALSE));
  CNotificationCounter ry(viewer.GetRotationYChangedEvents());
  CNotificationCounter tx(viewer.GetTranslationXChangedEvents());
  // In a wider widget the first drag would rotate and the Control drag would pan. Here the client
  // area has only column 0, so x stays 0 throughout.
  viewer.GetMouseTarget().OnLeftButtonDown(CMouse(0, 10));
  viewer.GetMouseTarget().OnMouseDrag(CMouse(0, 30));
  viewer.GetMouseTarget().OnMouseDrag(CMouse(0, 35).Control());
  viewer.GetMouseTarget().OnLeftButtonUp(CMouse(0, 35));
  EXPECT_EQ(ry.count + tx.count, 0);
}

// A widget whose window already has another pixel format: its context cannot be made.
class CWrongFormatWidget : public COpenGLWidget
{
public:
  void OnMessage(INativeEvent& event) override
  {
    if (event.GetMessage() == WM_CREATE) {
      HDC dc = GetDC(event.GetWindow());
      // With no descriptor to fill, the call just returns the highest format index; indices start
      // at 1.
      int const count = DescribePixelFormat(dc, 1, 0, nullptr);
      for (int i = 1; i <= count; ++i) {
        PIXELFORMATDESCRIPTOR format{};
        DescribePixelFormat(dc, i, sizeof(format), &format);
        // The widget picks a format with at least 32 depth bits, so one with fewer is sure to
        // differ from its choice. Windows lets a window's pixel format be set only once, so the
        // widget cannot replace it.
        if (format.cDepthBits < 32) {
          SetPixelFormat(dc, i, &format);
          break;
        }
      }
      ReleaseDC(event.GetWindow(), dc);
    }
    // Must come last: the base class has to find the format already taken when it handles
    // WM_CREATE.
    COpenGLWidget::OnMessage(event);
  }
};

TEST(OpenGLWidgetTest, AFailedContextCreationIsReported)
{
  CGLHostWindow host;
  CWrongFormatWidget widget;
  // The failure surfaces through Create, which leaves neither a window nor a context behind.
  EXPECT_FALSE(widget.Create(host.GetWidget()));
  EXPECT_EQ(widget.GetHandle(), nullptr);
  EXPECT_EQ(widget.GetContext(), nullptr);
  EXPECT_FALSE(widget.MakeContextCurrent());
  EXPECT_STREQ(widget.GetVendor(), "");
  // Mouse navigation still works on the camera values without a context.
  widget.GetMouseTarget().OnMouseWheel(CMouse().Delta(-1));
  // A negative delta raises z, and 0 is its upper bound.
  EXPECT_EQ(widget.GetTranslationZ(), 0.0f);
  widget.GetMouseTarget().OnLeftButtonDown(CMouse(1, 1));
  widget.GetMouseTarget().OnMouseDrag(CMouse(9, 9));
  widget.GetMouseTarget().OnLeftButtonUp(CMouse(9, 9));
  EXPECT_EQ(widget.GetRotationY(), 0.0f);
}

TEST(OpenGLWidgetTest, TheDefaultSceneIsDrawn)
{
  CGLHostWindow host;
  COpenGLWidget widget;
  ASSERT_TRUE(widget.Create(host.GetWidget()));
  ASSERT_TRUE(MoveWindow(widget.GetHandle(), 0, 0, 80, 60, FALSE));
  PumpMessages();
  // Samples every fourth pixel, 20 columns by 15 rows, 300 in all. More than 10 lit means that
  // something was drawn; fewer than 300 means that some background is left.
  int lit = 0;
  for (int y = 0; y < 60; y += 4)
    for (int x = 0; x < 80; x += 4)
      lit += Testing::PixelOf(widget.GetHandle(), x, y) != kBlack ? 1 : 0;
  EXPECT_GT(lit, 10);
  EXPECT_LT(lit, 20 * 15);
}

}  // namespace
}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
