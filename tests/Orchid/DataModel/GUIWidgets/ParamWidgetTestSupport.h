// What the parameter widget tests share: film strips whose frames and states read back as
// distinct colours, a fixture that hosts one widget in a light-widget tree in a headless window
// with a recording parameter.
#pragma once

#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/ImageCatalog.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/InjectedInput.h"
#include "tests/Support/GUI/RecordingParam.h"
#include "tests/Support/GUI/TestGraphics.h"
#include "tests/Support/GUI/TestWidgets.h"
#include "win32/Controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ParamWidgetsTest {

using namespace Orchid::GUI::Testing;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;

// Frame k of state s reads back as RGB(k, 0x40 + 0x20 * s, 0x80).
inline COLORREF FrameColour(int frame, int state = 1) { return RGB(frame & 0xFF, 0x40 + 0x20 * state, 0x80); }

// A film strip of `frames` frames of `frame` size, stacked (vertical) or side by side, frame k
// painted in FrameColour(k, state).
inline std::unique_ptr<Orchid::Graphics::ISharedImage> StripImage(C2DSize frame, int frames, int state = 1,
                                                                  bool vertical = true)
{
  const C2DSize size =
      vertical ? C2DSize(frame.width, frame.height * frames) : C2DSize(frame.width * frames, frame.height);
  Orchid::Graphics::CDIBBitmap bitmap(32, size);
  auto* bits = static_cast<std::uint8_t*>(const_cast<void*>(bitmap.GetBits()));
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const int k = vertical ? y / frame.height : x / frame.width;
      const COLORREF c = FrameColour(k, state);
      const std::uint32_t raw = 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) |
                                std::uint32_t(GetBValue(c));
      std::memcpy(bits + (static_cast<std::size_t>(size.height - 1 - y) * size.width + x) * 4, &raw, 4);
    }
  return std::unique_ptr<Orchid::Graphics::ISharedImage>(
      dynamic_cast<Orchid::Graphics::ISharedImage*>(bitmap.CreateImage()));
}

// Gives every state slot of catalog a strip of its own.
class CStrips
{
public:
  void Fill(Orchid::Graphics::CImageCatalog& catalog, C2DSize frame, int frames, bool vertical = true)
  {
    for (int s = 0; s < catalog.GetCount(); ++s) {
      m_images.push_back(StripImage(frame, frames, s, vertical));
      catalog.SetNormalImage(s, m_images.back().get(), nullptr);
    }
  }

private:
  std::vector<std::unique_ptr<Orchid::Graphics::ISharedImage>> m_images;
};

// A background root over the host's client area (not hit-testable) with the widget under test
// at (kLeft, kTop); the parameter runs from 0 to 10 with the default 2.5 and starts at 0.
// Public, so that the cases of a table (lambdas) can drive it.
class CHostedWidgetTest : public CHostWindowTest
{
public:
  static constexpr int kLeft = 20;
  static constexpr int kTop = 100;
  static constexpr COLORREF kBackground = RGB(0x10, 0x10, 0x10);

  CHostedWidgetTest() : CHostWindowTest(300, 200) {}

  void Host(Orchid::GUI::ILightWidget* widget)
  {
    root = new CTestLightWidget(C2DSize(300, 200), 0xFF101010u);
    root->SetHitTestable(false);
    widget->SetPosition(C2DPoint(kLeft, kTop));
    root->AddChild(widget, 1);
    hosted = widget;
    adapter.reset(new Orchid::GUI::CLightWidgetAdapter(root));
    ASSERT_TRUE(adapter->Create(host.GetWidget()));
    PumpMessages();
    param.Clear();
  }
  void TearDown() override
  {
    adapter.reset();
    PumpMessages();
    CHostWindowTest::TearDown();
  }
  // Input in the adapter's client coordinates, which are the root's.
  CInjectedInput Input() const { return CInjectedInput(adapter->GetHandle()); }
  // A point of the hosted widget, in the adapter's coordinates.
  C2DPoint At(int x, int y) const { return C2DPoint(kLeft + x, kTop + y); }
  COLORREF Pixel(int x, int y) const
  {
    PumpMessages();
    return PixelOf(adapter->GetHandle(), kLeft + x, kTop + y);
  }
  // Takes the widget out of the tree and deletes it, as a skin reload does.
  void DestroyHosted()
  {
    root->RemoveChild(hosted);
    delete hosted;
    hosted = nullptr;
    PumpMessages();
  }

  HWND HostHandle() const { return host.GetHandle(); }

  CRecordingParam param{0.0, 10.0, 2.5, 0.0};
  CTestLightWidget* root = nullptr;
  Orchid::GUI::ILightWidget* hosted = nullptr;
  std::unique_ptr<Orchid::GUI::CLightWidgetAdapter> adapter;
};

}  // namespace ParamWidgetsTest
