/*
 * Supplies the identity and lifetime of COM objects. Each CUnknown points m_pUnknown at the outer
 * object when aggregated, otherwise at its own m_identity. The count in m_cRef deletes the object
 * on reaching zero, while s_objects tallies the live CBaseObject instances.
 */
#include "dshow/Unknown.h"

std::atomic<LONG> CBaseObject::s_objects{0};

CBaseObject::CBaseObject(LPCTSTR name) : m_pName(name) { s_objects.fetch_add(1, std::memory_order_acq_rel); }

CBaseObject::~CBaseObject() { s_objects.fetch_sub(1, std::memory_order_acq_rel); }

CUnknown::CUnknown(LPCTSTR name, LPUNKNOWN outer) : CBaseObject(name), m_pUnknown(outer ? outer : &m_identity) {}

CUnknown::CUnknown(LPCTSTR name, LPUNKNOWN outer, HRESULT* /*phr*/) : CUnknown(name, outer) {}

STDMETHODIMP CUnknown::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  // Answers with m_identity, not m_pUnknown, so an aggregating owner gets the inner object's
  // identity rather than its own pointer back.
  if (riid == IID_IUnknown)
    return GetInterface(&m_identity, ppv);
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CUnknown::NonDelegatingAddRef()
{
  return static_cast<ULONG>(m_cRef.fetch_add(1, std::memory_order_relaxed) + 1);
}

STDMETHODIMP_(ULONG) CUnknown::NonDelegatingRelease()
{
  const LONG left = m_cRef.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) {
    // Guards against a release from inside the destructor deleting the object twice.
    m_cRef.store(1, std::memory_order_relaxed);
    delete this;
    return 0;
  }
  return static_cast<ULONG>(left > 0 ? left : 0);
}

HRESULT GetInterface(LPUNKNOWN unknown, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  *ppv = unknown;
  unknown->AddRef();
  return S_OK;
}
