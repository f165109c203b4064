// A growable in-memory IStream, for hosts that keep state in memory and for tests.
#pragma once

#include "com/Stream.h"

#include <atomic>
#include <cstddef>
#include <vector>

class CMemoryStream : public IStream
{
public:
  // Creates a stream with one reference, holding a copy of `size` bytes at `data` (may be null
  // for an empty stream), positioned at 0. Null when memory runs out.
  static CMemoryStream* Create(const void* data = nullptr, std::size_t size = 0);

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;

  STDMETHOD(Read)(void* pv, ULONG cb, ULONG* pcbRead) override;
  STDMETHOD(Write)(const void* pv, ULONG cb, ULONG* pcbWritten) override;
  STDMETHOD(Seek)(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
  STDMETHOD(SetSize)(ULARGE_INTEGER libNewSize) override;
  STDMETHOD(CopyTo)(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override;
  STDMETHOD(Commit)(DWORD grfCommitFlags) override;
  STDMETHOD(Revert)() override;
  STDMETHOD(LockRegion)(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
  STDMETHOD(UnlockRegion)(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
  STDMETHOD(Stat)(STATSTG* pstatstg, DWORD grfStatFlag) override;
  STDMETHOD(Clone)(IStream** ppstm) override;

  const std::vector<BYTE>& Data() const { return m_data; }
  std::size_t Position() const { return m_position; }
  // Writes fail with STG_E_MEDIUMFULL once the stream would grow past `limit` bytes.
  void SetCapacityLimit(std::size_t limit) { m_limit = limit; }

private:
  CMemoryStream() = default;
  virtual ~CMemoryStream() = default;

  std::atomic<ULONG> m_refs{1};
  std::vector<BYTE> m_data;
  std::size_t m_position = 0;
  std::size_t m_limit = static_cast<std::size_t>(0x7FFFFFFF);
};
