#include "Orchid/GUI/WindowRoot.h"

#include <vector>

namespace Orchid {
namespace GUI {

CWindowRoot::CWindowRoot() : m_fitCommand(this, &CWindowRoot::FitToContent) {}

CWindowRoot::~CWindowRoot()
{
  StopFitting();
  m_deletedEvents.Notify();
  m_handle = nullptr;
}

Core::IEventProvider* CWindowRoot::GetEnableChangedEvents() const { return &m_enabledChangedEvents; }

void CWindowRoot::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  if (m_handle != nullptr)
    EnableWindow(m_handle, enabled ? TRUE : FALSE);
  m_enabledChangedEvents.Notify();
}

Core::C2DSize CWindowRoot::GetSize() const
{
  if (m_handle != nullptr) {
    RECT rect{};
    GetWindowRect(m_handle, &rect);
    auto* self = const_cast<CWindowRoot*>(this);
    self->m_width = rect.right - rect.left;
    self->m_height = rect.bottom - rect.top;
    return Core::C2DSize(m_width, m_height);
  }
  return Core::C2DSize(m_width == kUnset ? 0 : m_width, m_height == kUnset ? 0 : m_height);
}

void CWindowRoot::SetSize(Core::C2DSize const& size)
{
  m_width = size.GetWidth();
  m_height = size.GetHeight();
  if (m_handle == nullptr)
    return;
  RECT rect{};
  GetWindowRect(m_handle, &rect);
  if (rect.right - rect.left != size.GetWidth() || rect.bottom - rect.top != size.GetHeight())
    SetWindowPos(m_handle, nullptr, 0, 0, size.GetWidth(), size.GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

HWND CWindowRoot::GetRootHandle() const { return m_handle != nullptr ? GetWindow(m_handle, GW_OWNER) : nullptr; }

void CWindowRoot::SetVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  if (m_handle != nullptr)
    ShowWindow(m_handle, visible ? SW_SHOWNORMAL : SW_HIDE);
  m_visibilityChangedEvents.Notify();
}

bool CWindowRoot::IsVisible() const { return m_handle != nullptr && IsWindowVisible(m_handle) == 1; }

Core::C2DPoint CWindowRoot::GetPosition()
{
  if (m_handle != nullptr) {
    RECT rect{};
    GetWindowRect(m_handle, &rect);
    m_x = rect.left;
    m_y = rect.top;
  }
  return Core::C2DPoint(m_x, m_y);
}

void CWindowRoot::SetPosition(Core::C2DPoint const& position)
{
  const Core::C2DPoint current = GetPosition();
  m_x = position.GetX();
  m_y = position.GetY();
  if (m_handle == nullptr || (current.GetX() == m_x && current.GetY() == m_y))
    return;
  const Core::C2DSize size = GetSize();
  MoveWindow(m_handle, m_x, m_y, size.GetWidth(), size.GetHeight(), TRUE);
}

void CWindowRoot::MoveBy(Core::C2DPoint const& delta)
{
  if (delta.GetX() == 0 && delta.GetY() == 0)
    return;
  if (m_handle == nullptr) {
    m_x += delta.GetX();
    m_y += delta.GetY();
    return;
  }
  const Core::C2DPoint corner = GetPosition();
  const Core::C2DSize size = GetSize();
  m_x = corner.GetX() + delta.GetX();
  m_y = corner.GetY() + delta.GetY();
  MoveWindow(m_handle, m_x, m_y, size.GetWidth(), size.GetHeight(), TRUE);
}

void CWindowRoot::BringToFront()
{
  if (m_handle != nullptr)
    SetWindowPos(m_handle, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void CWindowRoot::MakeTopMost()
{
  if (m_handle != nullptr)
    SetWindowPos(m_handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

bool CWindowRoot::IsTranslucent()
{
  return m_handle != nullptr && (GetWindowLongA(m_handle, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_LAYERED)) != 0;
}

void CWindowRoot::SetFocus(bool focus)
{
  if (m_handle == nullptr)
    return;
  if (focus)
    ::SetFocus(m_handle);
  else if (HasFocus())
    ::SetFocus(nullptr);
}

bool CWindowRoot::HasFocus() const { return m_handle != nullptr && GetFocus() == m_handle; }

void CWindowRoot::ApplyOpacity(HWND window, float opacity)
{
  if (window == nullptr)
    return;
  const int alpha = static_cast<int>(static_cast<double>(opacity) * 255.0);
  const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
  if (alpha >= 255) {
    SetWindowLongA(window, GWL_EXSTYLE, style & ~static_cast<LONG>(WS_EX_LAYERED));
    return;
  }
  SetWindowLongA(window, GWL_EXSTYLE, style | static_cast<LONG>(WS_EX_LAYERED));
  SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(alpha < 0 ? 0 : alpha), LWA_ALPHA);
}

void CWindowRoot::SetOpacity(float opacity)
{
  // NaN counts as fully transparent.
  const float clamped = !(opacity > 0.0f) ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
  if (clamped == m_opacity)
    return;
  m_opacity = clamped;
  ApplyOpacity(m_handle, m_opacity);
  m_opacityChangedEvents.Notify();
}

void CWindowRoot::DestroyNativeWindow()
{
  if (m_handle != nullptr)
    DestroyWindow(m_handle);
}

Core::C2DSize CWindowRoot::GetClientSize() const
{
  if (m_handle != nullptr) {
    RECT rect{};
    GetClientRect(m_handle, &rect);
    return Core::C2DSize(rect.right, rect.bottom);
  }
  return Core::C2DSize(m_width == kUnset ? 0 : m_width, m_height == kUnset ? 0 : m_height);
}

Core::C2DRectangle CWindowRoot::GetClientArea() const
{
  const Core::C2DSize size = GetClientSize();
  return Core::C2DRectangle(0, 0, size.GetWidth(), size.GetHeight());
}

void CWindowRoot::SetTitle(char const* title)
{
  m_title = title;
  if (m_handle != nullptr)
    SetWindowTextA(m_handle, m_title.CStr());
}

char const* CWindowRoot::GetTitle()
{
  if (m_handle != nullptr) {
    const int length = GetWindowTextLengthA(m_handle);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    GetWindowTextA(m_handle, text.data(), static_cast<int>(text.size()));
    m_title = text.data();
  }
  return m_title.CStr() != nullptr ? m_title.CStr() : "";
}

void CWindowRoot::StopFitting()
{
  if (m_fitListens && m_content)
    m_content->GetSizeChangedEvents().RemoveListener(&m_fitCommand);
  m_fitListens = false;
}

void CWindowRoot::DropContent()
{
  StopFitting();
  m_content.Release();
}

void CWindowRoot::SetContent(IWidget* content, std::int32_t ownership)
{
  StopFitting();
  IWidget* old = m_content.Get();
  const bool deleteOld = m_content.IsOwned() && old != content && old != nullptr;
  m_content.Release();
  if (deleteOld)
    delete old;
  m_content.Set(content, ownership == 1 ? 1 : 0);
  if (content == nullptr)
    return;
  if (m_handle != nullptr && content->GetHandle() != nullptr && content->GetHandle() != m_handle)
    ::SetParent(content->GetHandle(), m_handle);
  content->GetSizeChangedEvents().AddListener(&m_fitCommand);
  m_fitListens = true;
}

void CWindowRoot::FitToContent()
{
  if (!m_content)
    return;
  const Core::C2DSize outer = GetSize();
  const Core::C2DSize wanted = m_content->GetSize();
  const Core::C2DSize client = GetClientSize();
  SetSize(Core::C2DSize(outer.GetWidth() + wanted.GetWidth() - client.GetWidth(),
                        outer.GetHeight() + wanted.GetHeight() - client.GetHeight()));
}

}  // namespace GUI
}  // namespace Orchid
