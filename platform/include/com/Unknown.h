// The root component interface (reference counting and interface lookup) and class factories.
#pragma once

#include "com/Guid.h"
#include "com/HResult.h"
#include "com/InterfaceIds.h"

#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
// Leaves out virtual, which C++ rejects on a member definition outside its class.
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE
#define PURE = 0

// Has no virtual destructor, so a holder must finish with Release; delete through an interface
// pointer would be undefined behaviour.
struct IUnknown
{
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) = 0;
  STDMETHOD_(ULONG, AddRef)() = 0;
  STDMETHOD_(ULONG, Release)() = 0;
};
typedef IUnknown* LPUNKNOWN;

struct IClassFactory : public IUnknown
{
  STDMETHOD(CreateInstance)(IUnknown* pUnkOuter, REFIID riid, void** ppv) = 0;
  // Calls with TRUE need matching calls with FALSE, or the server stays loaded.
  STDMETHOD(LockServer)(BOOL fLock) = 0;
};
typedef IClassFactory* LPCLASSFACTORY;
