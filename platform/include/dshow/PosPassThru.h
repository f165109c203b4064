// Seeking and position requests made on a filter's output pin, passed upstream to the pin
// that is connected to the filter's input pin.
#pragma once

#include "dshow/Interfaces.h"
#include "dshow/Unknown.h"

class CPosPassThru : public CUnknown, public IMediaSeeking, public IMediaPosition
{
public:
  // `pin` is the filter's input pin (borrowed; it lives as long as the filter). Every call is
  // answered by the upstream pin connected to it: E_NOTIMPL when that pin is not connected or
  // does not offer the interface.
  CPosPassThru(LPCTSTR name, LPUNKNOWN outer, HRESULT* phr, IPin* pin);

  DECLARE_IUNKNOWN
  STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv) override;

  // IMediaSeeking
  STDMETHOD(GetCapabilities)(DWORD* pCapabilities) override;
  STDMETHOD(CheckCapabilities)(DWORD* pCapabilities) override;
  STDMETHOD(IsFormatSupported)(const GUID* pFormat) override;
  STDMETHOD(QueryPreferredFormat)(GUID* pFormat) override;
  STDMETHOD(GetTimeFormat)(GUID* pFormat) override;
  STDMETHOD(IsUsingTimeFormat)(const GUID* pFormat) override;
  STDMETHOD(SetTimeFormat)(const GUID* pFormat) override;
  STDMETHOD(GetDuration)(LONGLONG* pDuration) override;
  STDMETHOD(GetStopPosition)(LONGLONG* pStop) override;
  STDMETHOD(GetCurrentPosition)(LONGLONG* pCurrent) override;
  STDMETHOD(ConvertTimeFormat)
  (LONGLONG* pTarget, const GUID* pTargetFormat, LONGLONG Source, const GUID* pSourceFormat) override;
  STDMETHOD(SetPositions)(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG* pStop, DWORD dwStopFlags) override;
  STDMETHOD(GetPositions)(LONGLONG* pCurrent, LONGLONG* pStop) override;
  STDMETHOD(GetAvailable)(LONGLONG* pEarliest, LONGLONG* pLatest) override;
  STDMETHOD(SetRate)(double dRate) override;
  STDMETHOD(GetRate)(double* pdRate) override;
  STDMETHOD(GetPreroll)(LONGLONG* pllPreroll) override;

  // IDispatch: no type information (E_NOTIMPL).
  STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
  STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
  STDMETHOD(Invoke)
  (DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // IMediaPosition
  STDMETHOD(get_Duration)(REFTIME* plength) override;
  STDMETHOD(put_CurrentPosition)(REFTIME llTime) override;
  STDMETHOD(get_CurrentPosition)(REFTIME* pllTime) override;
  STDMETHOD(get_StopTime)(REFTIME* pllTime) override;
  STDMETHOD(put_StopTime)(REFTIME llTime) override;
  STDMETHOD(get_PrerollTime)(REFTIME* pllTime) override;
  STDMETHOD(put_PrerollTime)(REFTIME llTime) override;
  STDMETHOD(put_Rate)(double dRate) override;
  STDMETHOD(get_Rate)(double* pdRate) override;
  STDMETHOD(CanSeekForward)(LONG* pCanSeekForward) override;
  STDMETHOD(CanSeekBackward)(LONG* pCanSeekBackward) override;

private:
  // Runs `call` on the upstream pin's interface I (asked for as iid) and returns its result, or
  // E_NOTIMPL when the pin is not connected or its peer lacks I.
  template <class I, class Call>
  HRESULT CallPeer(REFIID iid, Call call);
  template <class Call>
  HRESULT CallSeeking(Call call);
  template <class Call>
  HRESULT CallPosition(Call call);

  IPin* m_pPin;
};

// Creates a pass-through over `pin`, aggregated by `outer`, and hands out its non-delegating
// IUnknown with one reference. Renderer mode (bRenderer TRUE) is not offered: E_NOTIMPL.
HRESULT CreatePosPassThru(LPUNKNOWN outer, BOOL bRenderer, IPin* pin, IUnknown** ppPassThru);
