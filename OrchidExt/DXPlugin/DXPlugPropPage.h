// The property page through which a host shows the filter's editor: it finds the editor
// through the filter's IDXCustomData, opens it in the host's window, moves, shows and closes it,
// reports its title and size, tells the host's site when the editor changed something, and
// ticks the editor's idle processing every 50 ms from a hidden timer window.
//
// Threads: every call comes from the host's GUI thread; the timer window's messages arrive on
// the same thread. The editor's notifications only call the site and set a flag.
#pragma once

#include "Orchid/Core/Command.h"
#include "OrchidExt/DXPlugin/DXCustomData.h"
#include "com/PropertyPages.h"
#include "dshow/Unknown.h"
#include "dxmedia/MediaParams.h"
#include "win32/Windows.h"

namespace OrchidExt {
namespace DXPlugin {

class CDXPlugPropPage : public CUnknown, public IPropertyPage
{
public:
  // The idle tick of the editor.
  static constexpr UINT kTimerPeriodMs = 50;
  // The status bit passed to the site when the editor's size changed (outside PROPPAGESTATUS).
  static constexpr DWORD kResizedStatus = 0x10000000;

  explicit CDXPlugPropPage(LPUNKNOWN outer);
  ~CDXPlugPropPage() override;
  CDXPlugPropPage(CDXPlugPropPage const&) = delete;
  CDXPlugPropPage& operator=(CDXPlugPropPage const&) = delete;

  DECLARE_IUNKNOWN
  STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv) override;

  STDMETHOD(SetPageSite)(IPropertyPageSite* site) override;
  STDMETHOD(Activate)(HWND parent, LPCRECT rect, BOOL modal) override;
  STDMETHOD(Deactivate)() override;
  STDMETHOD(GetPageInfo)(PROPPAGEINFO* info) override;
  STDMETHOD(SetObjects)(ULONG count, IUnknown** objects) override;
  STDMETHOD(Show)(UINT command) override;
  STDMETHOD(Move)(LPCRECT rect) override;
  STDMETHOD(IsPageDirty)() override;
  STDMETHOD(Apply)() override;
  STDMETHOD(Help)(LPCOLESTR helpDir) override;
  STDMETHOD(TranslateAccelerator)(MSG* message) override;

  // One idle tick of the editor (the timer window's WM_TIMER).
  void OnTimer();

private:
  void SetPageDirty();
  void ReportStatus();
  void Unlink();
  static LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  IPropertyPageSite* m_site = nullptr;
  IMediaParams* m_mediaParams = nullptr;
  IMediaParamsUICallback* m_uiCallback = nullptr;
  IDXCustomData* m_customData = nullptr;
  Orchid::Audio::Plugin::IPluginGUI* m_editor = nullptr;
  HWND m_timerWindow = nullptr;
  bool m_dirty = false;
  Orchid::Core::TCommand<CDXPlugPropPage> m_dirtyListener;
  Orchid::Core::TCommand<CDXPlugPropPage> m_statusListener;
  bool m_applying = false;
  bool m_visible = false;
  // Hidden, never shown: the editor is opened in it to be measured.
  HWND m_dummyWindow = nullptr;
};

// The page's non-delegating IUnknown, or null (with *phr set) when it cannot be made.
CUnknown* CreateDXPlugPropPage(LPUNKNOWN outer, HRESULT* phr);

}  // namespace DXPlugin
}  // namespace OrchidExt
