// The module entry points over the module's own template table. Linked into a module only
// when it asks for DllGetClassObject (the table is the module's, not this library's).
#include "dshow/ClassFactory.h"

#include <climits>

namespace {

// Any address inside this file locates the module that holds it.
void ModuleAnchor() {}

}  // namespace

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
  return GetClassObjectFromTemplates(g_Templates, g_cTemplates, rclsid, riid, ppv);
}

STDAPI DllCanUnloadNow() { return CanUnloadModuleNow(); }

HRESULT AMovieDllRegisterServer2(BOOL bRegister)
{
  char path[PATH_MAX];
  if (!GetModulePathOf(reinterpret_cast<const void*>(&ModuleAnchor), path, sizeof path))
    return E_FAIL;
  return RegisterTemplates(g_Templates, g_cTemplates, path, bRegister);
}

BOOL DllEntryPoint(HINSTANCE /*hInstance*/, ULONG ulReason, LPVOID /*pv*/)
{
  if (ulReason == DLL_PROCESS_ATTACH || ulReason == DLL_PROCESS_DETACH) {
    const BOOL loading = ulReason == DLL_PROCESS_ATTACH;
    for (int i = 0; i < g_cTemplates; ++i)
      if (g_Templates[i].m_lpfnInit)
        g_Templates[i].m_lpfnInit(loading, g_Templates[i].m_ClsID);
  }
  return TRUE;
}
