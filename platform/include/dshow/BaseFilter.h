// The base of every filter: state changes, pin enumeration, the graph link and
// self-registration. Derived filters supply their pins.
#pragma once

#include "dshow/CritSec.h"
#include "dshow/Interfaces.h"
#include "dshow/Setup.h"
#include "dshow/Unknown.h"

#include <atomic>

class CBasePin;

class CBaseFilter : public CUnknown, public IBaseFilter, public IAMovieSetup
{
public:
  // `lock` guards the filter's state and must outlive the filter.
  CBaseFilter(LPCTSTR name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid);
  CBaseFilter(LPCTSTR name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid, HRESULT* phr);
  ~CBaseFilter() override;

  DECLARE_IUNKNOWN
  // IBaseFilter, IMediaFilter, IPersist and IAMovieSetup; the rest goes to CUnknown.
  STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv) override;

  // IPersist
  STDMETHOD(GetClassID)(CLSID* pClsID) override;

  // IMediaFilter. Pause from stopped activates every connected pin; Stop deactivates them;
  // Run pauses first when stopped, then runs every connected pin.
  STDMETHOD(Stop)() override;
  STDMETHOD(Pause)() override;
  STDMETHOD(Run)(REFERENCE_TIME tStart) override;
  STDMETHOD(GetState)(DWORD dwMilliSecsTimeout, FILTER_STATE* State) override;
  STDMETHOD(SetSyncSource)(IReferenceClock* pClock) override;
  STDMETHOD(GetSyncSource)(IReferenceClock** pClock) override;

  // IBaseFilter
  STDMETHOD(EnumPins)(IEnumPins** ppEnum) override;
  // Finds a pin by name (its id is its name).
  STDMETHOD(FindPin)(LPCWSTR Id, IPin** ppPin) override;
  STDMETHOD(QueryFilterInfo)(FILTER_INFO* pInfo) override;
  STDMETHOD(JoinFilterGraph)(IFilterGraph* pGraph, LPCWSTR pName) override;
  STDMETHOD(QueryVendorInfo)(LPWSTR* pVendorInfo) override;

  // IAMovieSetup: writes or removes the registration record of GetSetupData (E_FAIL without).
  STDMETHOD(Register)() override;
  STDMETHOD(Unregister)() override;

  virtual int GetPinCount() = 0;
  // Borrowed pointer, no reference added; null for an index out of range.
  virtual CBasePin* GetPin(int n) = 0;
  virtual LPAMOVIESETUP_FILTER GetSetupData() { return nullptr; }

  BOOL IsActive() const { return m_State != State_Stopped; }
  BOOL IsStopped() const { return m_State == State_Stopped; }
  FILTER_STATE State() const { return m_State; }
  // Not reference counted (the graph outlives its filters); null outside a graph.
  IFilterGraph* GetFilterGraph() const { return m_pGraph; }
  LONG GetPinVersion() const { return m_PinVersion; }
  void IncrementPinVersion() { ++m_PinVersion; }

protected:
  // Read by streaming threads while a host thread changes it.
  std::atomic<FILTER_STATE> m_State{State_Stopped};
  IReferenceClock* m_pClock = nullptr;
  REFERENCE_TIME m_tStart = 0;
  CLSID m_clsid;
  CCritSec* m_pLock;
  WCHAR* m_pName = nullptr;  // the name given by JoinFilterGraph, owned
  IFilterGraph* m_pGraph = nullptr;
  LONG m_PinVersion = 1;

  friend class CBasePin;
};
