// A media sample: a buffer of an allocator with its times and flags. Releasing the last
// reference hands it back to its allocator.
#pragma once

#include "dshow/Interfaces.h"
#include "dshow/Unknown.h"

#include <atomic>

class CBaseAllocator;

class CMediaSample : public IMediaSample
{
public:
  // `buffer` and `length` may be set later with SetPointer.
  CMediaSample(LPCTSTR name, CBaseAllocator* allocator, HRESULT* phr, BYTE* buffer = nullptr, LONG length = 0);
  virtual ~CMediaSample();

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  // At 0 the flags, times and media type are cleared and the sample goes back to its allocator.
  STDMETHOD_(ULONG, Release)() override;

  STDMETHOD(GetPointer)(BYTE** ppBuffer) override;
  STDMETHOD_(LONG, GetSize)() override;
  STDMETHOD(GetTime)(REFERENCE_TIME* pTimeStart, REFERENCE_TIME* pTimeEnd) override;
  STDMETHOD(SetTime)(REFERENCE_TIME* pTimeStart, REFERENCE_TIME* pTimeEnd) override;
  STDMETHOD(IsSyncPoint)() override;
  STDMETHOD(SetSyncPoint)(BOOL bIsSyncPoint) override;
  STDMETHOD(IsPreroll)() override;
  STDMETHOD(SetPreroll)(BOOL bIsPreroll) override;
  STDMETHOD_(LONG, GetActualDataLength)() override;
  // VFW_E_BUFFER_OVERFLOW when the length is negative or larger than the buffer.
  STDMETHOD(SetActualDataLength)(LONG length) override;
  STDMETHOD(GetMediaType)(AM_MEDIA_TYPE** ppMediaType) override;
  STDMETHOD(SetMediaType)(AM_MEDIA_TYPE* pMediaType) override;
  STDMETHOD(IsDiscontinuity)() override;
  STDMETHOD(SetDiscontinuity)(BOOL bDiscontinuity) override;
  STDMETHOD(GetMediaTime)(LONGLONG* pTimeStart, LONGLONG* pTimeEnd) override;
  STDMETHOD(SetMediaTime)(LONGLONG* pTimeStart, LONGLONG* pTimeEnd) override;

  HRESULT SetPointer(BYTE* buffer, LONG length);

protected:
  enum : DWORD
  {
    Sample_SyncPoint = 0x01,
    Sample_Preroll = 0x02,
    Sample_Discontinuity = 0x04,
    Sample_TypeChanged = 0x08,
    Sample_TimeValid = 0x10,
    Sample_MediaTimeValid = 0x20,
    Sample_StopValid = 0x100,
  };

  friend class CBaseAllocator;
  friend class CMemAllocator;

  LPCTSTR m_pName;
  DWORD m_dwFlags = 0;
  BYTE* m_pBuffer;
  LONG m_lActual = 0;
  LONG m_cbBuffer;
  CBaseAllocator* m_pAllocator;
  CMediaSample* m_pNext = nullptr;  // free-list link of the allocator
  REFERENCE_TIME m_Start = 0;
  REFERENCE_TIME m_End = 0;
  LONGLONG m_MediaStart = 0;
  LONGLONG m_MediaEnd = 0;
  AM_MEDIA_TYPE* m_pMediaType = nullptr;
  std::atomic<LONG> m_cRef{0};
};
