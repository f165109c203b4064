#include "Orchid/GUI/Win32InputEvents.h"

#include <cstdint>

namespace Orchid {
namespace GUI {

namespace {

int LowSigned(LPARAM value) { return static_cast<std::int16_t>(LOWORD(value)); }
int HighSigned(LPARAM value) { return static_cast<std::int16_t>(HIWORD(value)); }

}  // namespace

Core::C2DPoint CWin32PositionEvent::GetPosition() const
{
  LPARAM const l = m_native.GetLParam();
  return Core::C2DPoint(LowSigned(l) + m_offset.x, HighSigned(l) + m_offset.y);
}

Core::C2DSize CWin32SizeEvent::GetSize() const
{
  LPARAM const l = m_native.GetLParam();
  return Core::C2DSize(LowSigned(l), HighSigned(l));
}

int CWin32HotKeyEvent::GetVirtualKey() const { return HIWORD(m_native.GetLParam()); }

int CWin32HotKeyEvent::GetModifiers() const { return LOWORD(m_native.GetLParam()); }

bool CWin32EnableEvent::IsEnabled() const { return m_native.GetWParam() == 1; }

}  // namespace GUI
}  // namespace Orchid
