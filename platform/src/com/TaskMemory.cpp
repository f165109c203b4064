/*
 * Serves COM task memory from the C heap through free functions and one process-wide IMalloc
 * object that forwards to them, so a block from either route may be resized or freed by the other.
 */
#include "com/TaskMemory.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

void* CoTaskMemAlloc(SIZE_T size)
{
  // A zero-byte request still gives a distinct block, as callers free every non-null answer.
  return std::malloc(size ? size : 1);
}

// Size 0 becomes 1 because realloc with zero may free the block; on failure the answer is null and
// the old block still belongs to the caller.
void* CoTaskMemRealloc(void* block, SIZE_T size) { return std::realloc(block, size ? size : 1); }

void CoTaskMemFree(void* block) { std::free(block); }

namespace {

class CTaskAllocator : public IMalloc
{
public:
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
  {
    if (!ppv)
      return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IMalloc) {
      *ppv = static_cast<IMalloc*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The allocator lives for the whole process.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD_(void*, Alloc)(SIZE_T cb) override { return CoTaskMemAlloc(cb); }
  STDMETHOD_(void*, Realloc)(void* pv, SIZE_T cb) override { return CoTaskMemRealloc(pv, cb); }
  STDMETHOD_(void, Free)(void* pv) override { CoTaskMemFree(pv); }
  // The usable size may exceed the size asked for; null gives the all-ones value.
  STDMETHOD_(SIZE_T, GetSize)(void* pv) override { return pv ? malloc_usable_size(pv) : static_cast<SIZE_T>(-1); }
  STDMETHOD_(int, DidAlloc)(void* pv) override { return pv ? -1 : 0; }
  STDMETHOD_(void, HeapMinimize)() override {}
};

CTaskAllocator g_taskAllocator;

}  // namespace

HRESULT CoGetMalloc(DWORD context, IMalloc** ppMalloc)
{
  if (!ppMalloc)
    return E_POINTER;
  if (context != MEMCTX_TASK) {
    *ppMalloc = nullptr;
    return E_INVALIDARG;
  }
  *ppMalloc = &g_taskAllocator;
  return S_OK;
}
