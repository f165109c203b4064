// Base objects of the filter classes: object counting for unloading, and the reference-counted
// non-delegating IUnknown that supports aggregation.
#pragma once

#include "com/Unknown.h"

#include <atomic>

typedef char TCHAR;
typedef const TCHAR* LPCTSTR;
typedef TCHAR* LPTSTR;
// Debug names of objects; kept as given, never copied.
#define NAME(text) (text)

// Every live object of the module counts itself, so that DllCanUnloadNow can answer.
class CBaseObject
{
public:
  explicit CBaseObject(LPCTSTR name);
  CBaseObject(const CBaseObject&) = delete;
  CBaseObject& operator=(const CBaseObject&) = delete;
  virtual ~CBaseObject();

  static LONG ObjectsActive() { return s_objects.load(std::memory_order_acquire); }

protected:
  LPCTSTR m_pName;

private:
  static std::atomic<LONG> s_objects;
};

struct INonDelegatingUnknown
{
  STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv) = 0;
  STDMETHOD_(ULONG, NonDelegatingAddRef)() = 0;
  STDMETHOD_(ULONG, NonDelegatingRelease)() = 0;
};
typedef INonDelegatingUnknown* PNDUNKNOWN;

// The object's own (non-delegating) identity. When aggregated, the interfaces it hands out
// delegate to the outer object; otherwise to the object's own identity, an IUnknown whose
// methods are the non-delegating ones. Hand out NonDelegatingUnknown() wherever the object's own
// IUnknown is meant; never cast an INonDelegatingUnknown pointer to IUnknown.
class CUnknown : public INonDelegatingUnknown, public CBaseObject
{
public:
  CUnknown(LPCTSTR name, LPUNKNOWN outer);
  CUnknown(LPCTSTR name, LPUNKNOWN outer, HRESULT* phr);

  // Answers IID_IUnknown with the non-delegating interface; E_NOINTERFACE otherwise.
  STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, NonDelegatingAddRef)() override;
  // Deletes the object when the count reaches 0.
  STDMETHOD_(ULONG, NonDelegatingRelease)() override;

  LPUNKNOWN GetOwner() const { return m_pUnknown; }
  LPUNKNOWN NonDelegatingUnknown() { return &m_identity; }

protected:
  std::atomic<LONG> m_cRef{0};

private:
  class CIdentity : public IUnknown
  {
  public:
    explicit CIdentity(CUnknown* object) : m_object(object) {}
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
      return m_object->NonDelegatingQueryInterface(riid, ppv);
    }
    STDMETHOD_(ULONG, AddRef)() override { return m_object->NonDelegatingAddRef(); }
    STDMETHOD_(ULONG, Release)() override { return m_object->NonDelegatingRelease(); }

  private:
    CUnknown* m_object;
  };

  CIdentity m_identity{this};
  LPUNKNOWN m_pUnknown;
};

// Hands out `unknown` as the answer of a QueryInterface: one reference added.
HRESULT GetInterface(LPUNKNOWN unknown, void** ppv);

// The IUnknown methods of a class derived from CUnknown: all delegate to the owner.
#define DECLARE_IUNKNOWN                                                                                               \
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override { return GetOwner()->QueryInterface(riid, ppv); }      \
  STDMETHODIMP_(ULONG) AddRef() override { return GetOwner()->AddRef(); }                                              \
  STDMETHODIMP_(ULONG) Release() override { return GetOwner()->Release(); }
