// Any window seen as a widget: the toolkit subclasses a foreign window for as long as the
// adapter lives, and the adapter deletes itself after the window's last message.
#pragma once

#include "Orchid/GUI/Widgets/IObjectAdapter.h"
#include "Orchid/GUI/Widgets/WidgetBase.h"
#include "Orchid/GUI/Win32ThreadInvoker.h"

namespace Orchid {
namespace GUI {

class CWidgetAdapter : public CWidgetBase, public virtual IObjectAdapter
{
public:
  // Null for 0 and for a handle that is no window; the toolkit widget registered on window
  // when there is one; otherwise a new adapter, which callers never delete.
  static IWidget* FromWindow(HWND window);

  // The registry of live adapters, made at load and emptied at module exit: every adapter
  // left is detached from its window and deleted.
  static void InitRegistry();
  static void DestroyRegistry();
  // How many adapters are alive.
  static int CountLive();

  ~CWidgetAdapter() override;

  // Lets go of the window and of the hidden invoker window.
  void Detach() override;

  void HandleMessage(INativeEvent& event) override;
  System::IThreadInvoker& GetThreadInvoker() override;
  void SetPaintOnErase(bool paintOnErase) override;
  void SetBufferingMode(int mode) override;

private:
  explicit CWidgetAdapter(HWND window);

  CWin32ThreadInvoker m_ownInvoker;
  bool m_destroyPending = false;
  std::int32_t m_depth = 0;
};

}  // namespace GUI
}  // namespace Orchid
