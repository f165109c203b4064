// Writes arbitrary bytes as the registry file and walks the tree through the registry calls:
// every key (a bounded number, a few levels down) is enumerated and its usual values queried.
// A file that does not parse must be refused the same way by every call.
#include "com/Registry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Start-up points the registry calls at a file in a fresh temporary folder, and each input then
// overwrites that file. If the root opens, Walk descends depth first and queries values at each
// key it visits, with g_calls as the budget shared by the whole recursion. If the file is refused,
// a second, different call must refuse it too.
std::string g_file;
int g_calls = 0;

void Fail(const char* what, long status)
{
  std::fprintf(stderr, "registry fuzz: %s (%ld)\n", what, status);
  std::abort();
}

// Asks for the size first and then reads the data; a missing value is normal and ends the query.
void QueryValue(HKEY key, const char* name)
{
  DWORD type = 0;
  DWORD size = 0;
  LSTATUS status = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
  ++g_calls;
  if (status != ERROR_SUCCESS)
    return;
  // Caps the allocation below at 1 MiB (1 048 576 bytes).
  if (size > (1u << 20))
    Fail("a value larger than the file allows", static_cast<long>(size));
  std::string buffer(size + 1, '\0');
  DWORD got = size;
  status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&buffer[0]), &got);
  ++g_calls;
  if (status != ERROR_SUCCESS || got != size)
    Fail("a value changed size between two reads", status);
}

// The budget is tested only between subkeys, so a run can pass 200: from 199, one enumeration, one
// open and three two-call queries end at 207.
void Walk(HKEY key, int depth)
{
  QueryValue(key, nullptr);
  QueryValue(key, "InprocServer32");
  QueryValue(key, "ThreadingModel");
  for (DWORD index = 0; g_calls < 200; ++index) {
    char name[300];
    // In and out: the call replaces the capacity with the name's length, so it is set anew for
    // each subkey.
    DWORD nameSize = sizeof name;
    const LSTATUS status = RegEnumKeyExA(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
    ++g_calls;
    if (status == ERROR_NO_MORE_ITEMS)
      break;
    if (status != ERROR_SUCCESS)
      Fail("enumeration failed on a file that parsed", status);
    // Keys at depth 4 still have their subkeys enumerated, but these are not opened, which bounds
    // the recursion.
    if (depth >= 4)
      continue;
    HKEY child = nullptr;
    const LSTATUS opened = RegOpenKeyExA(key, name, 0, KEY_READ, &child);
    ++g_calls;
    if (opened != ERROR_SUCCESS)
      Fail("an enumerated key does not open", opened);
    Walk(child, depth + 1);
    RegCloseKey(child);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  char folder[] = "/tmp/registry-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr)
    Fail("no temporary folder", 0);
  g_file = std::string(folder) + "/registry";
  // Must be set before the first registry call, so that the run uses the temporary file.
  setenv("ORCHID_REGISTRY_FILE", g_file.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  FILE* f = std::fopen(g_file.c_str(), "wb");
  if (f == nullptr)
    Fail("cannot write the registry file", 0);
  if (size > 0 && std::fwrite(data, 1, size, f) != size)
    Fail("cannot write the registry file", 0);
  std::fclose(f);

  // Each input starts with a full budget; otherwise later inputs would enumerate nothing.
  g_calls = 0;
  HKEY root = nullptr;
  const LSTATUS status = RegOpenKeyExA(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, &root);
  if (status == ERROR_BADDB) {
    char name[8];
    DWORD nameSize = sizeof name;
    const LSTATUS again = RegEnumKeyExA(HKEY_CLASSES_ROOT, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
    if (again != ERROR_BADDB)
      Fail("a refused file is read by another call", again);
    return 0;
  }
  if (status != ERROR_SUCCESS)
    Fail("opening the root failed on a file that parsed", status);
  Walk(root, 0);
  RegCloseKey(root);
  return 0;
}
