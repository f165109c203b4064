// A native child widget that shows one content widget through its scroll bars: the bars follow
// the content's size, and scrolling moves the content's window. What the content leaves of the
// client area shows the background colour (the system window colour).
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/Widgets/Widget.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/RGBColor.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

class CScrollablePane : public CWidget, public CMouseTarget, public CKeyboardTarget
{
public:
  CScrollablePane();
  ~CScrollablePane() override;

  bool Create(IWidget& parent) override;
  void OnMessage(INativeEvent& event) override;
  IMouseTarget& GetMouseTarget() override { return *this; }
  IKeyboardTarget& GetKeyboardTarget() override { return *this; }
  Graphics::I2DGraphics* GetCustomDrawer() override { return &m_background; }

  // content is borrowed; null leaves the pane empty.
  void SetContent(IWidget* content);
  IWidget* GetContent() const { return m_content; }
  void UpdateScrollRanges();
  // Scroll by n steps; nothing for 0.
  void ScrollVertically(int n);
  void ScrollHorizontally(int n);
  void ScrollPage(bool down);
  // Pixels per step, at least 1.
  void SetHorizontalStep(int step) { m_horizontalStep = step < 1 ? 1 : step; }
  void SetVerticalStep(int step) { m_verticalStep = step < 1 ? 1 : step; }
  bool HasHorizontalScrollBar() const;
  bool HasVerticalScrollBar() const;
  void ShowHorizontalScrollBar();
  void ShowVerticalScrollBar();
  Graphics::CRGBColor const& GetBackgroundColor() const { return m_backgroundColor; }

  // CMouseTarget, CKeyboardTarget
  void OnMouseWheel(IMouseWheelEvent const& event) override;
  bool WantsKey(IKeyEvent const& event) override;
  void OnKeyDown(IKeyEvent const& event) override;

private:
  // Moves the bar's position by delta pixels and the window's content with it.
  void ScrollBy(int bar, int delta);
  void SetRanges(int width, int height);

  IWidget* m_content = nullptr;
  int m_contentOwnership = 0;
  Core::C2DSize m_contentSize;
  int m_horizontalStep = 1;
  int m_verticalStep = 1;
  Graphics::CRGBColor m_backgroundColor;
  Graphics::CColorDrawer m_background;
  Core::TCommand<CScrollablePane> m_updateCommand;
};

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
