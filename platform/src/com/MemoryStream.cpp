/*
 * Implements a COM stream over a byte buffer held in memory. Read, Write, CopyTo and Seek share
 * m_position, which may lie beyond the end of m_data; reading there yields nothing and writing
 * there fills the gap. m_limit caps how far Write, Seek and SetSize can go. The object is
 * reference-counted and deletes itself on the last Release.
 */
#include "com/MemoryStream.h"

#include "com/TaskMemory.h"

#include <cstring>
#include <new>

CMemoryStream* CMemoryStream::Create(const void* data, std::size_t size)
{
  CMemoryStream* stream = new (std::nothrow) CMemoryStream();
  if (!stream)
    return nullptr;
  if (data && size)
    stream->m_data.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
  return stream;
}

STDMETHODIMP CMemoryStream::QueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  // The three interfaces share one pointer, so a caller that compares IUnknown pointers sees one
  // object.
  if (riid == IID_IUnknown || riid == IID_ISequentialStream || riid == IID_IStream) {
    *ppv = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CMemoryStream::AddRef() { return ++m_refs; }

STDMETHODIMP_(ULONG) CMemoryStream::Release()
{
  // Kept in a local because the member is gone after the delete.
  const ULONG left = --m_refs;
  if (left == 0)
    delete this;
  return left;
}

STDMETHODIMP CMemoryStream::Read(void* pv, ULONG cb, ULONG* pcbRead)
{
  if (pcbRead)
    *pcbRead = 0;
  if (!pv && cb)
    return STG_E_INVALIDPOINTER;
  const std::size_t available = m_position < m_data.size() ? m_data.size() - m_position : 0;
  // With 10 bytes, position 8 and cb 5, available is 2: two bytes are copied and S_FALSE reports
  // the short read.
  const std::size_t n = cb < available ? cb : available;
  if (n)
    std::memcpy(pv, m_data.data() + m_position, n);
  m_position += n;
  if (pcbRead)
    *pcbRead = static_cast<ULONG>(n);
  return n == cb ? S_OK : S_FALSE;
}

STDMETHODIMP CMemoryStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten)
{
  if (pcbWritten)
    *pcbWritten = 0;
  if (!pv && cb)
    return STG_E_INVALIDPOINTER;
  // Testing cb first keeps m_limit - cb from wrapping below zero, and the sum m_position + cb is
  // formed only once it is known to fit.
  if (cb > m_limit || m_position > m_limit - cb)
    return STG_E_MEDIUMFULL;
  const std::size_t end = m_position + cb;
  // The resize zero-fills any gap: 4 bytes of data, position 6 and a 3-byte write give 9 bytes,
  // with bytes 4 and 5 zero.
  if (end > m_data.size())
    m_data.resize(end);
  if (cb)
    std::memcpy(m_data.data() + m_position, pv, cb);
  m_position = end;
  if (pcbWritten)
    *pcbWritten = cb;
  return S_OK;
}

STDMETHODIMP CMemoryStream::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition)
{
  long long base = 0;
  switch (dwOrigin) {
  case STREAM_SEEK_SET: base = 0; break;
  case STREAM_SEEK_CUR: base = static_cast<long long>(m_position); break;
  case STREAM_SEEK_END: base = static_cast<long long>(m_data.size()); break;
  default: return STG_E_INVALIDFUNCTION;
  }
  const long long move = dlibMove.QuadPart;
  // The upper bound is compared by subtraction so base + move cannot overflow. A move of 0 passes
  // whatever the limit, so the current position can be queried at any time.
  if ((move < 0 && base + move < 0) || (move > 0 && move > static_cast<long long>(m_limit) - base))
    return STG_E_INVALIDFUNCTION;
  m_position = static_cast<std::size_t>(base + move);
  if (plibNewPosition)
    plibNewPosition->QuadPart = m_position;
  return S_OK;
}

STDMETHODIMP CMemoryStream::SetSize(ULARGE_INTEGER libNewSize)
{
  if (libNewSize.QuadPart > m_limit)
    return STG_E_MEDIUMFULL;
  // The position is left alone, so shrinking can strand it past the end.
  m_data.resize(static_cast<std::size_t>(libNewSize.QuadPart));
  return S_OK;
}

STDMETHODIMP CMemoryStream::CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                                   ULARGE_INTEGER* pcbWritten)
{
  if (!pstm)
    return STG_E_INVALIDPOINTER;
  const std::size_t available = m_position < m_data.size() ? m_data.size() - m_position : 0;
  std::size_t n = cb.QuadPart < available ? static_cast<std::size_t>(cb.QuadPart) : available;
  // Write takes a 32-bit count, so one call copies at most 4294967295 bytes.
  if (n > 0xFFFFFFFFu)
    n = 0xFFFFFFFFu;
  ULONG written = 0;
  const HRESULT hr = pstm->Write(m_data.data() + m_position, static_cast<ULONG>(n), &written);
  m_position += n;
  if (pcbRead)
    pcbRead->QuadPart = n;
  if (pcbWritten)
    pcbWritten->QuadPart = written;
  return hr;
}

STDMETHODIMP CMemoryStream::Commit(DWORD /*grfCommitFlags*/) { return S_OK; }

STDMETHODIMP CMemoryStream::Revert() { return S_OK; }

STDMETHODIMP CMemoryStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

STDMETHODIMP CMemoryStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

STDMETHODIMP CMemoryStream::Stat(STATSTG* pstatstg, DWORD /*grfStatFlag*/)
{
  if (!pstatstg)
    return STG_E_INVALIDPOINTER;
  std::memset(pstatstg, 0, sizeof *pstatstg);
  pstatstg->type = STGTY_STREAM;
  pstatstg->cbSize.QuadPart = m_data.size();
  return S_OK;
}

STDMETHODIMP CMemoryStream::Clone(IStream** ppstm)
{
  if (!ppstm)
    return STG_E_INVALIDPOINTER;
  // The clone gets its own bytes; later writes to one stream do not show in the other.
  CMemoryStream* copy = Create(m_data.data(), m_data.size());
  if (!copy) {
    *ppstm = nullptr;
    return STG_E_INSUFFICIENTMEMORY;
  }
  copy->m_position = m_position;
  copy->m_limit = m_limit;
  *ppstm = copy;
  return S_OK;
}
