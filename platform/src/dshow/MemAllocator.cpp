/*
 * Hands out a fixed pool of media samples and takes them back for reuse. The base class keeps the
 * free list, the counts and the commit state under one mutex, while the derived class supplies the
 * memory. Properties are set first, Commit builds the pool, and GetBuffer then pops samples or
 * waits for one. A sample's last Release calls ReleaseBuffer, which pushes it back and wakes
 * waiters. Decommit frees the pool at once or, if samples are out, leaves that to the last one
 * returned.
 */
#include "dshow/MemAllocator.h"

#include <cstdlib>
#include <new>

namespace {

// A power of two shares no bit with its predecessor: 16 & 15 is 0, but 12 & 11 is 8. Zero would
// pass the bit test, hence the check for v > 0.
bool IsPowerOfTwo(LONG v) { return v > 0 && (v & (v - 1)) == 0; }

// Largest block one allocator makes: keeps a wrong request from exhausting memory.
const long long kMaxAllocation = 1LL << 30;

}  // namespace

CBaseAllocator::CBaseAllocator(LPCTSTR name, LPUNKNOWN outer, HRESULT* phr) : CUnknown(name, outer, phr) {}

CBaseAllocator::~CBaseAllocator() = default;

STDMETHODIMP CBaseAllocator::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IMemAllocator)
    return GetInterface(static_cast<IMemAllocator*>(this), ppv);
  return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBaseAllocator::SetProperties(ALLOCATOR_PROPERTIES* pRequest, ALLOCATOR_PROPERTIES* pActual)
{
  if (!pRequest || !pActual)
    return E_POINTER;
  std::lock_guard<std::mutex> guard(m_mutex);
  if (m_bCommitted)
    return VFW_E_ALREADY_COMMITTED;
  // After a decommit some samples may still be in use with the old layout, so new properties wait
  // until they are back.
  if (m_lFree != m_lAllocated)
    return VFW_E_BUFFERS_OUTSTANDING;
  if (!IsPowerOfTwo(pRequest->cbAlign))
    return VFW_E_BADALIGN;
  if (pRequest->cBuffers < 0 || pRequest->cbBuffer < 0 || pRequest->cbPrefix < 0)
    return E_INVALIDARG;
  m_lCount = pRequest->cBuffers;
  m_lSize = pRequest->cbBuffer;
  m_lAlignment = pRequest->cbAlign;
  m_lPrefix = pRequest->cbPrefix;
  // Makes the next Alloc build a new pool instead of keeping the present one.
  m_bChanged = true;
  *pActual = *pRequest;
  return S_OK;
}

STDMETHODIMP CBaseAllocator::GetProperties(ALLOCATOR_PROPERTIES* pProps)
{
  if (!pProps)
    return E_POINTER;
  std::lock_guard<std::mutex> guard(m_mutex);
  pProps->cBuffers = m_lCount;
  pProps->cbBuffer = m_lSize;
  pProps->cbAlign = m_lAlignment;
  pProps->cbPrefix = m_lPrefix;
  return S_OK;
}

STDMETHODIMP CBaseAllocator::Commit()
{
  std::lock_guard<std::mutex> guard(m_mutex);
  if (m_bCommitted)
    return S_OK;
  if (m_bDecommitInProgress && !m_bChanged) {
    // The samples still out come back to a committed allocator.
    m_bDecommitInProgress = false;
    m_bCommitted = true;
    return S_OK;
  }
  // A new pool cannot be built while samples of the old one are still out.
  if (m_lFree != m_lAllocated)
    return VFW_E_BUFFERS_OUTSTANDING;
  m_bDecommitInProgress = false;
  const HRESULT hr = Alloc();
  if (FAILED(hr))
    return hr;
  m_bCommitted = true;
  return S_OK;
}

STDMETHODIMP CBaseAllocator::Decommit()
{
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_bCommitted)
      return S_OK;
    m_bCommitted = false;
    // Free is possible only with the whole pool at home; otherwise ReleaseBuffer finishes the job.
    if (m_lFree == m_lAllocated)
      Free();
    else
      m_bDecommitInProgress = true;
  }
  // Threads blocked in GetBuffer must wake to find the allocator decommitted and return
  // VFW_E_NOT_COMMITTED.
  m_freed.notify_all();
  return S_OK;
}

STDMETHODIMP CBaseAllocator::GetBuffer(IMediaSample** ppBuffer, REFERENCE_TIME* pStartTime, REFERENCE_TIME* pEndTime,
                                       DWORD dwFlags)
{
  if (!ppBuffer)
    return E_POINTER;
  *ppBuffer = nullptr;
  CMediaSample* sample = nullptr;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Both conditions are tested again after each wake, because another thread may have taken the
    // sample or decommitted meanwhile.
    for (;;) {
      if (!m_bCommitted)
        return VFW_E_NOT_COMMITTED;
      if (m_pFree)
        break;
      if (dwFlags & AM_GBF_NOWAIT)
        return VFW_E_TIMEOUT;
      // Counted under the mutex, which wait gives up while sleeping, so ReleaseBuffer can skip the
      // notification when nobody waits.
      ++m_waiters;
      m_freed.wait(lock);
      --m_waiters;
    }
    sample = m_pFree;
    m_pFree = sample->m_pNext;
    sample->m_pNext = nullptr;
    --m_lFree;
  }
  // A sample that is out keeps its allocator alive. Nobody else sees the sample until it is
  // handed on: its count needs no fence.
  NonDelegatingAddRef();
  sample->m_cRef.store(1, std::memory_order_relaxed);
  // A recycled sample starts with no flags, so no time or discontinuity carries over from its last
  // use.
  sample->m_dwFlags = 0;
  sample->m_lActual = 0;
  if (pStartTime)
    sample->SetTime(pStartTime, pEndTime);
  *ppBuffer = sample;
  return S_OK;
}

// Called by CMediaSample::Release when its count reaches zero. The argument must be a CMediaSample
// from this allocator, since it is cast without a check.
STDMETHODIMP CBaseAllocator::ReleaseBuffer(IMediaSample* pBuffer)
{
  if (!pBuffer)
    return E_POINTER;
  CMediaSample* sample = static_cast<CMediaSample*>(pBuffer);
  bool wake = false;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    PushFree(sample);
    // This was the last sample of a decommitted pool, so the memory can go now. That deletes the
    // sample just returned as well.
    if (m_bDecommitInProgress && m_lFree == m_lAllocated) {
      m_bDecommitInProgress = false;
      Free();
    }
    wake = m_waiters > 0;
  }
  if (wake)
    m_freed.notify_all();
  // Drops the reference GetBuffer took for this sample. It comes last, with the mutex released,
  // because it may destroy the allocator.
  NonDelegatingRelease();
  return S_OK;
}

void CBaseAllocator::PushFree(CMediaSample* sample)
{
  sample->m_pNext = m_pFree;
  m_pFree = sample;
  ++m_lFree;
}

BOOL CBaseAllocator::IsCommitted() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_bCommitted;
}

LONG CBaseAllocator::OutstandingSamples() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_lAllocated - m_lFree;
}

CMemAllocator::CMemAllocator(LPCTSTR name, LPUNKNOWN outer, HRESULT* phr) : CBaseAllocator(name, outer, phr) {}

CMemAllocator::~CMemAllocator()
{
  // Done here because the base destructor could no longer reach this class's Free. Outstanding
  // samples hold references, so all of them are back by now.
  std::lock_guard<std::mutex> guard(m_mutex);
  Free();
}

HRESULT CMemAllocator::CreateInstance(IMemAllocator** ppAllocator)
{
  if (!ppAllocator)
    return E_POINTER;
  *ppAllocator = nullptr;
  CMemAllocator* allocator = new (std::nothrow) CMemAllocator(NAME("memory allocator"), nullptr, nullptr);
  if (!allocator)
    return E_OUTOFMEMORY;
  // The temporary reference keeps the object alive during the query. Releasing it leaves the
  // caller's reference, or destroys the object if the query failed.
  allocator->NonDelegatingAddRef();
  const HRESULT hr = allocator->NonDelegatingQueryInterface(IID_IMemAllocator, reinterpret_cast<void**>(ppAllocator));
  allocator->NonDelegatingRelease();
  return hr;
}

STDMETHODIMP CMemAllocator::SetProperties(ALLOCATOR_PROPERTIES* pRequest, ALLOCATOR_PROPERTIES* pActual)
{
  if (!pRequest || !pActual)
    return E_POINTER;
  ALLOCATOR_PROPERTIES request = *pRequest;
  // Invalid values skip the rounding and are rejected by the base class, which has the matching
  // error codes.
  if (IsPowerOfTwo(request.cbAlign) && request.cbBuffer >= 0 && request.cbPrefix >= 0) {
    // Each buffer with its prefix fills whole alignment units.
    const long long unit = request.cbAlign;
    const long long total = request.cbBuffer + static_cast<long long>(request.cbPrefix);
    // With alignment 16, prefix 4 and a buffer of 1000, the total of 1004 rounds up to 1008 and
    // the buffer becomes 1004. The caller sees the enlarged size in pActual.
    const long long rounded = (total + unit - 1) / unit * unit;
    if (rounded - request.cbPrefix > 0x7FFFFFFFLL)
      return E_INVALIDARG;
    request.cbBuffer = static_cast<LONG>(rounded - request.cbPrefix);
  }
  return CBaseAllocator::SetProperties(&request, pActual);
}

// Runs under the mutex taken by Commit, with no samples out.
HRESULT CMemAllocator::Alloc()
{
  if (m_lCount <= 0 || m_lSize <= 0 || m_lAlignment <= 0)
    return VFW_E_SIZENOTSET;
  if (m_pBuffer && !m_bChanged)
    return S_OK;
  Free();
  const long long stride = static_cast<long long>(m_lSize) + m_lPrefix;
  // One spare alignment unit leaves room to shift the first buffer. Four buffers with stride 1008
  // and alignment 16 need 4048 bytes, computed in 64 bits to avoid overflow.
  const long long total = stride * m_lCount + m_lAlignment;
  if (stride > kMaxAllocation || total > kMaxAllocation)
    return E_OUTOFMEMORY;
  m_pBuffer = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(total)));
  if (!m_pBuffer)
    return E_OUTOFMEMORY;
  // First buffer (after its prefix) on the alignment; stride is a multiple of it.
  const std::uintptr_t raw = reinterpret_cast<std::uintptr_t>(m_pBuffer) + static_cast<std::uintptr_t>(m_lPrefix);
  const std::uintptr_t align = static_cast<std::uintptr_t>(m_lAlignment);
  // For a block at address 4104 with prefix 4 and alignment 16, raw is 4108 and rounds up to 4112.
  // The shift of 4 plus the prefix puts the first buffer at 4112.
  BYTE* first = m_pBuffer + ((raw + align - 1) / align * align - raw) + m_lPrefix;
  for (LONG i = 0; i < m_lCount; ++i) {
    CMediaSample* sample = NewSample(first + i * stride, m_lSize);
    if (!sample) {
      // Deletes the samples made so far along with the block, so a failure leaves no half-built
      // pool.
      Free();
      return E_OUTOFMEMORY;
    }
    PushFree(sample);
    ++m_lAllocated;
  }
  m_bChanged = false;
  return S_OK;
}

CMediaSample* CMemAllocator::NewSample(BYTE* buffer, LONG length)
{
  return new (std::nothrow) CMediaSample(NAME("memory sample"), this, nullptr, buffer, length);
}

// Deletes only samples on the free list and then the block they all point into. The caller holds
// the mutex and makes sure none are out.
void CMemAllocator::Free()
{
  while (m_pFree) {
    CMediaSample* next = m_pFree->m_pNext;
    delete m_pFree;
    m_pFree = next;
  }
  m_lFree = 0;
  m_lAllocated = 0;
  std::free(m_pBuffer);
  m_pBuffer = nullptr;
}
