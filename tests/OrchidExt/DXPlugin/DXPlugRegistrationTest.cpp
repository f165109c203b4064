/*
 * Registers and unregisters the host keys for a table of two class templates and reads the results
 * back through HKEY_CLASSES_ROOT. ORCHID_REGISTRY_FILE points the registry at a temporary file, so
 * it has to be set before the first registry call.
 */
#include "OrchidExt/DXPlugin/DXPlugRegistration.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace OrchidExt::DXPlugin;

ORCHID_GUID(CLSID_RegFilter, 0x5A7E0F21, 0x93C4, 0x4B0D, 0x8E, 0x61, 0x2D, 0xF7, 0x40, 0x9B, 0x13, 0xC5);
ORCHID_GUID(CLSID_RegPage, 0x0C9D3B48, 0x72E1, 0x4F5A, 0x91, 0x2C, 0x6B, 0x84, 0xE3, 0x57, 0xA0, 0x1F);

const AMOVIESETUP_FILTER kSetup = {&CLSID_RegFilter, u"Test Filter", MERIT_DO_NOT_USE, 0, nullptr};
// The first entry carries filter setup data and the second does not; host keys are expected for
// the first alone.
const CFactoryTemplate kTemplates[] = {
    {u"Test Filter", &CLSID_RegFilter, nullptr, nullptr, &kSetup},
    {u"Test Page", &CLSID_RegPage, nullptr, nullptr, nullptr},
};

bool KeyExists(std::string const& name)
{
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

// The two markers keep a missing key and a missing value apart from an empty string, which the
// help entries are expected to hold.
std::string Text(std::string const& key, char const* value)
{
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
    return "<no key>";
  char buffer[256] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  const LSTATUS status = RegQueryValueExA(handle, value, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(handle);
  return status == ERROR_SUCCESS ? std::string(buffer) : "<no value>";
}

TEST(DXPlugRegistration, HostKeysAreWrittenAndRemovedWithWhatHostsAdded)
{
  testing_support::TempFolder folder;
  const std::string file = folder.Path() + "/registry";
  setenv("ORCHID_REGISTRY_FILE", file.c_str(), 1);
  const std::string dx = "DXPlugins\\{5A7E0F21-93C4-4B0D-8E61-2DF7409B13C5}";
  const std::string synth = "MfxSoftSynths\\{5A7E0F21-93C4-4B0D-8E61-2DF7409B13C5}";
  ASSERT_EQ(RegisterHostKeys(kTemplates, 2), S_OK);
  for (std::string const& key : {dx, synth}) {
    EXPECT_EQ(Text(key, "Description"), "Test Filter") << key;
    EXPECT_EQ(Text(key, "HelpFilePath"), "") << key;
    EXPECT_EQ(Text(key, "HelpFileTopic"), "") << key;
  }
  EXPECT_FALSE(KeyExists("DXPlugins\\{0C9D3B48-72E1-4F5A-912C-6B84E357A01F}")) << "no keys for the page";
  // A host may store subkeys of its own below the plug-in's key. Unregistering has to remove the
  // whole tree, since a key with subkeys cannot be deleted by a plain RegDeleteKey.
  HKEY added = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, (dx + "\\HostData\\Deeper").c_str(), &added), ERROR_SUCCESS);
  RegCloseKey(added);
  ASSERT_EQ(UnregisterHostKeys(kTemplates, 2), S_OK);
  EXPECT_FALSE(KeyExists(dx));
  EXPECT_FALSE(KeyExists(synth));
  EXPECT_EQ(UnregisterHostKeys(kTemplates, 2), S_OK) << "missing keys are not an error";
  // DeleteKeyTree does report a missing key; UnregisterHostKeys turns that into success.
  EXPECT_EQ(DeleteKeyTree(HKEY_CLASSES_ROOT, dx.c_str()), ERROR_FILE_NOT_FOUND);
  unsetenv("ORCHID_REGISTRY_FILE");
}

}  // namespace
