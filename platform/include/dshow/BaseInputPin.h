// An input pin that receives samples through IMemInputPin and keeps the allocator that the
// upstream pin chose.
#pragma once

#include "dshow/BasePin.h"

class CBaseInputPin : public CBasePin, public IMemInputPin
{
public:
  CBaseInputPin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName);
  ~CBaseInputPin() override;

  DECLARE_IUNKNOWN
  STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv) override;

  // IMemInputPin. GetAllocator offers a memory allocator of the pin's own until upstream
  // notifies the one it chose.
  STDMETHOD(GetAllocator)(IMemAllocator** ppAllocator) override;
  STDMETHOD(NotifyAllocator)(IMemAllocator* pAllocator, BOOL bReadOnly) override;
  STDMETHOD(GetAllocatorRequirements)(ALLOCATOR_PROPERTIES* pProps) override;
  // Checks the streaming state (S_FALSE while flushing, VFW_E_WRONG_STATE when stopped) and a
  // media type attached to the sample. Derived pins call it first and then process the sample.
  STDMETHOD(Receive)(IMediaSample* pSample) override;
  STDMETHOD(ReceiveMultiple)(IMediaSample** pSamples, LONG nSamples, LONG* nSamplesProcessed) override;
  STDMETHOD(ReceiveCanBlock)() override;

  // IPin
  STDMETHOD(BeginFlush)() override;
  STDMETHOD(EndFlush)() override;

  HRESULT BreakConnect() override;
  // Decommits the allocator.
  HRESULT Inactive() override;

  // S_OK while samples may be received; otherwise the reason not to.
  virtual HRESULT CheckStreaming();
  BOOL IsFlushing() const { return m_bFlushing; }
  BOOL IsReadOnly() const { return m_bReadOnly; }
  // Borrowed, no reference added; null before an allocator is known.
  IMemAllocator* PeekAllocator() const { return m_pAllocator; }

protected:
  IMemAllocator* m_pAllocator = nullptr;
  BOOL m_bReadOnly = FALSE;
  // Set by the flushing thread, read by the streaming thread.
  std::atomic<BOOL> m_bFlushing{FALSE};
};
