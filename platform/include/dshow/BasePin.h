// The base of every pin: connection with media-type agreement, the current media type,
// stream segments and activation by the owning filter.
#pragma once

#include "dshow/CritSec.h"
#include "dshow/Interfaces.h"
#include "dshow/MediaType.h"
#include "dshow/Unknown.h"

#include <atomic>

class CBaseFilter;

// A pin is part of its filter: it answers QueryInterface itself, but its references are the
// filter's (a reference on a pin keeps the filter alive), and it lives as long as the filter.
class CBasePin : public CUnknown, public IPin
{
public:
  CBasePin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName, PIN_DIRECTION dir);
  ~CBasePin() override;

  DECLARE_IUNKNOWN
  STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv) override;
  // Counted on the filter; never deletes the pin (the filter owns its pins).
  STDMETHOD_(ULONG, NonDelegatingAddRef)() override;
  STDMETHOD_(ULONG, NonDelegatingRelease)() override;

  // IPin. Connect agrees a type with the receiving pin: a fully specified `pmt` is tried alone,
  // otherwise the receiving pin's types and then this pin's own types are tried in order.
  STDMETHOD(Connect)(IPin* pReceivePin, const AM_MEDIA_TYPE* pmt) override;
  STDMETHOD(ReceiveConnection)(IPin* pConnector, const AM_MEDIA_TYPE* pmt) override;
  STDMETHOD(Disconnect)() override;
  STDMETHOD(ConnectedTo)(IPin** pPin) override;
  STDMETHOD(ConnectionMediaType)(AM_MEDIA_TYPE* pmt) override;
  STDMETHOD(QueryPinInfo)(PIN_INFO* pInfo) override;
  STDMETHOD(QueryDirection)(PIN_DIRECTION* pPinDir) override;
  STDMETHOD(QueryId)(LPWSTR* Id) override;
  STDMETHOD(QueryAccept)(const AM_MEDIA_TYPE* pmt) override;
  STDMETHOD(EnumMediaTypes)(IEnumMediaTypes** ppEnum) override;
  STDMETHOD(QueryInternalConnections)(IPin** apPin, ULONG* nPin) override;
  STDMETHOD(EndOfStream)() override;
  STDMETHOD(NewSegment)(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate) override;

  // S_OK accepts the type; anything else refuses it.
  virtual HRESULT CheckMediaType(const CMediaType* pmt) = 0;
  // Stores the agreed type.
  virtual HRESULT SetMediaType(const CMediaType* pmt);
  // Called before the type is agreed: the other pin must have the other direction.
  virtual HRESULT CheckConnect(IPin* pPin);
  // Undoes CheckConnect and CompleteConnect when a connection fails or ends.
  virtual HRESULT BreakConnect();
  // Called once both ends have agreed the type.
  virtual HRESULT CompleteConnect(IPin* pReceivePin);
  // The preferred types in order: S_OK with a type, VFW_S_NO_MORE_ITEMS past the end.
  virtual HRESULT GetMediaType(int iPosition, CMediaType* pMediaType);
  virtual LONG GetMediaTypeVersion() { return m_TypeVersion; }
  void IncrementTypeVersion() { ++m_TypeVersion; }

  // Called by the filter on its state changes.
  virtual HRESULT Active();
  virtual HRESULT Inactive();
  virtual HRESULT Run(REFERENCE_TIME tStart);

  BOOL IsConnected() const { return m_Connected != nullptr; }
  // Borrowed, no reference added.
  IPin* GetConnected() const { return m_Connected; }
  BOOL IsStopped() const;
  CMediaType& CurrentMediaType() { return m_mt; }
  LPCWSTR Name() const { return m_pName; }
  PIN_DIRECTION Direction() const { return m_dir; }
  CBaseFilter* Filter() const { return m_pFilter; }

  REFERENCE_TIME CurrentStartTime() const { return m_tStart; }
  REFERENCE_TIME CurrentStopTime() const { return m_tStop; }
  double CurrentRate() const { return m_dRate; }

protected:
  HRESULT DisconnectInternal();
  HRESULT AgreeMediaType(IPin* pReceivePin, const CMediaType* pmt);
  HRESULT AttemptConnection(IPin* pReceivePin, const CMediaType* pmt);
  HRESULT TryMediaTypes(IPin* pReceivePin, const CMediaType* pmt, IEnumMediaTypes* pEnum);

  WCHAR* m_pName;
  IPin* m_Connected = nullptr;
  PIN_DIRECTION m_dir;
  CCritSec* m_pLock;
  std::atomic<bool> m_bRunTimeError{false};
  bool m_bCanReconnectWhenActive = false;
  bool m_bTryMyTypesFirst = false;
  CBaseFilter* m_pFilter;
  CMediaType m_mt;
  REFERENCE_TIME m_tStart = 0;
  REFERENCE_TIME m_tStop = 0x7FFFFFFFFFFFFFFFLL;
  double m_dRate = 1.0;
  LONG m_TypeVersion = 1;
};
