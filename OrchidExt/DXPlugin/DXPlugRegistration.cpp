/*
 * Writes and removes the host-specific registry keys of the module's filters by walking the class
 * factory templates. Where a template has a creation function, both walks create the filter so
 * that it can register or unregister itself through IAMovieSetup, then handle one key per host
 * prefix. They share one name builder, so the removal finds what the registration wrote.
 * Registration stops at the first key it cannot write and leaves the earlier ones in place, while
 * removal carries on past failures.
 */
#include "OrchidExt/DXPlugin/DXPlugRegistration.h"

#include "com/ComServer.h"
#include "com/TextConversion.h"
#include "dshow/Interfaces.h"

#include <cstdio>
#include <cstring>

namespace OrchidExt {
namespace DXPlugin {

namespace {

char const* const kHostKeyPrefixes[] = {"DXPlugins\\", "MfxSoftSynths\\"};

HRESULT FromStatus(LSTATUS status)
{
  return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(static_cast<ULONG>(status));
}

LSTATUS SetText(HKEY key, char const* name, char const* text)
{
  // The size of a REG_SZ value counts its NUL, so an empty text is stored as one byte.
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<BYTE const*>(text),
                        static_cast<DWORD>(std::strlen(text) + 1));
}

HRESULT WriteHostKey(char const* prefix, CFactoryTemplate const& t)
{
  // The longer prefix has 14 characters and a braced class id 38, so with the NUL a name needs 53
  // bytes.
  char keyName[96];
  HostKeyName(prefix, *t.m_ClsID, keyName, sizeof keyName);
  char description[512];
  // With -1 the NUL is converted and counted too: an empty name gives 1, and 0 means failure, such
  // as a name too long for the buffer.
  const int n =
      WideCharToMultiByte(CP_ACP, 0, t.m_Name ? t.m_Name : u"", -1, description, sizeof description, nullptr, nullptr);
  if (n <= 0)
    return E_FAIL;
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyA(HKEY_CLASSES_ROOT, keyName, &key);
  if (status != ERROR_SUCCESS)
    return FromStatus(status);
  status = SetText(key, "Description", description);
  if (status == ERROR_SUCCESS)
    status = SetText(key, "HelpFilePath", "");
  if (status == ERROR_SUCCESS)
    status = SetText(key, "HelpFileTopic", "");
  RegCloseKey(key);
  return FromStatus(status);
}

}  // namespace

void HostKeyName(char const* prefix, REFCLSID clsid, char* name, int capacity)
{
  char id[40];
  StringFromGUIDA(clsid, id, sizeof id);
  std::snprintf(name, static_cast<std::size_t>(capacity), "%s%s", prefix, id);
}

HRESULT RegisterHostKeys(CFactoryTemplate const* templates, int count)
{
  for (int i = 0; i < count; ++i) {
    CFactoryTemplate const& t = templates[i];
    if (!t.m_pAMovieSetup_Filter || !t.m_ClsID)
      continue;
    // A filter that cannot be created or lacks IAMovieSetup still gets its host keys, and the
    // result of Register is not looked at.
    if (t.m_lpfnNew) {
      IAMovieSetup* setup = nullptr;
      if (SUCCEEDED(CoCreateInstance(*t.m_ClsID, nullptr, CLSCTX_INPROC_SERVER, IID_IAMovieSetup,
                                     reinterpret_cast<void**>(&setup))) &&
          setup) {
        setup->Register();
        setup->Release();
      }
    }
    for (char const* prefix : kHostKeyPrefixes) {
      const HRESULT hr = WriteHostKey(prefix, t);
      if (FAILED(hr))
        return hr;
    }
  }
  return S_OK;
}

HRESULT UnregisterHostKeys(CFactoryTemplate const* templates, int count)
{
  for (int i = 0; i < count; ++i) {
    CFactoryTemplate const& t = templates[i];
    if (!t.m_ClsID)
      continue;
    if (t.m_lpfnNew) {
      IAMovieSetup* setup = nullptr;
      if (SUCCEEDED(CoCreateInstance(*t.m_ClsID, nullptr, CLSCTX_INPROC_SERVER, IID_IAMovieSetup,
                                     reinterpret_cast<void**>(&setup))) &&
          setup) {
        setup->Unregister();
        setup->Release();
      }
    }
    for (char const* prefix : kHostKeyPrefixes) {
      char keyName[96];
      HostKeyName(prefix, *t.m_ClsID, keyName, sizeof keyName);
      DeleteKeyTree(HKEY_CLASSES_ROOT, keyName);
    }
  }
  return S_OK;
}

LSTATUS DeleteKeyTree(HKEY parent, LPCSTR name)
{
  HKEY key = nullptr;
  LSTATUS status = RegOpenKeyExA(parent, name, 0, KEY_ALL_ACCESS, &key);
  if (status != ERROR_SUCCESS)
    return status;
  // Index 0 is asked for each time because deleting a child moves the next one up. A child that
  // cannot be deleted has to end the loop, or index 0 would return it for ever.
  for (;;) {
    char child[257];
    DWORD size = sizeof child;
    if (RegEnumKeyExA(key, 0, child, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    status = DeleteKeyTree(key, child);
    if (status != ERROR_SUCCESS) {
      RegCloseKey(key);
      return status;
    }
  }
  RegCloseKey(key);
  return RegDeleteKeyA(parent, name);
}

}  // namespace DXPlugin
}  // namespace OrchidExt
