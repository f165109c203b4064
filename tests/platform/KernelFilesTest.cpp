// Files, folders, known folders, the module path, shell opening and the clock of the platform layer.
#include "win32/Files.h"
#include "win32/Shell.h"
#include "win32/Sync.h"
#include "win32/Threads.h"
#include "win32/Time.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

// Gathers the names that match a pattern, in the order the search delivers them. If attributes is
// given, it grows in step with the names, so one index serves both. A search that can't start
// yields an empty list.
std::vector<std::string> List(const std::string& pattern, std::vector<DWORD>* attributes = nullptr)
{
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE)
    return names;
  // FindFirstFileA has already filled data with the first entry, so the body must run once before
  // FindNextFileA overwrites it.
  do {
    names.emplace_back(data.cFileName);
    if (attributes)
      attributes->push_back(data.dwFileAttributes);
  } while (FindNextFileA(search, &data));
  FindClose(search);
  return names;
}

TEST(KernelFolderTest, ListingIsSortedAndLinksAreNeverFolders)
{
  TempFolder root;
  root.MakeFolder("b");
  root.MakeFile("a.txt", "x");
  root.MakeFile("C.preset", "yz");
  root.MakeLink("b", "loop");  // a link to a folder
  root.MakeLink("a.txt", "text-link");
  std::vector<DWORD> attributes;
  std::vector<std::string> names = List(root.Path() + "/*", &attributes);
  // The order is by byte value, so the upper-case C comes before the lower-case a. This is an
  // ASSERT because the checks below pick out "b" at index 4 and "loop" at index 5.
  ASSERT_EQ(names, (std::vector<std::string>{".", "..", "C.preset", "a.txt", "b", "loop", "text-link"}));
  EXPECT_TRUE(attributes[4] & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(attributes[5] & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(attributes[5] & FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_EQ(List(root.Path() + "/*.preset"), std::vector<std::string>{"C.preset"});
  EXPECT_TRUE(List(root.Path() + "/missing/*").empty());

  struct _stat64 status;
  ASSERT_EQ(_stat64((root.Path() + "/b").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & _S_IFMT, _S_IFDIR);
  ASSERT_EQ(_stat64((root.Path() + "/loop").c_str(), &status), 0);
  // A link to a folder is not reported as a folder here either, so code that walks a tree by this
  // test does not follow links into loops.
  EXPECT_NE(status.st_mode & _S_IFMT, _S_IFDIR);
  ASSERT_EQ(_stat64((root.Path() + "/text-link").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & _S_IFMT, _S_IFREG);
  // A link to a file is reported as its target: 1 is the length of the content "x".
  EXPECT_EQ(status.st_size, 1);
  EXPECT_EQ(_stat64((root.Path() + "/none").c_str(), &status), -1);
}

TEST(KernelFolderTest, CreateDirectoryTreeReportsWhatOccupiesThePath)
{
  TempFolder root;
  root.MakeFile("file", "");
  // The cases run in order and build on each other: the first creates x/y/z, which the next two
  // then find in place.
  struct Case
  {
    const char* what;
    std::string path;
    int expected;
  } cases[] = {
      {"new tree", root.Path() + "/x/y/z", ERROR_SUCCESS},
      {"existing folder", root.Path() + "/x/y", ERROR_ALREADY_EXISTS},
      {"trailing slash", root.Path() + "/x/y/", ERROR_ALREADY_EXISTS},
      {"file in the way", root.Path() + "/file", ERROR_FILE_EXISTS},
      {"file as parent", root.Path() + "/file/sub", ERROR_PATH_NOT_FOUND},
      {"empty", "", ERROR_BAD_PATHNAME},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, c.path.c_str(), nullptr), c.expected) << c.what;
  EXPECT_EQ(_access((root.Path() + "/x/y/z").c_str(), 0), 0);
  EXPECT_TRUE(DeleteFileA((root.Path() + "/file").c_str()));
  EXPECT_FALSE(DeleteFileA((root.Path() + "/file").c_str()));
  // DeleteFileA refuses a folder, so x and what lies below it stay.
  EXPECT_FALSE(DeleteFileA((root.Path() + "/x").c_str()));
  EXPECT_EQ(_access((root.Path() + "/file").c_str(), 0), -1);
}

TEST(KernelFolderTest, FinalPathNamesResolveLinksAndDots)
{
  testing_support::TempFolder folder;
  folder.MakeFolder("a");
  folder.MakeFile("a/file", "x");
  folder.MakeLink("a/file", "link");
  char buffer[4096];
  // The expected path is made canonical as well, because the temporary folder may itself be
  // reached through a link.
  const std::string real = std::filesystem::canonical(folder.Path() + "/a/file").string();
  // Three spellings of one file: plain, through a link, and with dot segments. Each must give the
  // same name.
  for (const std::string& path :
       {folder.Path() + "/a/file", folder.Path() + "/link", folder.Path() + "/a/../a/./file"}) {
    SCOPED_TRACE(path);
    const DWORD length = PlatformGetFinalPathName(path.c_str(), buffer, sizeof buffer);
    ASSERT_EQ(length, real.size());
    EXPECT_EQ(std::string(buffer), real);
  }
  EXPECT_EQ(PlatformGetFinalPathName((folder.Path() + "/missing").c_str(), buffer, sizeof buffer), 0u);
  EXPECT_EQ(PlatformGetFinalPathName(nullptr, buffer, sizeof buffer), 0u);
  char small[4] = "abc";
  // A result that fits returns its length without the terminator; one that doesn't returns the
  // size needed with it, hence the + 1. A caller can tell the two apart by comparing the result
  // with its buffer size.
  EXPECT_EQ(PlatformGetFinalPathName((folder.Path() + "/a/file").c_str(), small, sizeof small), real.size() + 1);
  EXPECT_STREQ(small, "abc") << "nothing written when it does not fit";
}

TEST(KernelKnownFolderTest, FoldersComeFromTheEnvironment)
{
  TempFolder root;
  root.MakeFolder("home");
  // With HOME pointing into the temporary folder and null given for both XDG variables, the first
  // results below derive from HOME alone.
  ScopedEnvironment home("HOME", root.Path() + "/home");
  ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
  ScopedEnvironment documents("XDG_DOCUMENTS_DIR", nullptr);
  char path[MAX_PATH];

  // Even with the create flag, a missing Documents folder is not made; the home folder itself is
  // the answer until Documents exists.
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path), 0);
  EXPECT_EQ(std::string(path), root.Path() + "/home");  // no ~/Documents
  root.MakeFolder("home/Documents");
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, path), 0);
  EXPECT_EQ(std::string(path), root.Path() + "/home/Documents");

  // Without the create flag a missing folder is an error, and the buffer is set to an empty string
  // so that no earlier path is left in it.
  EXPECT_NE(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path), 0);  // not created
  EXPECT_EQ(path[0], '\0');
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), 0);
  EXPECT_EQ(std::string(path), root.Path() + "/home/.config");

  ScopedEnvironment xdgConfig("XDG_CONFIG_HOME", root.Path() + "/cfg/");
  ScopedEnvironment xdgDocs("XDG_DOCUMENTS_DIR", root.Path() + "/docs");
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), 0);
  // The variable was set with a trailing slash, which is dropped from the result.
  EXPECT_EQ(std::string(path), root.Path() + "/cfg");
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path), 0);
  EXPECT_EQ(std::string(path), root.Path() + "/docs");

  ScopedEnvironment relative("XDG_CONFIG_HOME", "relative/cfg");  // ignored: not absolute
  // This succeeds without the create flag because home/.config was created by an earlier call in
  // this test.
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path), 0);
  EXPECT_EQ(std::string(path), root.Path() + "/home/.config");
}

TEST(KernelModuleTest, ModulePathNamesTheLoadedFile)
{
  HMODULE module = nullptr;
  // With this flag the second argument is an address inside the module instead of a name, so any
  // function of the platform layer can identify the file that holds it.
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&GetModuleFileNameA),
                                 &module));
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(path[0], '/');
  EXPECT_EQ(_access(path, 0), 0);
  char small[4];
  // A path that doesn't fit is cut: the return value equals the buffer size, and the last byte is
  // still the terminator.
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 4u);
  EXPECT_EQ(small[3], '\0');
}

// Kept at namespace scope because the launch hook is a plain function pointer and can't carry a
// context.
std::vector<std::string> launched;

// Copies the argument list, which ends with a null pointer, instead of starting a program.
// Returning TRUE reports a successful launch. The list is cleared first, so launched holds the
// latest call only.
BOOL RecordLaunch(const char* const* arguments)
{
  launched.clear();
  for (const char* const* a = arguments; *a; ++a)
    launched.emplace_back(*a);
  return TRUE;
}

TEST(KernelShellTest, OpensOnlyWebAndMailAddressesAndExistingFiles)
{
  TempFolder root;
  root.MakeFile("-manual.pdf", "");
  // From here until the hook is reset at the end of the test, accepted targets are recorded and no
  // desktop program is opened.
  PlatformSetLaunchHook(&RecordLaunch);
  struct Case
  {
    const char* what;
    std::string target;
    const char* verb;
    bool opens;
    std::string argument;
  } cases[] = {
      {"https", "https://example.org/a?b=c", "open", true, "https://example.org/a?b=c"},
      {"http, no verb", "http://example.org", nullptr, true, "http://example.org"},
      {"mailto", "mailto:someone@example.org", "open", true, "mailto:someone@example.org"},
      {"existing file", root.Path() + "/-manual.pdf", "open", true, root.Path() + "/-manual.pdf"},
      {"file scheme", "file:///etc/passwd", "open", false, ""},
      {"javascript", "javascript:alert(1)", "open", false, ""},
      {"missing file", root.Path() + "/none.pdf", "open", false, ""},
      {"control character", "https://example.org/\n", "open", false, ""},
      {"other verb", "https://example.org", "edit", false, ""},
      {"bare scheme", "https://", "open", false, ""},
  };
  for (const Case& c : cases) {
    // A refused target never reaches the hook, so without this the arguments of the previous case
    // would still be there and fail the emptiness check.
    launched.clear();
    INT_PTR result =
        reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, c.verb, c.target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteA returns a number dressed up as a handle: values above 32 mean success, lower
    // ones are error codes.
    EXPECT_EQ(result > 32, c.opens) << c.what;
    if (c.opens) {
      EXPECT_EQ(launched, (std::vector<std::string>{"xdg-open", c.argument})) << c.what;
    } else {
      EXPECT_TRUE(launched.empty()) << c.what;
    }
  }
  PlatformSetLaunchHook(nullptr);
}

// The opener really started, found through PATH: a desktop without xdg-open, and one whose
// xdg-open (a script of the test's) fails or succeeds.
TEST(KernelShellTest, AnOpenerThatCannotStartOrFailsIsToldOnTheStandardError)
{
  TempFolder root;
  root.MakeFolder("empty");
  root.MakeFolder("failing");
  root.MakeFolder("working");
  const std::string seen = root.Path() + "/seen.txt";
  // Writes an xdg-open script that stores its first argument, without a line break, in the seen
  // file and exits with the given status. It has to be made executable before it can be started.
  const auto opener = [&](const char* folder, int status) {
    const std::string path = root.Path() + "/" + folder + "/xdg-open";
    root.MakeFile(std::string(folder) + "/xdg-open",
                  "#!/bin/sh\nprintf '%s' \"$1\" > '" + seen + "'\nexit " + std::to_string(status) + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  };
  opener("failing", 3);
  opener("working", 0);
  const struct
  {
    const char* folder;
    bool starts;
    std::string told;  // on the standard error; empty for nothing
  } cases[] = {
      {"empty", false,
       "Could not open https://example.org/a: xdg-open could not be started (No such file or directory); the package "
       "xdg-utils provides it\n"},
      {"failing", true, "Could not open https://example.org/a: xdg-open ended with status 3\n"},
      {"working", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // Removes the record of the previous case. If no opener starts, the file stays absent and the
    // argument read below is empty.
    std::filesystem::remove(seen);
    // PATH holds just this one folder, so an xdg-open installed on the machine can't be found. The
    // script still runs because its interpreter is named by an absolute path.
    ScopedEnvironment path("PATH", root.Path() + "/" + c.folder);
    testing::internal::CaptureStderr();
    const INT_PTR result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", "https://example.org/a", nullptr, nullptr, SW_SHOWNORMAL));
    // The message about a failing opener can only be written after it has ended, so the wait, up
    // to 20 seconds, must come before the capture is closed.
    const BOOL ended = PlatformWaitForOpeners(20000);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended);
    // For "failing" the result is still a success, because the opener did start; its exit status
    // of 3 shows up on the standard error alone.
    EXPECT_EQ(result > 32, c.starts) << result;
    if (!c.starts) {
      EXPECT_EQ(result, SE_ERR_NOASSOC);
    }
    EXPECT_EQ(told, c.told);
    std::ifstream file(seen);
    const std::string argument((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(argument, c.starts ? "https://example.org/a" : "");
  }
}

// The caller of ShellExecuteExA learns how the opener ended through its handle, at once or
// later; the opener here ends when the test lets it.
TEST(KernelShellTest, TheOpenersHandleTellsWhenItEndedAndHow)
{
  TempFolder root;
  root.MakeFolder("bin");
  // A named pipe lets the test decide when the opener ends: the script blocks on opening it until
  // the test opens the other end for writing.
  const std::string fifo = root.Path() + "/go";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  root.MakeFile("bin/xdg-open", "#!/bin/sh\nread status < '" + fifo + "'\nexit $status\n");
  std::filesystem::permissions(root.Path() + "/bin/xdg-open", std::filesystem::perms::owner_all);
  ScopedEnvironment path("PATH", root.Path() + "/bin");
  testing::internal::CaptureStderr();
  for (const int status : {4, 0}) {
    SCOPED_TRACE(status);
    SHELLEXECUTEINFOA open{};
    open.cbSize = sizeof open;
    // This flag asks for hProcess to be filled in; the caller then owns the handle and has to
    // close it, as the end of the loop body does.
    open.fMask = SEE_MASK_NOCLOSEPROCESS;
    open.lpFile = "https://example.org/b";
    ASSERT_TRUE(ShellExecuteExA(&open));
    EXPECT_GT(reinterpret_cast<INT_PTR>(open.hInstApp), 32);
    ASSERT_NE(open.hProcess, nullptr);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(open.hProcess, &code));
    // The script is still held up by the pipe, so the running state and the timed-out wait below
    // don't depend on timing.
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(open.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    // Opening the pipe for writing waits for the script to open it for reading. The temporary
    // stream is destroyed at the end of the statement, which flushes and closes it and so lets the
    // script read its status.
    std::ofstream(fifo) << status << "\n";
    EXPECT_EQ(WaitForSingleObject(open.hProcess, 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    ASSERT_TRUE(GetExitCodeProcess(open.hProcess, &code));
    EXPECT_EQ(code, static_cast<DWORD>(status));
    EXPECT_TRUE(CloseHandle(open.hProcess));
  }
  // Lets the openers finish while the capture is still active, so that the message about status 4
  // doesn't reach the test output. Its text isn't checked here.
  EXPECT_TRUE(PlatformWaitForOpeners(20000));
  testing::internal::GetCapturedStderr();

  // Nothing started: no handle, and the reason in hInstApp.
  ScopedEnvironment nowhere("PATH", root.Path() + "/none");
  testing::internal::CaptureStderr();
  SHELLEXECUTEINFOA open{};
  open.cbSize = sizeof open;
  open.fMask = SEE_MASK_NOCLOSEPROCESS;
  open.lpFile = "https://example.org/c";
  EXPECT_FALSE(ShellExecuteExA(&open));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(open.hProcess, nullptr);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(open.hInstApp), SE_ERR_NOASSOC);
  // A scheme that isn't accepted is told apart from a missing opener: SE_ERR_FNF here,
  // SE_ERR_NOASSOC above, although PATH still leads nowhere.
  open.lpFile = "ftp://example.org/d";
  EXPECT_FALSE(ShellExecuteExA(&open));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(open.hInstApp), SE_ERR_FNF);
  open.cbSize = 0;
  EXPECT_FALSE(ShellExecuteExA(&open)) << "a request of another size";
}

// The time FakeClock reports, in performance-counter ticks; global because the clock source is a
// function without arguments.
LONGLONG fakeNow = 0;
LONGLONG FakeClock() { return fakeNow; }

TEST(KernelClockTest, ClockSourceCanBeReplaced)
{
  LARGE_INTEGER frequency, a, b;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  QueryPerformanceCounter(&a);
  QueryPerformanceCounter(&b);
  EXPECT_GE(b.QuadPart, a.QuadPart);
  PlatformSetClockSource(&FakeClock);
  // Three seconds' worth of ticks at the reported frequency. GetTickCount64 reads the same source
  // and scales it to milliseconds, giving 3000 whatever the frequency is.
  fakeNow = frequency.QuadPart * 3;
  QueryPerformanceCounter(&a);
  EXPECT_EQ(a.QuadPart, frequency.QuadPart * 3);
  EXPECT_EQ(GetTickCount64(), 3000u);
  // Ends the replacement, so that later tests in this process don't go on reading fakeNow.
  PlatformSetClockSource(nullptr);
}

}  // namespace
