// The part of a top-level window that exists with or without its native window: the stored
// state, the event sources, the content and its fitting.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/GUI/DefaultButtonManager.h"
#include "Orchid/GUI/IEvent.h"
#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/IWindow.h"
#include "Orchid/GUI/IWindowProc.h"
#include "win32/Windows.h"

#include <cstdint>

namespace Orchid {
namespace GUI {

class CWindowRoot : public virtual IWindow, public virtual IWindowProc
{
public:
  // The explicit width or height that is not set (CW_USEDEFAULT at creation).
  static const std::int32_t kUnset = static_cast<std::int32_t>(0x80000000u);

  CWindowRoot();
  CWindowRoot(CWindowRoot const&) = delete;
  CWindowRoot& operator=(CWindowRoot const&) = delete;
  // Notifies the deleted events last.
  ~CWindowRoot() override;

  virtual Core::IEventProvider& GetDeletedEvents() { return m_deletedEvents; }

  // IConstEnable / IEnable.
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider* GetEnableChangedEvents() const override;
  void SetEnabled(bool enabled) override;

  // IConst2DSize / I2DSize: the outer size.
  Core::C2DSize GetSize() const override;
  Core::IEventProvider& GetSizeChangedEvents() override { return m_sizeChangedEvents; }
  void SetSize(Core::C2DSize const& size) override;

  // IObject.
  HWND GetRootHandle() const override;
  void SetVisible(bool visible) override;
  bool GetVisible() const override { return m_visible; }
  bool IsVisible() const override;
  Core::IEventProvider& GetVisibilityChangedEvents() override { return m_visibilityChangedEvents; }
  void SetPosition(Core::C2DPoint const& position) override;
  void MoveBy(Core::C2DPoint const& delta) override;
  Core::C2DPoint GetPosition() override;
  void BringToFront() override;
  bool IsTranslucent() override;
  void SetFocus(bool focus) override;
  bool HasFocus() const override;
  Core::IEventProvider& GetFocusChangedEvents() override { return m_focusChangedEvents; }
  void SetOpacity(float opacity) override;
  float GetOpacity() const override { return m_opacity; }
  Core::IEventProvider& GetOpacityChangedEvents() override { return m_opacityChangedEvents; }
  Core::TIArgEventProvider<IEvent const&>& GetInputEvents() override { return m_inputEvents; }

  // ISystemObject (timers and thread hand-over come with the native window's part).
  void DestroyNativeWindow() override;
  Core::IEventProvider& GetDestroyedEvents() override { return m_destroyedEvents; }
  bool HasNativeWindow() const override { return m_handle != nullptr; }
  Core::C2DSize GetClientSize() const override;
  Core::C2DRectangle GetClientArea() const override;

  // IWindow.
  HWND GetHandle() const override { return m_handle; }
  void MakeTopMost() override;
  void SetTitle(char const* title) override;
  char const* GetTitle() override;
  IWidget* GetContent() override { return m_content.Get(); }
  void SetContent(IWidget* content, std::int32_t ownership) override;
  CDefaultButtonManager& GetDefaultButtonManager() override { return m_defaultButtons; }
  void SetCloseOnEscape(bool closeOnEscape) override { m_closeOnEscape = closeOnEscape; }
  // The title as stored, without asking the native window.
  char const* GetStoredTitle() const { return m_title.CStr() != nullptr ? m_title.CStr() : ""; }
  bool GetCloseOnEscape() const { return m_closeOnEscape; }

protected:
  // The window keeps its client area exactly as large as its content.
  void FitToContent();
  void StopFitting();
  // The window's own code sets its size (it lays itself out): it tracks the size it has, so that
  // neither the user nor the window manager resizes or maximises it.
  void KeepOwnSize(bool keep) { m_keepsOwnSize = keep; }
  // Forgets the content without deleting it (the adapter of the window's own handle).
  void DropContent();
  // Applies the layered alpha of an opacity to a window.
  static void ApplyOpacity(HWND window, float opacity);

  HWND m_handle = nullptr;
  Core::CCharString m_title;
  Core::CEventProvider m_deletedEvents;
  Core::CEventProvider m_destroyedEvents;
  Core::CEventProvider m_sizeChangedEvents;
  Core::CEventProvider m_focusChangedEvents;
  Core::CEventProvider m_opacityChangedEvents;
  mutable Core::CEventProvider m_enabledChangedEvents;
  Core::CEventProvider m_visibilityChangedEvents;
  Core::TArgEventProvider<IEvent const&> m_inputEvents;
  bool m_enabled = true;
  bool m_visible = true;
  std::int32_t m_width = 0;
  std::int32_t m_height = 0;
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
  float m_opacity = 1.0f;
  Core::TOwnership<IWidget> m_content;
  bool m_fitListens = false;
  bool m_keepsOwnSize = false;
  Core::TCommand<CWindowRoot> m_fitCommand;
  CDefaultButtonManager m_defaultButtons;
  bool m_closeOnEscape = false;
};

}  // namespace GUI
}  // namespace Orchid
