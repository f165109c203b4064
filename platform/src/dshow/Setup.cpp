/*
 * Writes and removes the registry entries through which COM finds a module's classes and
 * DirectShow lists its filters. The template routine walks a class table, creates or deletes the
 * CLSID key of each entry that has a class id, and passes entries with filter setup data on to the
 * filter routine, which fills a record under the legacy filter category. While writing, one status
 * variable carries the first registry error forward and skips the remaining writes, and the
 * outcome is turned into an HRESULT at the end. A separate helper finds the path of the module
 * that contains a given address.
 */
#include "dshow/ClassFactory.h"

#include "com/InterfaceIds.h"
#include "com/Registry.h"
#include "com/TextConversion.h"
#include "win32/Shell.h"

#include <cstring>
#include <string>

namespace {

// Passing -1 makes the API count the terminator, so a three-letter name gives n = 4 and the result
// is cut back to 3 characters. Null, empty or unconvertible text yields an empty string.
std::string Narrow(LPCWSTR text)
{
  if (!text || !*text)
    return std::string();
  const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0)
    return std::string();
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n - 1));
  return out;
}

std::string GuidText(const GUID* guid)
{
  // Room for the 38 characters of a braced GUID plus its terminator.
  char text[40];
  if (!guid || !StringFromGUIDA(*guid, text, sizeof text))
    return std::string();
  return text;
}

LSTATUS SetString(HKEY key, const char* name, const std::string& value)
{
  // The stored size of a REG_SZ value includes the terminating null, hence the extra byte.
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1));
}

LSTATUS SetDword(HKEY key, const char* name, DWORD value)
{
  return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

HRESULT FromStatus(LSTATUS status, HRESULT failure) { return status == ERROR_SUCCESS ? S_OK : failure; }

std::string FilterRecordKey(const AMOVIESETUP_FILTER* setup)
{
  return "CLSID\\" + GuidText(&CLSID_LegacyAmFilterCategory) + "\\Instance\\" + GuidText(setup->clsID);
}

}  // namespace

// Checks setup and its class id first, because FilterRecordKey dereferences setup without a check
// of its own.
HRESULT RegisterFilterSetup(const AMOVIESETUP_FILTER* setup, BOOL bRegister)
{
  if (!setup || !setup->clsID)
    return E_POINTER;
  const std::string keyName = FilterRecordKey(setup);
  if (!bRegister) {
    const LSTATUS status = RegDeleteTreeA(HKEY_CLASSES_ROOT, keyName.c_str());
    // An absent key counts as success, so unregistering twice in a row works.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : REGDB_E_WRITEREGDB;
  }
  // Rewritten from scratch so that pins removed since the last registration disappear.
  RegDeleteTreeA(HKEY_CLASSES_ROOT, keyName.c_str());
  HKEY key = nullptr;
  LSTATUS status =
      RegCreateKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS)
    return REGDB_E_WRITEREGDB;
  status = SetString(key, "FriendlyName", Narrow(setup->strName));
  if (status == ERROR_SUCCESS)
    status = SetString(key, "CLSID", GuidText(setup->clsID));
  if (status == ERROR_SUCCESS)
    status = SetDword(key, "Merit", setup->dwMerit);
  // Stops at the first failed write; a null lpPin gives a record without pins whatever nPins says.
  for (UINT p = 0; status == ERROR_SUCCESS && setup->lpPin && p < setup->nPins; ++p) {
    const AMOVIESETUP_PIN& pin = setup->lpPin[p];
    std::string pinName = Narrow(pin.strName);
    // An empty name would address the Pins key itself, so the index stands in: an unnamed pin at
    // position 0 becomes "Pin 0".
    if (pinName.empty())
      pinName = "Pin " + std::to_string(p);
    HKEY pinKey = nullptr;
    status =
        RegCreateKeyExA(key, ("Pins\\" + pinName).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &pinKey, nullptr);
    if (status != ERROR_SUCCESS)
      break;
    status = SetDword(pinKey, "Direction", pin.bOutput ? 1u : 0u);
    if (status == ERROR_SUCCESS)
      status = SetDword(pinKey, "IsRendered", pin.bRendered ? 1u : 0u);
    if (status == ERROR_SUCCESS)
      status = SetDword(pinKey, "AllowedZero", pin.bZero ? 1u : 0u);
    if (status == ERROR_SUCCESS)
      status = SetDword(pinKey, "AllowedMany", pin.bMany ? 1u : 0u);
    // A missing id is written as the null GUID, so the value exists even for a pin that names no
    // filter.
    if (status == ERROR_SUCCESS)
      status = SetString(pinKey, "ConnectsToFilter",
                         GuidText(pin.clsConnectsToFilter ? pin.clsConnectsToFilter : &CLSID_NULL));
    if (status == ERROR_SUCCESS)
      status = SetString(pinKey, "ConnectsToPin", Narrow(pin.strConnectsToPin));
    // Media types have no names, so their subkeys are numbered from 0 in array order.
    for (UINT t = 0; status == ERROR_SUCCESS && pin.lpMediaType && t < pin.nMediaTypes; ++t) {
      HKEY typeKey = nullptr;
      status = RegCreateKeyExA(pinKey, ("Types\\" + std::to_string(t)).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                               &typeKey, nullptr);
      if (status != ERROR_SUCCESS)
        break;
      const AMOVIESETUP_MEDIATYPE& type = pin.lpMediaType[t];
      status = SetString(typeKey, "MajorType", GuidText(type.clsMajorType ? type.clsMajorType : &GUID_NULL));
      if (status == ERROR_SUCCESS)
        status = SetString(typeKey, "SubType", GuidText(type.clsMinorType ? type.clsMinorType : &GUID_NULL));
      RegCloseKey(typeKey);
    }
    // Reached after a failed value or type write too, since those errors end only the inner steps;
    // the outer condition then stops the loop.
    RegCloseKey(pinKey);
  }
  RegCloseKey(key);
  return FromStatus(status, REGDB_E_WRITEREGDB);
}

HRESULT RegisterTemplates(const CFactoryTemplate* templates, int count, const char* modulePath, BOOL bRegister)
{
  // The module path matters only for registering; removal works from the class ids alone.
  if ((!templates && count > 0) || (bRegister && (!modulePath || !*modulePath)))
    return E_INVALIDARG;
  for (int i = 0; i < count; ++i) {
    const CFactoryTemplate& t = templates[i];
    if (!t.m_ClsID)
      continue;
    const std::string keyName = "CLSID\\" + GuidText(t.m_ClsID);
    if (!bRegister) {
      if (t.m_pAMovieSetup_Filter)
        RegisterFilterSetup(t.m_pAMovieSetup_Filter, FALSE);
      const LSTATUS status = RegDeleteTreeA(HKEY_CLASSES_ROOT, keyName.c_str());
      if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return REGDB_E_WRITEREGDB;
      continue;
    }
    HKEY key = nullptr;
    LSTATUS status =
        RegCreateKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
      return SELFREG_E_CLASS;
    // A null value name writes the key's default value.
    status = SetString(key, nullptr, Narrow(t.m_Name));
    HKEY server = nullptr;
    if (status == ERROR_SUCCESS)
      status = RegCreateKeyExA(key, "InprocServer32", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &server, nullptr);
    // The server handle is open only if the status is still good here, so it is closed inside this
    // block.
    if (status == ERROR_SUCCESS) {
      status = SetString(server, nullptr, modulePath);
      if (status == ERROR_SUCCESS)
        status = SetString(server, "ThreadingModel", "Both");
      RegCloseKey(server);
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
      return SELFREG_E_CLASS;
    if (t.m_pAMovieSetup_Filter) {
      const HRESULT hr = RegisterFilterSetup(t.m_pAMovieSetup_Filter, TRUE);
      if (FAILED(hr))
        return hr;
    }
  }
  return S_OK;
}

bool GetModulePathOf(const void* address, char* path, size_t capacity)
{
  if (!path || capacity == 0)
    return false;
  path[0] = 0;
  HMODULE module = nullptr;
  // The address flag makes the second argument any address inside the module instead of a name.
  // The other flag leaves the module's reference count alone, so no FreeLibrary is owed.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCSTR>(address), &module))
    return false;
  const DWORD n = GetModuleFileNameA(module, path, static_cast<DWORD>(capacity > 0xFFFFFFFFu ? 0xFFFFFFFFu : capacity));
  // A truncated path returns the full capacity: with 260 bytes, the longest accepted path has 259
  // characters. The buffer is emptied so that no partial path remains.
  if (n == 0 || n >= capacity) {
    path[0] = 0;
    return false;
  }
  return true;
}
