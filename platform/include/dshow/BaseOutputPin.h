// An output pin that negotiates the allocator with the downstream input pin and delivers
// samples and stream events to it.
#pragma once

#include "dshow/BasePin.h"

class CBaseOutputPin : public CBasePin
{
public:
  CBaseOutputPin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName);
  ~CBaseOutputPin() override;

  // Decides the allocator once the type is agreed.
  HRESULT CompleteConnect(IPin* pReceivePin) override;
  // The downstream pin must offer IMemInputPin.
  HRESULT CheckConnect(IPin* pPin) override;
  HRESULT BreakConnect() override;
  // Commits and decommits the allocator.
  HRESULT Active() override;
  HRESULT Inactive() override;

  // The downstream pin's allocator when it offers one and accepts the sizes, else one of our
  // own; DecideBufferSize sets the sizes, then the downstream pin is notified.
  virtual HRESULT DecideAllocator(IMemInputPin* pPin, IMemAllocator** ppAlloc);
  virtual HRESULT DecideBufferSize(IMemAllocator* pAlloc, ALLOCATOR_PROPERTIES* pRequest) = 0;
  virtual HRESULT InitAllocator(IMemAllocator** ppAlloc);

  // A free sample of the agreed allocator (one reference for the caller).
  virtual HRESULT GetDeliveryBuffer(IMediaSample** ppSample, REFERENCE_TIME* pStartTime, REFERENCE_TIME* pEndTime,
                                    DWORD dwFlags);
  virtual HRESULT Deliver(IMediaSample* pSample);
  virtual HRESULT DeliverEndOfStream();
  virtual HRESULT DeliverBeginFlush();
  virtual HRESULT DeliverEndFlush();
  virtual HRESULT DeliverNewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate);

  // IPin: stream events travel downstream only; an output pin refuses them.
  STDMETHOD(EndOfStream)() override;
  STDMETHOD(BeginFlush)() override;
  STDMETHOD(EndFlush)() override;

  // Borrowed, no reference added.
  IMemAllocator* PeekAllocator() const { return m_pAllocator; }
  IMemInputPin* PeekInputPin() const { return m_pInputPin; }

protected:
  IMemAllocator* m_pAllocator = nullptr;
  IMemInputPin* m_pInputPin = nullptr;
};
