/*
 * Tests a registry whose keys and values live in one text file, both through its calls and by
 * looking at that file. The fixture gives each test a temporary folder and names a file in it
 * through ORCHID_REGISTRY_FILE, so tests don't see each other's keys. Some tests create keys by
 * calls and read them back through new handles or as file text. Others write the file by hand and
 * check whether opening a key accepts it or answers ERROR_BADDB.
 */
#include "com/Registry.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

class RegistryTest : public ::testing::Test
{
protected:
  RegistryTest() : m_file(m_folder.Path() + "/registry"), m_env("ORCHID_REGISTRY_FILE", m_file) {}

  // Reads in binary mode, so that comparisons are exact to the byte. A file that doesn't exist
  // gives an empty string.
  std::string FileText() const
  {
    std::ifstream in(m_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // A null or empty name asks for the key's default value. Any error gives "<missing>", including
  // text that doesn't fit into the 256 bytes. Building the string relies on the terminator having
  // been stored with the value.
  static std::string Query(HKEY key, const char* name)
  {
    char buffer[256];
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
      return "<missing>";
    return type == REG_SZ ? std::string(buffer) : "<not text>";
  }

  // The size includes the terminator, as is usual for REG_SZ data, so an empty text is stored as
  // one byte.
  static LSTATUS SetText(HKEY key, const char* name, const std::string& value)
  {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1));
  }

  // The order of these members matters: the path is built from the folder, and the environment
  // variable from the path. Destruction runs the other way, so the variable is dealt with before
  // the folder.
  TempFolder m_folder;
  std::string m_file;
  ScopedEnvironment m_env;
};

TEST_F(RegistryTest, KeysAndValuesSurviveInTheFile)
{
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_CLASSES_ROOT, "DXPlugins\\{AB}", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
      ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // The last two bytes form one UTF-8 character; text outside ASCII has to survive the file
  // format.
  EXPECT_EQ(SetText(key, "Description", "Equaliser 4 \xC2\xB5"), ERROR_SUCCESS);
  EXPECT_EQ(SetText(key, "HelpFilePath", ""), ERROR_SUCCESS);
  EXPECT_EQ(SetText(key, nullptr, "default value"), ERROR_SUCCESS);
  const DWORD merit = 0x200000;
  EXPECT_EQ(RegSetValueExA(key, "Merit", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&merit), 4), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  // A fresh open reads everything back from the file.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "dxplugins\\{ab}", 0, KEY_READ, &key), ERROR_SUCCESS)
      << "key names compare without case";
  EXPECT_EQ(Query(key, "Description"), "Equaliser 4 \xC2\xB5");
  EXPECT_EQ(Query(key, "HelpFilePath"), "");
  EXPECT_EQ(Query(key, ""), "default value");
  DWORD read = 0, size = sizeof read, type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Merit", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(read, merit);
  char tiny[4];
  size = sizeof tiny;
  EXPECT_EQ(RegQueryValueExA(key, "Description", nullptr, nullptr, reinterpret_cast<BYTE*>(tiny), &size),
            ERROR_MORE_DATA);
  // The size needed is reported when the buffer is too small: 12 ASCII characters, 2 bytes for the
  // last character and the terminator make 15.
  EXPECT_EQ(size, 15u);
  EXPECT_EQ(RegQueryValueExA(key, "Absent", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);

  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "DXPlugins\\{CD}", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // The variable still held the closed handle, so the failed open must have set it to null.
  EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryTest, EnumeratesAndDeletesTrees)
{
  HKEY key = nullptr;
  // The second path also creates Second on the way to Deep, which gives Root three direct
  // sub-keys.
  for (const char* name : {"Root\\First", "Root\\Second\\Deep", "Root\\Third"}) {
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, name, &key), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "Root", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  std::string names;
  char name[256];
  for (DWORD i = 0;; ++i) {
    // Must be set again in each round: it goes in as the buffer's capacity and comes out as the
    // length of the name without the terminator.
    DWORD size = sizeof name;
    const LSTATUS status = RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS)
      break;
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(size, std::string(name).size());
    names += std::string(name) + ";";
  }
  EXPECT_EQ(names, "First;Second;Third;") << "creation order";
  char small[3];
  DWORD smallSize = sizeof small;
  // "First" needs six bytes with its terminator, and only three are offered.
  EXPECT_EQ(RegEnumKeyExA(key, 0, small, &smallSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  EXPECT_EQ(RegDeleteKeyA(key, "Second"), ERROR_ACCESS_DENIED) << "a key with sub-keys stays";
  EXPECT_EQ(RegDeleteKeyA(key, "Second\\Deep"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key, "Second"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key, "Second"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // Unlike RegDeleteKeyA, this removes a key together with its sub-keys; First and Third are still
  // there.
  EXPECT_EQ(RegDeleteTreeA(HKEY_CLASSES_ROOT, "Root"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, "Root", &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, HandlesOfDeletedKeysAndClosedHandles)
{
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "Gone", &key), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "Gone"), ERROR_SUCCESS);
  // A handle outlives its key: using it reports the deletion, yet it must still be closed, and
  // that works exactly once.
  EXPECT_EQ(SetText(key, "x", "y"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  // The literal stands for two backslashes in a row, with an empty name between them.
  EXPECT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "a\\\\b", &key), ERROR_INVALID_PARAMETER) << "empty path segment";
}

TEST_F(RegistryTest, MissingFoldersAreMadeAndDefaultFolderIsTheConfigurationFolder)
{
  // Takes away the file name set by the fixture, so that the location is derived from
  // XDG_CONFIG_HOME.
  ScopedEnvironment noFile("ORCHID_REGISTRY_FILE", nullptr);
  ScopedEnvironment config("XDG_CONFIG_HOME", m_folder.Path() + "/config");
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, "MfxSoftSynths", &key), ERROR_FILE_NOT_FOUND);
  struct stat info
  {};
  EXPECT_EQ(stat((m_folder.Path() + "/config").c_str(), &info), -1) << "reading creates no folder";
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "MfxSoftSynths", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(stat((m_folder.Path() + "/config/Orchid/registry").c_str(), &info), 0);
}

TEST_F(RegistryTest, EveryChangeReplacesTheWholeFile)
{
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "CLSID\\{X}", &key), ERROR_SUCCESS);
  struct stat before
  {};
  // Keeps the inode number for comparison. While a replacement is being written the old file still
  // exists, so the two can't have the same number.
  ASSERT_EQ(stat(m_file.c_str(), &before), 0);
  ASSERT_EQ(SetText(key, "ThreadingModel", "Both"), ERROR_SUCCESS);
  struct stat after
  {};
  ASSERT_EQ(stat(m_file.c_str(), &after), 0);
  // A new file was renamed over the old one: a reader never sees a half-written file.
  EXPECT_NE(before.st_ino, after.st_ino);
  RegCloseKey(key);
  const std::string text = FileText();
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // header without scanning the whole text.
  EXPECT_EQ(text.rfind("OrchidRegistry 1\n", 0), 0u);
  EXPECT_NE(text.find("K CLSID\\{X}\n"), std::string::npos);
  // No temporary file is left behind.
  EXPECT_EQ(stat((m_file + ".new." + std::to_string(getpid())).c_str(), &after), -1);
}

TEST_F(RegistryTest, MalformedFilesAreRefusedAndKept)
{
  struct Case
  {
    const char* what;
    std::string text;
  };
  // A K line names a key, and a V line gives a value's name, type and data in hex. The binary case
  // passes its length, 17 header bytes plus 3, because a plain literal would end at the embedded
  // zero.
  const Case cases[] = {
      {"empty file", ""},
      {"foreign header", "Windows Registry Editor Version 5.00\n"},
      {"unknown record", "OrchidRegistry 1\nX something\n"},
      {"cut last line", "OrchidRegistry 1\nK CLSID"},
      {"odd hex digits", "OrchidRegistry 1\nK A\nV name 1 616\n"},
      {"bad hex digit", "OrchidRegistry 1\nK A\nV name 1 6g00\n"},
      {"bad escape", "OrchidRegistry 1\nK A%2\n"},
      {"empty segment", "OrchidRegistry 1\nK A\\\\B\n"},
      {"type not a number", "OrchidRegistry 1\nV name x 00\n"},
      {"missing field", "OrchidRegistry 1\nV name 1\n"},
      {"binary junk", std::string("OrchidRegistry 1\n\0\xff\n", 20)},
      {"escaped backslash in key name", "OrchidRegistry 1\nK A%5cB\n"},
  };
  for (const Case& c : cases) {
    {
      // The temporary stream is closed at the end of the statement, so the text is completely in
      // the file before the registry reads it.
      std::ofstream(m_file, std::ios::binary | std::ios::trunc) << c.text;
    }
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, "A", &key), ERROR_BADDB) << c.what;
    // Creating a key would mean writing the file anew, so it is refused too; otherwise the
    // unreadable content would be lost.
    EXPECT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "B", &key), ERROR_BADDB) << c.what;
    EXPECT_EQ(key, nullptr) << c.what;
    EXPECT_EQ(FileText(), c.text) << c.what << ": the refused file is never overwritten";
  }
}

TEST_F(RegistryTest, WellFormedFileWrittenByHandIsRead)
{
  {
    std::ofstream(m_file, std::ios::binary | std::ios::trunc) << "OrchidRegistry 1\nK Top%20Key\\Sub\nV @ 1 6869 00\n";
  }
  HKEY key = nullptr;
  // The space inside the hex data splits it into a fifth field, which makes the whole file
  // invalid, not just this value.
  EXPECT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, "Top Key\\Sub", &key), ERROR_BADDB) << "four fields only";
  {
    std::ofstream(m_file, std::ios::binary | std::ios::trunc) << "OrchidRegistry 1\nK Top%20Key\\Sub\nV @ 1 686900\n";
  }
  ASSERT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, "Top Key\\Sub", &key), ERROR_SUCCESS);
  // In the file, %20 stands for the space in the key name and @ for the default value; type 1 is
  // REG_SZ, and 686900 is "hi" with its terminator.
  EXPECT_EQ(Query(key, nullptr), "hi");
  RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedFilesAreEitherReadOrRefused)
{
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "CLSID\\{A}\\InprocServer32", &key), ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, nullptr, "/usr/lib/module.so"), ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, "ThreadingModel", "Both"), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::string original = FileText();
  // The fixed seed produces the same damage in each run, so a round number in a failure message
  // can be reproduced.
  std::mt19937 random(20261227);
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    std::string damaged = original;
    // Between one and four changes per round, each overwriting a byte, erasing up to eight or
    // inserting one. The characters inserted are mostly ones with a meaning in the file format.
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) {
      const std::size_t at = random() % damaged.size();
      switch (random() % 3) {
      case 0: damaged[at] = static_cast<char>(random() % 256); break;
      case 1: damaged.erase(at, 1 + random() % 8); break;
      default: damaged.insert(at, 1, "\\% \n@K V0fz"[random() % 11]); break;
      }
      // Erasing may have removed everything, and the next change takes a remainder by the size,
      // which must not be zero.
      if (damaged.empty())
        damaged = "x";
    }
    {
      std::ofstream(m_file, std::ios::binary | std::ios::trunc) << damaged;
    }
    const LSTATUS status = RegOpenKeyA(HKEY_CLASSES_ROOT, "CLSID\\{A}\\InprocServer32", &key);
    // Damage to names or data can leave a well-formed file. The value may then have changed, so
    // the query only has to finish and its result is ignored.
    if (status == ERROR_SUCCESS) {
      Query(key, nullptr);
      RegCloseKey(key);
    } else if (status == ERROR_BADDB) {
      ++refused;
    } else {
      // The file was accepted, but the damage altered or removed the key's name.
      EXPECT_EQ(status, ERROR_FILE_NOT_FOUND) << "round " << round;
    }
  }
  // Makes sure the damage really reached the checks of the parser; without this, a reader that
  // accepted anything would pass.
  EXPECT_GT(refused, 0);
}

}  // namespace
