// The zoom selector and the XY pad, driven through injected input in a host window: pointer
// position, the four parameters a drag writes, resets, balanced gestures and the selection drawn.
#include "Orchid/DataModel/GUIWidgets/GUIParamMouseCoordinates.h"
#include "Orchid/DataModel/GUIWidgets/GUIXYZoomSelector.h"
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/InjectedInput.h"
#include "tests/Support/GUI/RecordingParam.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;
using Orchid::DataModel::GUIWidgets::CGUIParamMouseCoordinates;
using Orchid::DataModel::GUIWidgets::CGUIXYZoomSelector;
using Orchid::GUI::Testing::CHeldKey;
using Orchid::GUI::Testing::CInjectedInput;
using Orchid::GUI::Testing::CRecordingParam;
using Orchid::GUI::Testing::PixelOf;
using Orchid::GUI::Testing::PumpMessages;

// Puts the selector into a real window through the adapter, over six recording parameters. A test
// calls Host first, then injects input at the host's handle and reads the parameters back.
class ZoomSelector : public Orchid::GUI::Testing::CHostWindowTest
{
protected:
  // overGraph: as a child of an opaque widget of one colour, as it lies over a graph in a skin.
  void Host(int width, int height, bool overGraph = false)
  {
    // The tests never delete this object: the adapter is given the root and the tree ends with it,
    // so the pointer is not to be used after adapter.reset().
    selector = new CGUIXYZoomSelector(&x, &y, &xZoom, &yZoom, &xOffset, &yOffset);
    selector->GetSelectorGraphics().SetColor(Orchid::Graphics::CRGBColor(255, 0, 0));
    selector->SetSize(C2DSize(width, height));
    Orchid::GUI::ILightWidget* root = selector;
    if (overGraph) {
      auto* graph = new Orchid::GUI::Testing::CTestLightWidget(C2DSize(width, height), 0xFF102030u);
      // The graph must not take the pointer itself, so that the input reaches the selector lying
      // over it.
      graph->SetHitTestable(false);
      graph->AddChild(selector, 1);
      root = graph;
    }
    adapter.reset(new Orchid::GUI::CLightWidgetAdapter(root));
    ASSERT_TRUE(adapter->Create(host.GetWidget()));
    // Handles the messages queued by creating the window before any input is injected.
    PumpMessages();
  }
  void TearDown() override
  {
    // The adapter's window was created inside the host, so it goes before the base class takes the
    // host down.
    adapter.reset();
    CHostWindowTest::TearDown();
  }
  // The skin connects the zoom and offset parameters to the axes of the pointer controls.
  void ApplyZoomToAxes()
  {
    // Nothing connects parameters and axes in this fixture. After setting a zoom by hand a test
    // has to call this, or positions are still worked out with the old zoom.
    selector->GetXControl().SetZoom(xZoom.GetValue());
    selector->GetXControl().SetOffset(xOffset.GetValue());
    selector->GetYControl().SetZoom(yZoom.GetValue());
    selector->GetYControl().SetOffset(yOffset.GetValue());
  }
  bool AllBalanced() const
  {
    return xZoom.IsBalanced() && yZoom.IsBalanced() && xOffset.IsBalanced() && yOffset.IsBalanced();
  }
  // Sums the gestures begun on the four zoom and offset parameters, so one press that opens all of
  // them counts as 4.
  int Gestures() const { return xZoom.Begins() + yZoom.Begins() + xOffset.Begins() + yOffset.Begins(); }

  CRecordingParam x{0.0, 1.0, 0.5, 0.5};
  CRecordingParam y{0.0, 1.0, 0.5, 0.5};
  CRecordingParam xZoom{1.0, 64.0, 1.0, 1.0};
  CRecordingParam yZoom{1.0, 64.0, 1.0, 1.0};
  CRecordingParam xOffset{-10.0, 10.0, 0.0, 0.0};
  CRecordingParam yOffset{-10.0, 10.0, 0.0, 0.0};
  CGUIXYZoomSelector* selector = nullptr;
  // Declared after the parameters so that, even without TearDown, the selector would go before the
  // objects it points to.
  std::unique_ptr<Orchid::GUI::CLightWidgetAdapter> adapter;
};

TEST_F(ZoomSelector, MovingReportsThePointerWithoutAGesture)
{
  // The last column is 100 and the last row 50, so the top right corner gives 1 for both
  // parameters and (50, 25) gives exactly 0.5.
  Host(101, 51);
  CInjectedInput input(host.GetHandle());
  input.MoveTo(100, 0);
  EXPECT_DOUBLE_EQ(x.GetValue(), 1.0);
  EXPECT_DOUBLE_EQ(y.GetValue(), 1.0);
  input.MoveTo(50, 25);
  EXPECT_DOUBLE_EQ(x.GetValue(), 0.5);
  EXPECT_DOUBLE_EQ(y.GetValue(), 0.5);
  EXPECT_EQ(x.Begins() + y.Begins(), 0);
}

TEST_F(ZoomSelector, DragWritesTheFourParametersOfTheRectangle)
{
  Host(200, 100);
  CInjectedInput input(host.GetHandle());
  // Both ends belong to the selection: columns 50 to 149 are 100 pixels and rows 20 to 69 are 50.
  input.Drag({50, 20}, {149, 69}, 5);
  // 100 x 50 pixels of a 200 x 100 area at zoom 1: both zooms 2.
  EXPECT_DOUBLE_EQ(xZoom.GetValue(), 2.0);
  EXPECT_DOUBLE_EQ(yZoom.GetValue(), 2.0);
  // Centre (100, 45): cx = 100 / 199, cy = 1 - 45 / 99; offset = (2 c - 0.5) / (2 - 1).
  EXPECT_NEAR(xOffset.GetValue(), 2.0 * 100.0 / 199.0 - 0.5, 1e-12);
  EXPECT_NEAR(yOffset.GetValue(), 2.0 * (1.0 - 45.0 / 99.0) - 0.5, 1e-12);
  EXPECT_EQ(xZoom.Begins(), 1);
  EXPECT_TRUE(AllBalanced());
}

TEST_F(ZoomSelector, RightToLeftGivesTheSameRectangle)
{
  Host(200, 100);
  CInjectedInput input(host.GetHandle());
  // The same corners in the opposite order. As both end pixels count, dragging backwards must not
  // lose or gain one.
  input.Drag({149, 69}, {50, 20}, 5);
  EXPECT_DOUBLE_EQ(xZoom.GetValue(), 2.0);
  EXPECT_DOUBLE_EQ(yZoom.GetValue(), 2.0);
  EXPECT_NEAR(xOffset.GetValue(), 2.0 * 100.0 / 199.0 - 0.5, 1e-12);
  EXPECT_NEAR(yOffset.GetValue(), 2.0 * (1.0 - 45.0 / 99.0) - 0.5, 1e-12);
}

TEST_F(ZoomSelector, OnePixelWideSelectionKeepsTheZoomButRecentres)
{
  Host(200, 100);
  xZoom.SetValue(2.0);
  ApplyZoomToAxes();
  // Drops what the setup recorded but keeps the value 2, so the later checks see only the drag.
  xZoom.Clear();
  CInjectedInput input(host.GetHandle());
  // The pointer stays in column 60, so the selection is one pixel wide with its centre at 60.5.
  // One column of 200 would ask for a 200-fold magnification; the zoom is left at 2 instead.
  input.Drag({60, 10}, {60, 60}, 4);
  EXPECT_DOUBLE_EQ(xZoom.GetValue(), 2.0);
  // cx = (60.5 / 199 + 0) / 2; offset = (2 cx - 0.5) / 1.
  EXPECT_NEAR(xOffset.GetValue(), 60.5 / 199.0 - 0.5, 1e-12);
  EXPECT_TRUE(AllBalanced());
}

TEST_F(ZoomSelector, ReleaseBeyondTheAreaIsClampedToTheDataRange)
{
  Host(200, 100);
  CInjectedInput input(host.GetHandle());
  // Up to the right edge of the host: clamped to column 199 and row 0.
  input.Drag({100, 50}, {290, 0}, 4);
  EXPECT_DOUBLE_EQ(xZoom.GetValue(), 2.0);  // columns 100 .. 199
  // The clamped selection is 100 columns wide from column 100, so its centre is 150. Only the
  // horizontal result is checked.
  EXPECT_NEAR(xOffset.GetValue(), 2.0 * (150.0 / 199.0) - 0.5, 1e-12);
}

TEST_F(ZoomSelector, AltClickAndRightClickResetAllFour)
{
  Host(200, 100);
  CInjectedInput input(host.GetHandle());
  struct Case
  {
    char const* name;
    bool alt;
  } const cases[] = {{"alt click", true}, {"right click", false}};
  for (Case const& c : cases) {
    // All four values differ from their reset values of 1 and 0, so a parameter the reset misses
    // is noticed.
    xZoom.SetValue(4.0);
    yZoom.SetValue(3.0);
    xOffset.SetValue(0.25);
    yOffset.SetValue(0.75);
    // Forgets the gestures of the setup and of the previous case, so the count of 4 below belongs
    // to this click alone.
    for (CRecordingParam* p : {&xZoom, &yZoom, &xOffset, &yOffset})
      p->Clear();
    if (c.alt) {
      // Alt is held for the scope of this object, which therefore has to enclose the click.
      CHeldKey alt(VK_MENU);
      input.Click(30, 30);
    } else {
      input.Click(30, 30, PlatformRightButton);
    }
    EXPECT_DOUBLE_EQ(xZoom.GetValue(), 1.0) << c.name;
    EXPECT_DOUBLE_EQ(yZoom.GetValue(), 1.0) << c.name;
    EXPECT_DOUBLE_EQ(xOffset.GetValue(), 0.0) << c.name;
    EXPECT_DOUBLE_EQ(yOffset.GetValue(), 0.0) << c.name;
    EXPECT_EQ(Gestures(), 4) << c.name;
    EXPECT_TRUE(AllBalanced()) << c.name;
  }
}

// A release over an area of one pixel writes nothing, but closes the press's gesture.
TEST_F(ZoomSelector, ReleaseOnAOnePixelAreaEndsTheGesture)
{
  // One narrow direction is enough. Positions are divided by size - 1, which is 0 here, so no
  // rectangle can be worked out.
  for (C2DSize size : {C2DSize(1, 40), C2DSize(40, 1)}) {
    Host(size.width, size.height);
    CInjectedInput input(host.GetHandle());
    input.Click(0, 0);
    EXPECT_EQ(Gestures(), 4) << size.width;
    EXPECT_TRUE(AllBalanced()) << size.width;
    EXPECT_DOUBLE_EQ(xZoom.GetValue(), 1.0);
    EXPECT_TRUE(xZoom.Values().empty());
    // The first selector must be gone before Host builds the next one in the same window, and the
    // counts start again from zero.
    adapter.reset();
    for (CRecordingParam* p : {&xZoom, &yZoom, &xOffset, &yOffset})
      p->Clear();
  }
}

TEST_F(ZoomSelector, DestroyedDuringASelectionEndsTheGesture)
{
  Host(200, 100);
  CInjectedInput input(host.GetHandle());
  input.Press(20, 20);
  input.MoveTo(60, 60);
  // Shows that the press really opened a gesture; otherwise the balance after the destruction
  // would prove nothing.
  EXPECT_FALSE(AllBalanced());
  adapter.reset();
  EXPECT_TRUE(AllBalanced());
  // The press never got its release, so the injected input is reset before the next test.
  PlatformResetInput();
}

// The adapter turns a lost capture into the release: the selection's gesture ends with it.
TEST_F(ZoomSelector, CaptureLostDuringASelectionEndsTheGesture)
{
  Host(200, 100);
  CInjectedInput input(host.GetHandle());
  input.Press(20, 20);
  input.MoveTo(60, 60);
  EXPECT_FALSE(AllBalanced());
  // Takes the capture away as another window could, with the button still down.
  ReleaseCapture();
  PumpMessages();
  EXPECT_TRUE(AllBalanced());
  EXPECT_FALSE(selector->GetMouseControl().IsSelecting());
  // The real button-up arrives after the selection has already ended. It must neither open a
  // gesture nor close one twice, so the count stays at 4.
  input.Release(60, 60);
  EXPECT_EQ(Gestures(), 4);
  EXPECT_TRUE(AllBalanced());
}

TEST_F(ZoomSelector, TheSelectionIsDrawnWhileDraggingAndCollapsesOnRelease)
{
  Host(200, 100, true);
  CInjectedInput input(host.GetHandle());
  // RGB packs red into the lowest byte, so the widget's 0xFF102030 has to be rebuilt from its
  // channels to be compared.
  const COLORREF graph = RGB(0x10, 0x20, 0x30);
  EXPECT_EQ(PixelOf(adapter->GetHandle(), 20, 40), graph);
  input.Press(20, 20);
  input.MoveTo(40, 40);
  input.MoveTo(80, 60);
  // Both end pixels are included: 80 - 20 + 1 = 61 wide and 60 - 20 + 1 = 41 high.
  EXPECT_EQ(selector->GetSelectorGraphics().GetSelection(), C2DRectangle(20, 20, 61, 41));
  EXPECT_EQ(PixelOf(adapter->GetHandle(), 20, 40), RGB(255, 0, 0));  // left edge of the outline
  EXPECT_EQ(PixelOf(adapter->GetHandle(), 50, 20), RGB(255, 0, 0));  // top edge
  input.Release(80, 60);
  EXPECT_EQ(selector->GetSelectorGraphics().GetSelection().GetSize(), C2DSize(0, 0));
  // The same two pixels must show the graph again, so the release has to repaint the area of the
  // old outline and not only empty the rectangle.
  EXPECT_EQ(PixelOf(adapter->GetHandle(), 20, 40), graph);
  EXPECT_EQ(PixelOf(adapter->GetHandle(), 50, 20), graph);
}

class XYPad : public Orchid::GUI::Testing::CHostWindowTest
{};

TEST_F(XYPad, PointerPositionSetsBothParameters)
{
  CRecordingParam x{0.0, 1.0, 0.0, 0.0}, y{0.0, 1.0, 0.0, 0.0};
  auto* pad = new CGUIParamMouseCoordinates(&x, &y);
  pad->SetSize(C2DSize(101, 51));
  Orchid::GUI::CLightWidgetAdapter adapter(pad);
  ASSERT_TRUE(adapter.Create(host.GetWidget()));
  PumpMessages();
  CInjectedInput input(host.GetHandle());
  // A pixel and the values it must give. The y value runs against the row: row 50 is 0, row 0 is 1
  // and row 25 is 0.5.
  struct Case
  {
    int px, py;
    double x, y;
  } const cases[] = {{100, 50, 1.0, 0.0}, {50, 0, 0.5, 1.0}, {0, 25, 0.0, 0.5}};
  for (Case const& c : cases) {
    input.MoveTo(c.px, c.py);
    EXPECT_DOUBLE_EQ(x.GetValue(), c.x) << c.px << "," << c.py;
    EXPECT_DOUBLE_EQ(y.GetValue(), c.y) << c.px << "," << c.py;
  }
  // Outside the pad nothing is written.
  x.Clear();
  // Column 150 is inside the host but beyond the pad's last column, 100.
  input.MoveTo(150, 25);
  EXPECT_TRUE(x.Values().empty());
  EXPECT_EQ(x.Begins() + y.Begins(), 0);
}

TEST_F(XYPad, APadOnePixelHighNeverWritesY)
{
  CRecordingParam x{0.0, 1.0, 0.0, 0.0}, y{0.0, 1.0, 0.0, 0.3};
  auto* pad = new CGUIParamMouseCoordinates(&x, &y);
  // With a single row there is no height to map onto 0..1, so y has to keep its value while x
  // still follows: 70 / 100 = 0.7.
  pad->SetSize(C2DSize(101, 1));
  Orchid::GUI::CLightWidgetAdapter adapter(pad);
  ASSERT_TRUE(adapter.Create(host.GetWidget()));
  PumpMessages();
  CInjectedInput input(host.GetHandle());
  input.MoveTo(30, 0);
  input.MoveTo(70, 0);
  EXPECT_DOUBLE_EQ(x.GetValue(), 0.7);
  EXPECT_TRUE(y.Values().empty());
}

}  // namespace
