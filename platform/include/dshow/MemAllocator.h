// Allocators of media samples: a fixed set of equal buffers, committed while streaming.
// GetBuffer waits for a free sample unless AM_GBF_NOWAIT is given; Decommit wakes waiters.
#pragma once

#include "dshow/MediaSample.h"
#include "dshow/Unknown.h"

#include <condition_variable>
#include <mutex>

class CBaseAllocator : public CUnknown, public IMemAllocator
{
public:
  CBaseAllocator(LPCTSTR name, LPUNKNOWN outer, HRESULT* phr);
  ~CBaseAllocator() override;

  DECLARE_IUNKNOWN
  STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv) override;

  // VFW_E_ALREADY_COMMITTED while committed, VFW_E_BUFFERS_OUTSTANDING while samples are out,
  // VFW_E_BADALIGN unless the alignment is a power of two, E_INVALIDARG for negative sizes.
  STDMETHOD(SetProperties)(ALLOCATOR_PROPERTIES* pRequest, ALLOCATOR_PROPERTIES* pActual) override;
  STDMETHOD(GetProperties)(ALLOCATOR_PROPERTIES* pProps) override;
  STDMETHOD(Commit)() override;
  STDMETHOD(Decommit)() override;
  // VFW_E_NOT_COMMITTED when not committed (also for a waiter woken by Decommit),
  // VFW_E_TIMEOUT with AM_GBF_NOWAIT when no sample is free.
  STDMETHOD(GetBuffer)
  (IMediaSample** ppBuffer, REFERENCE_TIME* pStartTime, REFERENCE_TIME* pEndTime, DWORD dwFlags) override;
  STDMETHOD(ReleaseBuffer)(IMediaSample* pBuffer) override;

  BOOL IsCommitted() const;
  // Samples handed out and not yet returned.
  LONG OutstandingSamples() const;

protected:
  // Makes the samples for the current properties (called by Commit).
  virtual HRESULT Alloc() = 0;
  // Frees the samples; called once every sample is back.
  virtual void Free() = 0;

  // Free list; holds every sample while none is out.
  void PushFree(CMediaSample* sample);

  mutable std::mutex m_mutex;
  std::condition_variable m_freed;
  // GetBuffer calls waiting for a free sample; a returned sample wakes only when there are any.
  LONG m_waiters = 0;
  CMediaSample* m_pFree = nullptr;
  LONG m_lFree = 0;
  LONG m_lAllocated = 0;  // samples that exist
  LONG m_lCount = 0;
  LONG m_lSize = 0;
  LONG m_lAlignment = 0;
  LONG m_lPrefix = 0;
  bool m_bChanged = false;
  bool m_bCommitted = false;
  bool m_bDecommitInProgress = false;
};

// Samples over one block of heap memory, each buffer aligned and preceded by its prefix.
class CMemAllocator : public CBaseAllocator
{
public:
  CMemAllocator(LPCTSTR name, LPUNKNOWN outer, HRESULT* phr);
  ~CMemAllocator() override;

  STDMETHOD(SetProperties)(ALLOCATOR_PROPERTIES* pRequest, ALLOCATOR_PROPERTIES* pActual) override;

  // Creates an allocator with one reference (its IMemAllocator), for pins and hosts.
  static HRESULT CreateInstance(IMemAllocator** ppAllocator);

protected:
  HRESULT Alloc() override;
  void Free() override;
  // Makes one sample over `buffer`; derived allocators hand out samples of their own class.
  virtual CMediaSample* NewSample(BYTE* buffer, LONG length);

  BYTE* m_pBuffer = nullptr;
};
