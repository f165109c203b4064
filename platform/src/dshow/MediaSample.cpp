/*
 * Holds one media buffer together with its times, flags, data length and optional format change.
 * The bits in m_dwFlags say which of the stored values are valid, so getters test a bit before
 * they hand a value out. A sample is recycled rather than destroyed: when its count reaches zero
 * it wipes its state and goes back to its allocator, which hands it out again later. The sample
 * owns its media type copy but not the memory its pointer refers to.
 */
#include "dshow/MediaSample.h"

#include "dshow/MediaType.h"
#include "dshow/MemAllocator.h"

CMediaSample::CMediaSample(LPCTSTR name, CBaseAllocator* allocator, HRESULT* phr, BYTE* buffer, LONG length)
    : m_pName(name), m_pBuffer(buffer), m_cbBuffer(length), m_pAllocator(allocator)
{
  if (phr && length < 0)
    *phr = VFW_E_BUFFER_OVERFLOW;
}

// Only the media type is freed; the buffer belongs to whoever supplied it.
CMediaSample::~CMediaSample() { DeleteMediaType(m_pMediaType); }

STDMETHODIMP CMediaSample::QueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IMediaSample) {
    *ppv = static_cast<IMediaSample*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CMediaSample::AddRef() { return static_cast<ULONG>(++m_cRef); }

// The last release returns the sample to the allocator's free list instead of deleting it.
STDMETHODIMP_(ULONG) CMediaSample::Release()
{
  const LONG left = --m_cRef;
  if (left == 0) {
    // State is wiped before ReleaseBuffer, because from then on another thread may already have
    // taken the sample.
    if (m_pMediaType) {
      DeleteMediaType(m_pMediaType);
      m_pMediaType = nullptr;
    }
    m_dwFlags = 0;
    m_lActual = 0;
    if (m_pAllocator)
      m_pAllocator->ReleaseBuffer(this);
  }
  // Uses the local count, since ReleaseBuffer can delete this sample when a pending decommit
  // completes.
  return static_cast<ULONG>(left > 0 ? left : 0);
}

STDMETHODIMP CMediaSample::GetPointer(BYTE** ppBuffer)
{
  if (!ppBuffer)
    return E_POINTER;
  *ppBuffer = m_pBuffer;
  return S_OK;
}

STDMETHODIMP_(LONG) CMediaSample::GetSize() { return m_cbBuffer; }

STDMETHODIMP CMediaSample::GetTime(REFERENCE_TIME* pTimeStart, REFERENCE_TIME* pTimeEnd)
{
  // The missing time is reported before the pointers are checked, so that error wins when both
  // apply.
  if (!(m_dwFlags & Sample_TimeValid))
    return VFW_E_SAMPLE_TIME_NOT_SET;
  if (!pTimeStart || !pTimeEnd)
    return E_POINTER;
  *pTimeStart = m_Start;
  if (m_dwFlags & Sample_StopValid) {
    *pTimeEnd = m_End;
    return S_OK;
  }
  *pTimeEnd = m_Start + 1;
  // Without a stop time the end is one unit after the start: a start of 500 gives an end of 501,
  // and the success code tells the caller it is made up.
  return VFW_S_NO_STOP_TIME;
}

// Two null pointers clear both times, a start alone clears the stop, and a stop without a start is
// refused with nothing changed.
STDMETHODIMP CMediaSample::SetTime(REFERENCE_TIME* pTimeStart, REFERENCE_TIME* pTimeEnd)
{
  if (!pTimeStart) {
    if (pTimeEnd)
      return E_POINTER;
    m_dwFlags &= ~(Sample_TimeValid | Sample_StopValid);
    return S_OK;
  }
  m_Start = *pTimeStart;
  m_dwFlags |= Sample_TimeValid;
  if (pTimeEnd) {
    m_End = *pTimeEnd;
    m_dwFlags |= Sample_StopValid;
  } else {
    m_dwFlags &= ~Sample_StopValid;
  }
  return S_OK;
}

STDMETHODIMP CMediaSample::IsSyncPoint() { return (m_dwFlags & Sample_SyncPoint) ? S_OK : S_FALSE; }

STDMETHODIMP CMediaSample::SetSyncPoint(BOOL bIsSyncPoint)
{
  if (bIsSyncPoint)
    m_dwFlags |= Sample_SyncPoint;
  else
    m_dwFlags &= ~Sample_SyncPoint;
  return S_OK;
}

STDMETHODIMP CMediaSample::IsPreroll() { return (m_dwFlags & Sample_Preroll) ? S_OK : S_FALSE; }

STDMETHODIMP CMediaSample::SetPreroll(BOOL bIsPreroll)
{
  if (bIsPreroll)
    m_dwFlags |= Sample_Preroll;
  else
    m_dwFlags &= ~Sample_Preroll;
  return S_OK;
}

STDMETHODIMP_(LONG) CMediaSample::GetActualDataLength() { return m_lActual; }

STDMETHODIMP CMediaSample::SetActualDataLength(LONG length)
{
  // Valid lengths run from 0 to the buffer size inclusive; a refused length leaves the old one in
  // place.
  if (length < 0 || length > m_cbBuffer)
    return VFW_E_BUFFER_OVERFLOW;
  m_lActual = length;
  return S_OK;
}

// The caller receives its own copy and frees it with DeleteMediaType. S_FALSE with a null pointer
// means the format has not changed.
STDMETHODIMP CMediaSample::GetMediaType(AM_MEDIA_TYPE** ppMediaType)
{
  if (!ppMediaType)
    return E_POINTER;
  if (!(m_dwFlags & Sample_TypeChanged) || !m_pMediaType) {
    *ppMediaType = nullptr;
    return S_FALSE;
  }
  *ppMediaType = CreateMediaType(m_pMediaType);
  return *ppMediaType ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CMediaSample::SetMediaType(AM_MEDIA_TYPE* pMediaType)
{
  DeleteMediaType(m_pMediaType);
  m_pMediaType = nullptr;
  if (!pMediaType) {
    m_dwFlags &= ~Sample_TypeChanged;
    return S_OK;
  }
  m_pMediaType = CreateMediaType(pMediaType);
  if (!m_pMediaType) {
    // The old type is already gone here, so the flag must go too.
    m_dwFlags &= ~Sample_TypeChanged;
    return E_OUTOFMEMORY;
  }
  m_dwFlags |= Sample_TypeChanged;
  return S_OK;
}

STDMETHODIMP CMediaSample::IsDiscontinuity() { return (m_dwFlags & Sample_Discontinuity) ? S_OK : S_FALSE; }

STDMETHODIMP CMediaSample::SetDiscontinuity(BOOL bDiscontinuity)
{
  if (bDiscontinuity)
    m_dwFlags |= Sample_Discontinuity;
  else
    m_dwFlags &= ~Sample_Discontinuity;
  return S_OK;
}

STDMETHODIMP CMediaSample::GetMediaTime(LONGLONG* pTimeStart, LONGLONG* pTimeEnd)
{
  if (!pTimeStart || !pTimeEnd)
    return E_POINTER;
  if (!(m_dwFlags & Sample_MediaTimeValid))
    return VFW_E_MEDIA_TIME_NOT_SET;
  *pTimeStart = m_MediaStart;
  *pTimeEnd = m_MediaEnd;
  return S_OK;
}

STDMETHODIMP CMediaSample::SetMediaTime(LONGLONG* pTimeStart, LONGLONG* pTimeEnd)
{
  // A null start clears the media times whatever the end pointer is.
  if (!pTimeStart) {
    m_dwFlags &= ~Sample_MediaTimeValid;
    return S_OK;
  }
  if (!pTimeEnd)
    return E_POINTER;
  m_MediaStart = *pTimeStart;
  m_MediaEnd = *pTimeEnd;
  m_dwFlags |= Sample_MediaTimeValid;
  return S_OK;
}

// Points the sample at other memory without freeing the previous buffer. The whole new buffer
// counts as valid data until SetActualDataLength says otherwise.
HRESULT CMediaSample::SetPointer(BYTE* buffer, LONG length)
{
  if (length < 0)
    return VFW_E_BUFFER_OVERFLOW;
  m_pBuffer = buffer;
  m_cbBuffer = length;
  m_lActual = length;
  return S_OK;
}
