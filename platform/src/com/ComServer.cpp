/*
 * Finds in-process COM servers through the registry and creates objects from them.
 * CoCreateInstance asks CoGetClassObject for a class factory; that looks up the library path for
 * the class, loads the library on first use and calls its DllGetClassObject. Loaded libraries stay
 * in g_modules under g_modulesMutex until CoFreeUnusedLibraries finds one that agrees to be
 * unloaded.
 */
#include "com/ComServer.h"

#include "com/Registry.h"

#include <atomic>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>

namespace {

struct LoadedModule
{
  void* handle = nullptr;
  LPFNGETCLASSOBJECT getClassObject = nullptr;
  LPFNCANUNLOADNOW canUnloadNow = nullptr;
};

std::mutex g_modulesMutex;
// Keyed by path, so classes served by the same library share one entry and one dlopen handle.
std::map<std::string, LoadedModule> g_modules;
std::atomic<LONG> g_initCount{0};

// The InprocServer32 path of a class; empty when the class is not registered.
std::string ServerPath(REFCLSID rclsid)
{
  char clsid[64];
  if (!StringFromGUIDA(rclsid, clsid, sizeof clsid))
    return std::string();
  const std::string keyName = std::string("CLSID\\") + clsid + "\\InprocServer32";
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::string();
  char path[4096];
  // One byte is held back for the terminator added below. A stored path of more than 4095 bytes
  // fails the query, and the class then counts as unregistered.
  DWORD size = sizeof path - 1;
  DWORD type = 0;
  const LSTATUS status = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0)
    return std::string();
  path[size] = 0;
  return std::string(path);
}

}  // namespace

HRESULT CoInitialize(void* /*reserved*/)
{
  ++g_initCount;
  return S_OK;
}

HRESULT CoInitializeEx(void* /*reserved*/, DWORD /*coInit*/)
{
  ++g_initCount;
  return S_OK;
}

void CoUninitialize() { --g_initCount; }

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, void* /*pvReserved*/, REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  *ppv = nullptr;
  if (!(dwClsContext & CLSCTX_INPROC_SERVER))
    return REGDB_E_CLASSNOTREG;
  const std::string path = ServerPath(rclsid);
  if (path.empty())
    return REGDB_E_CLASSNOTREG;
  LPFNGETCLASSOBJECT getClassObject = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_modulesMutex);
    auto it = g_modules.find(path);
    if (it == g_modules.end()) {
      // Loaded as LoadLibraryA loads a module (platform/src/Modules.cpp).
      void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
      if (!handle)
        return CO_E_DLLNOTFOUND;
      LoadedModule module;
      module.handle = handle;
      module.getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(handle, "DllGetClassObject"));
      module.canUnloadNow = reinterpret_cast<LPFNCANUNLOADNOW>(dlsym(handle, "DllCanUnloadNow"));
      // A library without DllGetClassObject is closed again and not cached, so a later call tries
      // it afresh.
      if (!module.getClassObject) {
        dlclose(handle);
        return CO_E_ERRORINDLL;
      }
      it = g_modules.emplace(path, module).first;
    }
    getClassObject = it->second.getClassObject;
  }
  // Called without the lock, because the server may call back into CoGetClassObject and std::mutex
  // is not recursive.
  return getClassObject(rclsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  *ppv = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr))
    return hr;
  hr = factory->CreateInstance(pUnkOuter, riid, ppv);
  // The factory was needed for this one call; its reference is dropped whether or not the creation
  // succeeded.
  factory->Release();
  return hr;
}

void CoFreeUnusedLibraries()
{
  std::lock_guard<std::mutex> guard(g_modulesMutex);
  for (auto it = g_modules.begin(); it != g_modules.end();) {
    // A library that does not export DllCanUnloadNow stays loaded.
    if (it->second.canUnloadNow && it->second.canUnloadNow() == S_OK) {
      dlclose(it->second.handle);
      it = g_modules.erase(it);
    } else {
      ++it;
    }
  }
}
