/*
 * Creates COM objects from a module's template table. GetClassObjectFromTemplates finds the entry
 * for a class and wraps it in a CClassFactory, whose CreateInstance calls the template's creation
 * function and queries the result for the wanted interface. Server locks and live objects together
 * decide whether the module may be unloaded.
 */
#include "dshow/ClassFactory.h"

#include <new>

// Shared by all factories, so a lock taken through one of them holds the whole module.
std::atomic<LONG> CClassFactory::s_cLocked{0};

CClassFactory::CClassFactory(const CFactoryTemplate* factoryTemplate)
    : CBaseObject(NAME("class factory")), m_pTemplate(factoryTemplate)
{
}

STDMETHODIMP CClassFactory::QueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IClassFactory) {
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CClassFactory::AddRef() { return static_cast<ULONG>(++m_cRef); }

STDMETHODIMP_(ULONG) CClassFactory::Release()
{
  // The count is kept in a local because the object may be gone by the return statement.
  const LONG left = --m_cRef;
  if (left == 0)
    delete this;
  return static_cast<ULONG>(left > 0 ? left : 0);
}

STDMETHODIMP CClassFactory::CreateInstance(LPUNKNOWN pUnkOuter, REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  *ppv = nullptr;
  // An aggregated object hands the outer object its non-delegating IUnknown, nothing else.
  if (pUnkOuter && riid != IID_IUnknown)
    return E_NOINTERFACE;
  HRESULT hr = S_OK;
  CUnknown* object = m_pTemplate->CreateInstance(pUnkOuter, &hr);
  if (!object)
    return FAILED(hr) ? hr : E_OUTOFMEMORY;
  // A constructor can report failure through hr although the object exists. No reference has been
  // taken yet, so it is deleted directly.
  if (FAILED(hr)) {
    delete object;
    return hr;
  }
  // This temporary reference spans the query. The non-delegating calls act on the object itself;
  // with an outer object, the ordinary ones would go to that one.
  object->NonDelegatingAddRef();
  hr = object->NonDelegatingQueryInterface(riid, ppv);
  // Deletes the object when the interface was refused.
  object->NonDelegatingRelease();
  return hr;
}

STDMETHODIMP CClassFactory::LockServer(BOOL fLock)
{
  if (fLock)
    ++s_cLocked;
  else
    --s_cLocked;
  return S_OK;
}

HRESULT GetClassObjectFromTemplates(const CFactoryTemplate* templates, int count, REFCLSID rclsid, REFIID riid,
                                    void** ppv)
{
  if (!ppv)
    return E_POINTER;
  *ppv = nullptr;
  // Checked before the search, so an unsupported interface gives E_NOINTERFACE even for an unknown
  // class.
  if (riid != IID_IUnknown && riid != IID_IClassFactory)
    return E_NOINTERFACE;
  for (int i = 0; i < count; ++i) {
    if (!templates[i].IsClassID(rclsid))
      continue;
    CClassFactory* factory = new (std::nothrow) CClassFactory(&templates[i]);
    if (!factory)
      return E_OUTOFMEMORY;
    // This reference belongs to the caller.
    factory->AddRef();
    *ppv = static_cast<IClassFactory*>(factory);
    return S_OK;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CanUnloadModuleNow() { return CClassFactory::IsLocked() || CBaseObject::ObjectsActive() > 0 ? S_FALSE : S_OK; }
