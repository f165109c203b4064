/*
 * Covers widgets wrapped around windows that the library did not create, the iterator over a
 * widget's children, and the isolation widget's style. FromWindow replaces a foreign window's
 * procedure and ties an adapter to it, which lasts until the window is destroyed, Detach is called
 * or the registry is destroyed. The tests tell these endings apart by the live count and by the
 * window's procedure.
 */
#include "Orchid/GUI/Widgets/IsolationWidget.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "Orchid/GUI/Widgets/WidgetIterator.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orchid {
namespace GUI {
namespace {

using Testing::CHostWindow;
using Testing::CTestWidget;
using Testing::PumpMessages;

// Makes a window by plain Win32 calls, so no widget knows of it. Its window class must be
// registered already, which is why the tests construct a CHostWindow first.
HWND CreateForeignChild(HWND parent)
{
  return CreateWindowExA(0, "OrchidTestHostWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr, nullptr,
                         nullptr);
}

TEST(WidgetAdapter, FromWindowAnswersNullForNoWindow)
{
  EXPECT_EQ(nullptr, CWidgetAdapter::FromWindow(nullptr));
  CHostWindow host;
  // A destroyed window leaves a handle that is not null but names nothing, a different case from
  // the null above.
  HWND gone = CreateForeignChild(host.GetHandle());
  DestroyWindow(gone);
  EXPECT_EQ(nullptr, CWidgetAdapter::FromWindow(gone));
}

TEST(WidgetAdapter, LivesUntilTheLastMessageOfItsWindow)
{
  CHostWindow host;
  // Counts are compared with this starting value, so adapters that are already alive do not
  // disturb the test.
  int const before = CWidgetAdapter::CountLive();
  HWND foreign = CreateForeignChild(host.GetHandle());
  IWidget* adapter = CWidgetAdapter::FromWindow(foreign);
  ASSERT_NE(nullptr, adapter);
  EXPECT_EQ(adapter, CWidgetAdapter::FromWindow(foreign)) << "the window now carries the adapter";
  EXPECT_EQ(before + 1, CWidgetAdapter::CountLive());
  EXPECT_EQ(Core::C2DSize(10, 10), adapter->GetSize());
  EXPECT_FALSE(adapter->IsTranslucent());

  // Destruction is synchronous, so the adapter is gone when the call returns and the pointer must
  // not be used again.
  DestroyWindow(foreign);
  EXPECT_EQ(before, CWidgetAdapter::CountLive()) << "the adapter deleted itself";

  HWND another = CreateForeignChild(host.GetHandle());
  EXPECT_NE(nullptr, CWidgetAdapter::FromWindow(another));
  EXPECT_EQ(before + 1, CWidgetAdapter::CountLive());
  DestroyWindow(another);
}

TEST(WidgetAdapter, DetachGivesTheWindowBack)
{
  CHostWindow host;
  HWND foreign = CreateForeignChild(host.GetHandle());
  // Saved before FromWindow, which puts another procedure in its place.
  WNDPROC const original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(foreign, GWLP_WNDPROC));
  IWidget* adapter = CWidgetAdapter::FromWindow(foreign);
  EXPECT_NE(reinterpret_cast<LONG_PTR>(original), GetWindowLongPtrA(foreign, GWLP_WNDPROC));
  dynamic_cast<IObjectAdapter&>(*adapter).Detach();
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(original), GetWindowLongPtrA(foreign, GWLP_WNDPROC));
  EXPECT_FALSE(adapter->HasNativeWindow());
  // After Detach the window's last message no longer reaches the adapter, so it cannot delete
  // itself and the test has to.
  delete adapter;
  EXPECT_TRUE(IsWindow(foreign)) << "the foreign window outlives its adapter";
  DestroyWindow(foreign);
}

TEST(WidgetAdapter, ModuleExitDetachesEveryLiveAdapter)
{
  CHostWindow host;
  HWND first = CreateForeignChild(host.GetHandle());
  HWND second = CreateForeignChild(host.GetHandle());
  // Both windows are of the same class, so one saved procedure serves to check the two.
  LONG_PTR const original = GetWindowLongPtrA(first, GWLP_WNDPROC);
  ASSERT_NE(nullptr, CWidgetAdapter::FromWindow(first));
  ASSERT_NE(nullptr, CWidgetAdapter::FromWindow(second));
  CWidgetAdapter::DestroyRegistry();
  EXPECT_EQ(0, CWidgetAdapter::CountLive());
  EXPECT_EQ(original, GetWindowLongPtrA(first, GWLP_WNDPROC)) << "no window keeps a procedure of the module";
  EXPECT_EQ(original, GetWindowLongPtrA(second, GWLP_WNDPROC));
  EXPECT_TRUE(IsWindow(first));
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST(WidgetIterator, WalksTheChildrenInZOrder)
{
  CHostWindow host;
  CTestWidget a, b, c;
  for (CTestWidget* w : {&a, &b, &c})
    ASSERT_TRUE(w->Create(host.GetWidget()));
  // Each new child goes on top.
  std::unique_ptr<Core::IIterator<IWidget>> children(host.GetWidget().CreateChildrenIterator());
  EXPECT_TRUE(children->IsDone()) << "a new iterator starts at the end";
  std::vector<IWidget*> down, up;
  for (children->ToFirst(); !children->IsDone(); children->Next())
    down.push_back(children->Current());
  // The general iterator interface is used for the forward walk; going backwards takes the
  // concrete type.
  auto* twoWays = dynamic_cast<CWidgetIterator*>(children.get());
  ASSERT_NE(nullptr, twoWays);
  for (twoWays->ToLast(); !twoWays->IsDone(); twoWays->Previous())
    up.push_back(twoWays->Current());
  // Created as a, b, c with the newest on top, the children read c, b, a from the top down.
  EXPECT_EQ((std::vector<IWidget*>{&c, &b, &a}), down);
  EXPECT_EQ((std::vector<IWidget*>{&a, &b, &c}), up);

  std::unique_ptr<Core::IIterator<IWidget>> none(a.CreateChildrenIterator());
  none->ToFirst();
  EXPECT_TRUE(none->IsDone());

  // The order is now a, c, b. The same iterator finds it after ToFirst, so it follows the windows
  // and not a list copied at its creation.
  a.BringToFront();
  children->ToFirst();
  EXPECT_EQ(&a, children->Current());
  // Here c is directly above b already, so the order stays a, c, b and the step from a leads to c.
  c.PlaceAbove(b);
  children->Next();
  EXPECT_EQ(&c, children->Current());
}

TEST(IsolationWidget, IsAPlainChildThatDoesNotClipItsChildren)
{
  CHostWindow host;
  CIsolationWidget isolation;
  ASSERT_TRUE(isolation.Create(host.GetWidget()));
  LONG const style = GetWindowLongA(isolation.GetHandle(), GWL_STYLE);
  EXPECT_NE(0, style & static_cast<LONG>(WS_CHILD));
  EXPECT_EQ(0, style & static_cast<LONG>(WS_CLIPCHILDREN));
  isolation.DestroyNativeWindow();
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
