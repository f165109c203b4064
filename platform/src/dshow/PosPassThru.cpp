/*
 * Forwards seeking and position requests from one filter to the filter connected to its pin. Each
 * public method wraps its call in a lambda, and CallPeer finds the connected pin, asks it for the
 * needed interface and runs the lambda on it. Nothing about the peer is kept between calls, so a
 * changed connection takes effect on the next request. The IDispatch methods are the exception and
 * are answered here with E_NOTIMPL.
 */
#include "dshow/PosPassThru.h"

#include <new>

CPosPassThru::CPosPassThru(LPCTSTR name, LPUNKNOWN outer, HRESULT* phr, IPin* pin)
    : CUnknown(name, outer, phr), m_pPin(pin)
{
  // The error travels only through phr, so the creator must pass one to learn of a missing pin.
  if (phr && !pin)
    *phr = E_POINTER;
}

STDMETHODIMP CPosPassThru::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IMediaSeeking)
    return GetInterface(static_cast<IMediaSeeking*>(this), ppv);
  // IMediaPosition derives from IDispatch, so one pointer serves both requests.
  if (riid == IID_IMediaPosition || riid == IID_IDispatch)
    return GetInterface(static_cast<IMediaPosition*>(this), ppv);
  return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

template <class I, class Call>
HRESULT CPosPassThru::CallPeer(REFIID iid, Call call)
{
  IPin* connected = nullptr;
  if (!m_pPin || FAILED(m_pPin->ConnectedTo(&connected)) || !connected)
    return E_NOTIMPL;
  I* peer = nullptr;
  const HRESULT found = connected->QueryInterface(iid, reinterpret_cast<void**>(&peer));
  // The interface pointer holds its own reference, so the pin's can go before the call.
  connected->Release();
  if (FAILED(found) || !peer)
    return E_NOTIMPL;
  // The call runs before this function returns, which is why the callers' lambdas may capture
  // their parameters by reference.
  const HRESULT hr = call(*peer);
  peer->Release();
  return hr;
}

template <class Call>
HRESULT CPosPassThru::CallSeeking(Call call)
{
  return CallPeer<IMediaSeeking>(IID_IMediaSeeking, call);
}

// Asks for a different interface than CallSeeking, so a peer may answer one group of methods and
// give E_NOTIMPL for the other.
template <class Call>
HRESULT CPosPassThru::CallPosition(Call call)
{
  return CallPeer<IMediaPosition>(IID_IMediaPosition, call);
}

// Without a peer the output is left untouched, here and in the other forwarding methods, so
// callers must test the result before reading it.
STDMETHODIMP CPosPassThru::GetCapabilities(DWORD* pCapabilities)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.GetCapabilities(pCapabilities); });
}

// The mask is both input and output: the caller puts in the capabilities it asks about and the
// peer may change them.
STDMETHODIMP CPosPassThru::CheckCapabilities(DWORD* pCapabilities)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.CheckCapabilities(pCapabilities); });
}

// S_OK and S_FALSE are both success codes with different answers, so the peer's result must reach
// the caller as it is.
STDMETHODIMP CPosPassThru::IsFormatSupported(const GUID* pFormat)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.IsFormatSupported(pFormat); });
}

STDMETHODIMP CPosPassThru::QueryPreferredFormat(GUID* pFormat)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.QueryPreferredFormat(pFormat); });
}

STDMETHODIMP CPosPassThru::GetTimeFormat(GUID* pFormat)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.GetTimeFormat(pFormat); });
}

STDMETHODIMP CPosPassThru::IsUsingTimeFormat(const GUID* pFormat)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.IsUsingTimeFormat(pFormat); });
}

// The format is set on the peer and not remembered here, so positions passed later are read in
// whatever format the peer then uses.
STDMETHODIMP CPosPassThru::SetTimeFormat(const GUID* pFormat)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.SetTimeFormat(pFormat); });
}

STDMETHODIMP CPosPassThru::GetDuration(LONGLONG* pDuration)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.GetDuration(pDuration); });
}

STDMETHODIMP CPosPassThru::GetStopPosition(LONGLONG* pStop)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.GetStopPosition(pStop); });
}

STDMETHODIMP CPosPassThru::GetCurrentPosition(LONGLONG* pCurrent)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.GetCurrentPosition(pCurrent); });
}

// The peer does the conversion; null format pointers go through and stand for its current time
// format.
STDMETHODIMP CPosPassThru::ConvertTimeFormat(LONGLONG* pTarget, const GUID* pTargetFormat, LONGLONG Source,
                                             const GUID* pSourceFormat)
{
  return CallSeeking(
      [&](IMediaSeeking& peer) { return peer.ConvertTimeFormat(pTarget, pTargetFormat, Source, pSourceFormat); });
}

// The peer may write to both positions when the flags ask for the resulting times, so the caller's
// own pointers are passed on rather than copies.
STDMETHODIMP CPosPassThru::SetPositions(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG* pStop, DWORD dwStopFlags)
{
  return CallSeeking(
      [&](IMediaSeeking& peer) { return peer.SetPositions(pCurrent, dwCurrentFlags, pStop, dwStopFlags); });
}

STDMETHODIMP CPosPassThru::GetPositions(LONGLONG* pCurrent, LONGLONG* pStop)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.GetPositions(pCurrent, pStop); });
}

STDMETHODIMP CPosPassThru::GetAvailable(LONGLONG* pEarliest, LONGLONG* pLatest)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.GetAvailable(pEarliest, pLatest); });
}

// Zero or negative rates are not filtered out here; the peer decides which it accepts.
STDMETHODIMP CPosPassThru::SetRate(double dRate)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.SetRate(dRate); });
}

STDMETHODIMP CPosPassThru::GetRate(double* pdRate)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.GetRate(pdRate); });
}

STDMETHODIMP CPosPassThru::GetPreroll(LONGLONG* pllPreroll)
{
  return CallSeeking([&](IMediaSeeking& peer) { return peer.GetPreroll(pllPreroll); });
}

// From here on times are REFTIME values, seconds in a double, unlike the LONGLONG positions above.
// No conversion between the two takes place.
STDMETHODIMP CPosPassThru::get_Duration(REFTIME* plength)
{
  return CallPosition([&](IMediaPosition& peer) { return peer.get_Duration(plength); });
}

STDMETHODIMP CPosPassThru::put_CurrentPosition(REFTIME llTime)
{
  return CallPosition([&](IMediaPosition& peer) { return peer.put_CurrentPosition(llTime); });
}

STDMETHODIMP CPosPassThru::get_CurrentPosition(REFTIME* pllTime)
{
  return CallPosition([&](IMediaPosition& peer) { return peer.get_CurrentPosition(pllTime); });
}

STDMETHODIMP CPosPassThru::get_StopTime(REFTIME* pllTime)
{
  return CallPosition([&](IMediaPosition& peer) { return peer.get_StopTime(pllTime); });
}

STDMETHODIMP CPosPassThru::put_StopTime(REFTIME llTime)
{
  return CallPosition([&](IMediaPosition& peer) { return peer.put_StopTime(llTime); });
}

STDMETHODIMP CPosPassThru::get_PrerollTime(REFTIME* pllTime)
{
  return CallPosition([&](IMediaPosition& peer) { return peer.get_PrerollTime(pllTime); });
}

STDMETHODIMP CPosPassThru::put_PrerollTime(REFTIME llTime)
{
  return CallPosition([&](IMediaPosition& peer) { return peer.put_PrerollTime(llTime); });
}

// Goes to the peer's IMediaPosition, while SetRate goes to its IMediaSeeking; keeping the two
// rates in step is up to the peer.
STDMETHODIMP CPosPassThru::put_Rate(double dRate)
{
  return CallPosition([&](IMediaPosition& peer) { return peer.put_Rate(dRate); });
}

STDMETHODIMP CPosPassThru::get_Rate(double* pdRate)
{
  return CallPosition([&](IMediaPosition& peer) { return peer.get_Rate(pdRate); });
}

STDMETHODIMP CPosPassThru::CanSeekForward(LONG* pCanSeekForward)
{
  return CallPosition([&](IMediaPosition& peer) { return peer.CanSeekForward(pCanSeekForward); });
}

STDMETHODIMP CPosPassThru::CanSeekBackward(LONG* pCanSeekBackward)
{
  return CallPosition([&](IMediaPosition& peer) { return peer.CanSeekBackward(pCanSeekBackward); });
}

// Not forwarded: there is no type information to offer, so the count is zeroed for callers that
// read it despite the error.
STDMETHODIMP CPosPassThru::GetTypeInfoCount(UINT* pctinfo)
{
  if (pctinfo)
    *pctinfo = 0;
  return E_NOTIMPL;
}

STDMETHODIMP CPosPassThru::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
  // Cleared so that a caller cannot release a leftover pointer.
  if (ppTInfo)
    *ppTInfo = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP CPosPassThru::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

STDMETHODIMP CPosPassThru::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
  return E_NOTIMPL;
}

// Creates the pass-through as part of outer and returns its first reference. Renderers are refused
// with E_NOTIMPL, and the output is null on each of these early failures.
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
    // No reference has been given out yet, so a plain delete is right here.
    delete passThru;
    return hr;
  }
  // The non-delegating IUnknown lets the outer object control this one's lifetime. A delegating
  // one would count references on the outer object itself.
  return GetInterface(passThru->NonDelegatingUnknown(), reinterpret_cast<void**>(ppPassThru));
}
