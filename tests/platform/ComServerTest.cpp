/*
 * Takes a real shared library through registration, creation by class id and unloading. The
 * fixture gives each test a temporary folder with its own registry file, named through an
 * environment variable, and looks up the library's entry points with dlsym. Registration writes
 * the class keys, CoCreateInstance reads them to find and load the library, and the unload query
 * tells whether its objects are still alive. Tests therefore register first, release what they
 * created, and only then expect the library to be free.
 */
#include "com/ComServer.h"
#include "com/Registry.h"
#include "dshow/Interfaces.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

ORCHID_GUID(CLSID_FixtureFilter, 0x9A3E61C7, 0x1F04, 0x4B8D, 0xA5, 0x72, 0x0E, 0x9C, 0x43, 0xD1, 0x6B, 0x28);
ORCHID_GUID(CLSID_FixtureBroken, 0x27D5B08E, 0x6C19, 0x4E3A, 0x9B, 0x44, 0xF1, 0x0A, 0x8E, 0x65, 0x3C, 0x7D);
// Spells out CLSID_FixtureFilter as text; the two must change together, as must the copy in the
// filter record test.
const char kFilterKey[] = "CLSID\\{9A3E61C7-1F04-4B8D-A572-0E9C43D16B28}";

// Resolves links and relative parts so that two spellings of one file compare equal. If the file
// cannot be resolved, the input comes back unchanged and the comparison shows it.
std::string RealPath(const char* path)
{
  char resolved[PATH_MAX];
  return realpath(path, resolved) ? resolved : path;
}

// Reports a missing key or value as a marker text, so that absence can be compared like a value. A
// null value name reads the key's default value.
std::string QueryText(const std::string& keyName, const char* valueName)
{
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return "<no key>";
  char buffer[PATH_MAX];
  DWORD size = sizeof buffer;
  const LSTATUS status = RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::string(buffer) : "<no value>";
}

class ComServerTest : public ::testing::Test
{
protected:
  ComServerTest() : m_env("ORCHID_REGISTRY_FILE", m_folder.Path() + "/registry") {}

  void SetUp() override
  {
    // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a test, and
    // RTLD_LOCAL keeps the library's symbols from serving other modules.
    m_module = dlopen(ORCHID_TEST_COMSERVER, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_module, nullptr) << dlerror();
    m_register = reinterpret_cast<HRESULT (*)()>(dlsym(m_module, "DllRegisterServer"));
    m_unregister = reinterpret_cast<HRESULT (*)()>(dlsym(m_module, "DllUnregisterServer"));
    m_canUnload = reinterpret_cast<HRESULT (*)()>(dlsym(m_module, "DllCanUnloadNow"));
    ASSERT_TRUE(m_register && m_unregister && m_canUnload);
    EXPECT_EQ(dlsym(m_module, "g_Templates"), nullptr) << "only the entry points are exported";
  }
  void TearDown() override
  {
    // The handle is null if loading failed or if a test has already closed it.
    if (m_module)
      dlclose(m_module);
  }

  // Must be declared before m_env, whose initialiser uses the folder's path. Destruction runs the
  // other way, so the environment is restored before the folder goes.
  TempFolder m_folder;
  ScopedEnvironment m_env;
  void* m_module = nullptr;
  HRESULT (*m_register)() = nullptr;
  HRESULT (*m_unregister)() = nullptr;
  HRESULT (*m_canUnload)() = nullptr;
};

TEST_F(ComServerTest, RegistersAndCreatesThroughTheRegistry)
{
  IBaseFilter* filter = nullptr;
  // Run before registration, this shows that the later success comes from the keys and not from
  // the library being loaded already.
  EXPECT_EQ(CoCreateInstance(CLSID_FixtureFilter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                             reinterpret_cast<void**>(&filter)),
            REGDB_E_CLASSNOTREG);

  ASSERT_EQ(m_register(), S_OK);
  EXPECT_EQ(QueryText(kFilterKey, nullptr), "Fixture Filter");
  EXPECT_EQ(RealPath(QueryText(std::string(kFilterKey) + "\\InprocServer32", nullptr).c_str()),
            RealPath(ORCHID_TEST_COMSERVER));
  EXPECT_EQ(QueryText(std::string(kFilterKey) + "\\InprocServer32", "ThreadingModel"), "Both");

  ASSERT_EQ(CoCreateInstance(CLSID_FixtureFilter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                             reinterpret_cast<void**>(&filter)),
            S_OK);
  CLSID clsid{};
  EXPECT_EQ(filter->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_FixtureFilter);
  EXPECT_EQ(m_canUnload(), S_FALSE) << "a live object keeps the module";
  IAMovieSetup* setup = nullptr;
  ASSERT_EQ(filter->QueryInterface(IID_IAMovieSetup, reinterpret_cast<void**>(&setup)), S_OK);
  EXPECT_EQ(setup->Register(), S_OK);
  // This second interface holds a reference of its own; without its release the filter's count
  // below could not reach zero.
  setup->Release();
  EXPECT_EQ(filter->Release(), 0u);
  EXPECT_EQ(m_canUnload(), S_OK);

  ASSERT_EQ(m_unregister(), S_OK);
  EXPECT_EQ(QueryText(kFilterKey, nullptr), "<no key>");
  EXPECT_EQ(CoCreateInstance(CLSID_FixtureFilter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                             reinterpret_cast<void**>(&filter)),
            REGDB_E_CLASSNOTREG);
}

TEST_F(ComServerTest, FilterRecordNamesThePins)
{
  ASSERT_EQ(m_register(), S_OK);
  char category[64];
  ASSERT_TRUE(StringFromGUIDA(CLSID_LegacyAmFilterCategory, category, sizeof category));
  // The record sits below the category's Instance key, apart from the class's own key, so
  // unregistering has to remove both.
  const std::string record = std::string("CLSID\\") + category + "\\Instance\\{9A3E61C7-1F04-4B8D-A572-0E9C43D16B28}";
  EXPECT_EQ(QueryText(record, "FriendlyName"), "Fixture Filter");
  EXPECT_EQ(QueryText(record + "\\Pins\\Output", "ConnectsToPin"), "Input");
  ASSERT_EQ(m_unregister(), S_OK);
  EXPECT_EQ(QueryText(record, "FriendlyName"), "<no key>");
}

TEST_F(ComServerTest, FailedCreationIsReportedAndFreed)
{
  ASSERT_EQ(m_register(), S_OK);
  IUnknown* object = nullptr;
  // The class is registered, so the lookup succeeds and the error comes from the creation itself.
  EXPECT_EQ(CoCreateInstance(CLSID_FixtureBroken, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)),
            E_ABORT);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(m_canUnload(), S_OK) << "the object the creation made was deleted";
  EXPECT_EQ(CoCreateInstance(CLSID_FixtureFilter, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG)
      << "only in-process servers are served";
}

TEST_F(ComServerTest, MissingServerFile)
{
  HKEY key = nullptr;
  // Writes the server key by hand instead of registering, so the class is found but its path names
  // a file that does not exist. That separates a failed load from an unknown class.
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, (std::string(kFilterKey) + "\\InprocServer32").c_str(), &key),
            ERROR_SUCCESS);
  const std::string path = m_folder.Path() + "/missing.so";
  // The size passed for REG_SZ data includes the terminator, hence the added 1.
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>(path.size() + 1));
  RegCloseKey(key);
  IUnknown* object = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_FixtureFilter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)),
            CO_E_DLLNOTFOUND);
}

TEST_F(ComServerTest, UnusedServersAreUnloaded)
{
  ASSERT_EQ(m_register(), S_OK);
  IUnknown* object = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_FixtureFilter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  // Drops the fixture's own hold on the library, so that only the one taken by CoCreateInstance
  // remains. The pointer is cleared to keep TearDown from closing it again, and the entry points
  // must not be called after this.
  dlclose(m_module);
  m_module = nullptr;
  CoFreeUnusedLibraries();
  // RTLD_NOLOAD returns a handle only if the library is already resident. A success adds a hold,
  // which is closed at once because it would keep the library loaded through the final check.
  void* stillLoaded = dlopen(ORCHID_TEST_COMSERVER, RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(stillLoaded, nullptr) << "a live object keeps it loaded";
  if (stillLoaded)
    dlclose(stillLoaded);
  object->Release();
  // Releasing the object does not unload anything by itself; this second call finds the library
  // idle and lets it go.
  CoFreeUnusedLibraries();
  EXPECT_EQ(dlopen(ORCHID_TEST_COMSERVER, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

}  // namespace
