#include "dshow/PosPassThru.h"

#include <new>

CPosPassThru::CPosPassThru(LPCTSTR name, LPUNKNOWN outer, HRESULT* phr, IPin* pin)
    : CUnknown(name, outer, phr), m_pPin(pin)
{
  if (phr && !pin)
    *phr = E_POINTER;
}

STDMETHODIMP CPosPassThru::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IMediaSeeking)
    return GetInterface(static_cast<IMediaSeeking*>(this), ppv);
  if (riid == IID_IMediaPosition || riid == IID_IDispatch)
    return GetInterface(static_cast<IMediaPosition*>(this), ppv);
  return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CPosPassThru::GetPeerSeeking(IMediaSeeking** ppSeeking)
{
  *ppSeeking = nullptr;
  IPin* connected = nullptr;
  if (!m_pPin || FAILED(m_pPin->ConnectedTo(&connected)) || !connected)
    return E_NOTIMPL;
  const HRESULT hr = connected->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(ppSeeking));
  connected->Release();
  return FAILED(hr) || !*ppSeeking ? E_NOTIMPL : S_OK;
}

HRESULT CPosPassThru::GetPeerPosition(IMediaPosition** ppPosition)
{
  *ppPosition = nullptr;
  IPin* connected = nullptr;
  if (!m_pPin || FAILED(m_pPin->ConnectedTo(&connected)) || !connected)
    return E_NOTIMPL;
  const HRESULT hr = connected->QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(ppPosition));
  connected->Release();
  return FAILED(hr) || !*ppPosition ? E_NOTIMPL : S_OK;
}

STDMETHODIMP CPosPassThru::GetCapabilities(DWORD* pCapabilities)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->GetCapabilities(pCapabilities);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::CheckCapabilities(DWORD* pCapabilities)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->CheckCapabilities(pCapabilities);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::IsFormatSupported(const GUID* pFormat)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->IsFormatSupported(pFormat);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::QueryPreferredFormat(GUID* pFormat)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->QueryPreferredFormat(pFormat);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::GetTimeFormat(GUID* pFormat)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->GetTimeFormat(pFormat);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::IsUsingTimeFormat(const GUID* pFormat)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->IsUsingTimeFormat(pFormat);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::SetTimeFormat(const GUID* pFormat)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->SetTimeFormat(pFormat);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::GetDuration(LONGLONG* pDuration)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->GetDuration(pDuration);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::GetStopPosition(LONGLONG* pStop)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->GetStopPosition(pStop);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::GetCurrentPosition(LONGLONG* pCurrent)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->GetCurrentPosition(pCurrent);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::ConvertTimeFormat(LONGLONG* pTarget, const GUID* pTargetFormat, LONGLONG Source, const GUID* pSourceFormat)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->ConvertTimeFormat(pTarget, pTargetFormat, Source, pSourceFormat);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::SetPositions(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG* pStop, DWORD dwStopFlags)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->SetPositions(pCurrent, dwCurrentFlags, pStop, dwStopFlags);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::GetPositions(LONGLONG* pCurrent, LONGLONG* pStop)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->GetPositions(pCurrent, pStop);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::GetAvailable(LONGLONG* pEarliest, LONGLONG* pLatest)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->GetAvailable(pEarliest, pLatest);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::SetRate(double dRate)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->SetRate(dRate);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::GetRate(double* pdRate)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->GetRate(pdRate);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::GetPreroll(LONGLONG* pllPreroll)
{
  IMediaSeeking* peer = nullptr;
  HRESULT hr = GetPeerSeeking(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->GetPreroll(pllPreroll);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::get_Duration(REFTIME* plength)
{
  IMediaPosition* peer = nullptr;
  HRESULT hr = GetPeerPosition(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->get_Duration(plength);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::put_CurrentPosition(REFTIME llTime)
{
  IMediaPosition* peer = nullptr;
  HRESULT hr = GetPeerPosition(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->put_CurrentPosition(llTime);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::get_CurrentPosition(REFTIME* pllTime)
{
  IMediaPosition* peer = nullptr;
  HRESULT hr = GetPeerPosition(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->get_CurrentPosition(pllTime);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::get_StopTime(REFTIME* pllTime)
{
  IMediaPosition* peer = nullptr;
  HRESULT hr = GetPeerPosition(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->get_StopTime(pllTime);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::put_StopTime(REFTIME llTime)
{
  IMediaPosition* peer = nullptr;
  HRESULT hr = GetPeerPosition(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->put_StopTime(llTime);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::get_PrerollTime(REFTIME* pllTime)
{
  IMediaPosition* peer = nullptr;
  HRESULT hr = GetPeerPosition(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->get_PrerollTime(pllTime);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::put_PrerollTime(REFTIME llTime)
{
  IMediaPosition* peer = nullptr;
  HRESULT hr = GetPeerPosition(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->put_PrerollTime(llTime);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::put_Rate(double dRate)
{
  IMediaPosition* peer = nullptr;
  HRESULT hr = GetPeerPosition(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->put_Rate(dRate);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::get_Rate(double* pdRate)
{
  IMediaPosition* peer = nullptr;
  HRESULT hr = GetPeerPosition(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->get_Rate(pdRate);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::CanSeekForward(LONG* pCanSeekForward)
{
  IMediaPosition* peer = nullptr;
  HRESULT hr = GetPeerPosition(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->CanSeekForward(pCanSeekForward);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::CanSeekBackward(LONG* pCanSeekBackward)
{
  IMediaPosition* peer = nullptr;
  HRESULT hr = GetPeerPosition(&peer);
  if (FAILED(hr))
    return hr;
  hr = peer->CanSeekBackward(pCanSeekBackward);
  peer->Release();
  return hr;
}

STDMETHODIMP CPosPassThru::GetTypeInfoCount(UINT* pctinfo)
{
  if (pctinfo)
    *pctinfo = 0;
  return E_NOTIMPL;
}

STDMETHODIMP CPosPassThru::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
  if (ppTInfo)
    *ppTInfo = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP CPosPassThru::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
  return E_NOTIMPL;
}

STDMETHODIMP CPosPassThru::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
  return E_NOTIMPL;
}

HRESULT CreatePosPassThru(LPUNKNOWN outer, BOOL bRenderer, IPin* pin, IUnknown** ppPassThru)
{
  if (!ppPassThru)
    return E_POINTER;
  *ppPassThru = nullptr;
  if (!pin)
    return E_POINTER;
  if (bRenderer)
    return E_NOTIMPL;
  HRESULT hr = S_OK;
  CPosPassThru* passThru = new (std::nothrow) CPosPassThru(NAME("position pass-through"), outer, &hr, pin);
  if (!passThru)
    return E_OUTOFMEMORY;
  if (FAILED(hr)) {
    delete passThru;
    return hr;
  }
  return GetInterface(passThru->NonDelegatingUnknown(), reinterpret_cast<void**>(ppPassThru));
}
