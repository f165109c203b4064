// Task memory: blocks that one component allocates and another frees.
#pragma once

#include "com/Unknown.h"

void* CoTaskMemAlloc(SIZE_T size);
void* CoTaskMemRealloc(void* block, SIZE_T size);
void CoTaskMemFree(void* block);

struct IMalloc : public IUnknown
{
  STDMETHOD_(void*, Alloc)(SIZE_T cb) = 0;
  STDMETHOD_(void*, Realloc)(void* pv, SIZE_T cb) = 0;
  STDMETHOD_(void, Free)(void* pv) = 0;
  // The size of a block from this allocator; (SIZE_T)-1 for null.
  STDMETHOD_(SIZE_T, GetSize)(void* pv) = 0;
  STDMETHOD_(int, DidAlloc)(void* pv) = 0;
  STDMETHOD_(void, HeapMinimize)() = 0;
};
typedef IMalloc* LPMALLOC;

#define MEMCTX_TASK 1

// The process-wide task allocator (one reference added). `context` must be MEMCTX_TASK.
HRESULT CoGetMalloc(DWORD context, IMalloc** ppMalloc);
