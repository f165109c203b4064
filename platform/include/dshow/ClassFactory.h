// The module's class-factory machinery: a table of templates (one per creatable class) that the
// module defines as g_Templates / g_cTemplates, the class factory that serves one template, and
// the module entry helpers that answer from the table.
#pragma once

#include "com/Unknown.h"
#include "dshow/Setup.h"
#include "dshow/Unknown.h"

// Creates the object aggregated by `outer` (may be null). On failure sets *phr to an error and
// either returns null or returns an object that the factory then deletes.
typedef CUnknown* (*LPFNNewCOMObject)(LPUNKNOWN outer, HRESULT* phr);
// Called with TRUE when the module loads and FALSE when it unloads.
typedef void (*LPFNInitRoutine)(BOOL bLoading, const CLSID* rclsid);

class CFactoryTemplate
{
public:
  const WCHAR* m_Name;
  const CLSID* m_ClsID;
  LPFNNewCOMObject m_lpfnNew;
  LPFNInitRoutine m_lpfnInit;
  const AMOVIESETUP_FILTER* m_pAMovieSetup_Filter;

  BOOL IsClassID(REFCLSID rclsid) const { return m_ClsID && IsEqualCLSID(*m_ClsID, rclsid); }
  CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr) const { return m_lpfnNew(outer, phr); }
};

// Defined by the module.
extern CFactoryTemplate g_Templates[];
extern int g_cTemplates;

class CClassFactory : public IClassFactory, public CBaseObject
{
public:
  explicit CClassFactory(const CFactoryTemplate* factoryTemplate);

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;

  // Aggregation requires IID_IUnknown (else E_NOINTERFACE). A failed creation is reported with
  // its code (E_OUTOFMEMORY when the callback gave null without one), and an object it
  // returned anyway is deleted.
  STDMETHOD(CreateInstance)(LPUNKNOWN pUnkOuter, REFIID riid, void** ppv) override;
  STDMETHOD(LockServer)(BOOL fLock) override;

  static BOOL IsLocked() { return s_cLocked.load(std::memory_order_acquire) > 0; }

private:
  std::atomic<LONG> m_cRef{0};
  const CFactoryTemplate* m_pTemplate;
  static std::atomic<LONG> s_cLocked;
};

// The class object for `rclsid` from `templates`: CLASS_E_CLASSNOTAVAILABLE when none matches,
// E_NOINTERFACE unless riid is IID_IUnknown or IID_IClassFactory.
HRESULT GetClassObjectFromTemplates(const CFactoryTemplate* templates, int count, REFCLSID rclsid, REFIID riid,
                                    void** ppv);
// S_OK when no object of the module lives and no server lock is held; S_FALSE otherwise.
HRESULT CanUnloadModuleNow();
// Writes (TRUE) or removes (FALSE) HKEY_CLASSES_ROOT\CLSID\{class id} with the class name and
// InprocServer32 = `modulePath`, ThreadingModel "Both", for every template, and the
// registration record of every template that has set-up data.
HRESULT RegisterTemplates(const CFactoryTemplate* templates, int count, const char* modulePath, BOOL bRegister);

// Path of the loaded file (program or shared library) that holds `address`; empty when unknown.
// Lets a module find its own file by passing the address of one of its own symbols.
bool GetModulePathOf(const void* address, char* path, size_t capacity);

// Module entry points over g_Templates (in DllEntry.cpp: link it into the module with
// -Wl,--undefined=DllGetClassObject and export the four Dll* symbols).
STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
STDAPI DllCanUnloadNow();
// RegisterTemplates over g_Templates with the path of the module that holds it.
HRESULT AMovieDllRegisterServer2(BOOL bRegister);
// Calls every template's init routine (TRUE on process attach, FALSE on detach).
BOOL DllEntryPoint(HINSTANCE hInstance, ULONG ulReason, LPVOID pv);

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3
