/*
 * Opens files and addresses through the desktop's opener program, and answers folder and module
 * path queries with POSIX calls. An open request is checked and resolved by Open, then started by
 * Launch, or passed to a hook if one is set. A detached thread reaps each started opener and
 * records its exit status in a reference-counted object, which the caller may hold as a handle. A
 * separate count of running openers lets PlatformWaitForOpeners wait until all have been reaped.
 */
#include "KernelObject.h"
#include "win32/Debug.h"
#include "win32/Errors.h"
#include "win32/Files.h"
#include "win32/Shell.h"
#include "win32/Sync.h"
#include "win32/Threads.h"

#include <dlfcn.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

extern char** environ;

namespace {

constexpr HRESULT kFolderOk = 0;
constexpr HRESULT kFolderFailed = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT kFolderInvalidArgument = static_cast<HRESULT>(0x80070057u);

// Null means that openers are really started. The release store pairs with the acquire load in
// Launch, so a thread that sees the hook also sees what was written before it was set.
std::atomic<PlatformLaunchHook> launchHook{nullptr};

bool IsFolderPath(const std::string& path)
{
  struct stat status
  {};
  // Links are followed, so a link to a folder counts as one. Any failure of stat reads as "not a
  // folder".
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// An absolute folder from the environment, or empty.
std::string AbsoluteFromEnvironment(const char* name)
{
  const char* value = std::getenv(name);
  // A relative value counts as unset, since its meaning would change with the current directory.
  if (!value || value[0] != '/')
    return std::string();
  return value;
}

std::string HomeFolder()
{
  std::string home = AbsoluteFromEnvironment("HOME");
  if (!home.empty())
    return home;
  char buffer[4096];
  passwd entry{};
  passwd* found = nullptr;
  // The call can succeed without finding an entry, hence the separate null check. The folder name
  // points into the local buffer and is copied into the returned string before that goes away.
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return std::string();
}

std::string TrimTrailingSlashes(std::string path)
{
  // The root keeps its slash: "/a//" becomes "/a", but "/" stays "/".
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return path;
}

bool IsOpenableAddress(const char* text)
{
  static const char* const kSchemes[] = {"http://", "https://", "mailto:"};
  for (const char* scheme : kSchemes) {
    std::size_t length = std::strlen(scheme);
    if (strncasecmp(text, scheme, length) == 0 && text[length] != '\0')
      return true;
  }
  return false;
}

bool HasControlCharacters(const char* text)
{
  // Read as unsigned, since with a signed char the bytes of UTF-8 names would be negative and pass
  // for control characters.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    if (*p < 0x20 || *p == 0x7F)
      return true;
  return false;
}

// The openers still running, so that a test can wait for their reports.
std::mutex openersMutex;
std::condition_variable openersDone;
int openersRunning = 0;  // guarded by openersMutex

// A started opener as a handle: signalled, with its exit status, once its reaper saw it end.
class Process final : public platform::KernelObject
{
public:
  // Status and flag change under one lock, so a reader that finds the opener ended also finds its
  // final status. All waiters are woken, and later waits return at once.
  void End(DWORD status)
  {
    std::lock_guard<std::mutex> guard(mutex_);
    status_ = status;
    ended_ = true;
    changed_.notify_all();
  }
  DWORD Status()
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // The recorded codes are at most 255, so none of them can be mistaken for STILL_ACTIVE, which
    // is 259.
    return ended_ ? status_ : STILL_ACTIVE;
  }
  DWORD Wait(DWORD milliseconds) override
  {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto ended = [this] { return ended_; };
    if (milliseconds == INFINITE)
      changed_.wait(lock, ended);
    else if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), ended))
      return WAIT_TIMEOUT;
    return WAIT_OBJECT_0;
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ended_ = false;
  DWORD status_ = 0;
};

// Starts the opener on the target. A start that fails and an opener that ends with a failure
// status are told on the standard error, where the host's terminal shows them. With `process`,
// the opener's handle (the caller's reference) goes there, so that the caller learns how it ended.
BOOL Launch(const char* const* arguments, Process** process)
{
  if (PlatformLaunchHook hook = launchHook.load(std::memory_order_acquire)) {
    // The hook stands in for the whole start. A caller that wants a handle gets one that has
    // already ended with status 0, so waiting on it returns immediately.
    const BOOL started = hook(arguments);
    if (started && process) {
      *process = new Process;
      (*process)->End(0);
    }
    return started;
  }
  // Copied because the reaper thread outlives this call, while the argument pointers lead into a
  // string local to Open.
  const std::string opener = arguments[0];
  const std::string target = arguments[1] ? arguments[1] : "";
  pid_t child = 0;
  // Searches PATH and returns the error number instead of setting errno. No shell is involved, so
  // spaces and quotes in the target arrive unchanged as one argument.
  const int failed = posix_spawnp(&child, arguments[0], nullptr, nullptr, const_cast<char* const*>(arguments), environ);
  if (failed != 0) {
    OutputDebugStringA(("Could not open " + target + ": " + opener + " could not be started (" + std::strerror(failed) +
                        "); the package xdg-utils provides it")
                           .c_str());
    SetLastError(failed == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  {
    // Counted before the reaper starts, so that its decrement cannot come first and a wait begun
    // right after Launch includes this opener.
    std::lock_guard<std::mutex> guard(openersMutex);
    ++openersRunning;
  }
  // The reaper holds a reference of its own until it has told the end.
  Process* watched = new Process;
  if (process) {
    // Taken before the thread exists: a very short-lived opener could otherwise have its object
    // deleted by the reaper before the caller receives it.
    watched->AddReference();
    *process = watched;
  }
  std::thread([child, opener, target, watched] {
    int status = 0;
    pid_t ended = 0;
    // An interrupted wait is repeated, as giving up would leave the child unreaped and its status
    // unknown.
    while ((ended = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    // An exit with status 3 gives 3, an end by signal 9 gives 128 + 9 = 137, and a failed wait
    // gives 1, which is not reported as a failure of the opener below.
    DWORD code = 0;
    if (ended != child)
      code = 1;
    else if (WIFEXITED(status))
      code = static_cast<DWORD>(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
      code = 128u + static_cast<DWORD>(WTERMSIG(status));
    if (ended == child && code != 0) {
      const std::string how = WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                                : std::string("was stopped by a signal");
      OutputDebugStringA(("Could not open " + target + ": " + opener + " " + how).c_str());
    }
    // The status must be set before the reference is dropped, since Release deletes the object if
    // the caller holds none.
    watched->End(code);
    watched->Release();
    // The count drops last, so whoever waits for it to reach zero finds the report written and the
    // status set.
    std::lock_guard<std::mutex> guard(openersMutex);
    --openersRunning;
    openersDone.notify_all();
  }).detach();
  return TRUE;
}

HINSTANCE ShellResult(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

}  // namespace

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, LPSTR path)
{
  if (!path)
    return kFolderInvalidArgument;
  // Every failure after this point leaves the caller with an empty string. The buffer must hold
  // MAX_PATH characters, as its size is not passed in.
  path[0] = '\0';
  const bool create = (folder & CSIDL_FLAG_CREATE) != 0;
  std::string result;
  switch (folder & ~CSIDL_FLAG_CREATE) {
  case CSIDL_APPDATA:
    result = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    if (result.empty()) {
      std::string home = HomeFolder();
      if (!home.empty())
        result = TrimTrailingSlashes(home) + "/.config";
    }
    break;
  case CSIDL_PERSONAL:
    result = AbsoluteFromEnvironment("XDG_DOCUMENTS_DIR");
    if (result.empty()) {
      std::string home = HomeFolder();
      if (home.empty())
        break;
      std::string documents = TrimTrailingSlashes(home) + "/Documents";
      // Without a Documents folder the home folder itself is the answer, so the create flag does
      // not make Documents here.
      result = IsFolderPath(documents) ? documents : home;
    }
    break;
  default: return kFolderInvalidArgument;
  }
  if (result.empty())
    return kFolderFailed;
  result = TrimTrailingSlashes(result);
  // Equal length is refused too, because the terminating null needs a place.
  if (result.size() >= MAX_PATH)
    return kFolderFailed;
  if (!IsFolderPath(result)) {
    if (!create)
      return kFolderFailed;
    int made = SHCreateDirectoryExA(nullptr, result.c_str(), nullptr);
    // Another process may create the folder between the check and this call, so finding it there
    // is a success.
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS)
      return kFolderFailed;
  }
  std::memcpy(path, result.c_str(), result.size() + 1);
  return kFolderOk;
}

int SHCreateDirectoryExA(HWND, LPCSTR path, const SECURITY_ATTRIBUTES*)
{
  if (!path || !path[0])
    return ERROR_BAD_PATHNAME;
  std::string full = TrimTrailingSlashes(path);
  struct stat status
  {};
  if (stat(full.c_str(), &status) == 0)
    return S_ISDIR(status.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
  // Make each missing component from the first one down.
  std::string::size_type position = full[0] == '/' ? 1 : 0;
  // For "/a/b" the prefixes are "/a" and then "/a/b". A doubled slash, as in "a//b", yields the
  // prefix "a/", which is skipped. If a step fails, the folders already made remain.
  while (position <= full.size()) {
    std::string::size_type slash = full.find('/', position);
    if (slash == std::string::npos)
      slash = full.size();
    std::string prefix = full.substr(0, slash);
    position = slash + 1;
    if (prefix.empty() || prefix.back() == '/')
      continue;
    if (stat(prefix.c_str(), &status) == 0) {
      if (!S_ISDIR(status.st_mode))
        return ERROR_PATH_NOT_FOUND;
      continue;
    }
    // Losing a race to someone who created the same folder is fine, but a file of that name is an
    // error.
    if (mkdir(prefix.c_str(), 0777) != 0 && !(errno == EEXIST && IsFolderPath(prefix)))
      return errno == EACCES || errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
  }
  return ERROR_SUCCESS;
}

namespace {

// What ShellExecuteA answers; with `process`, the opener's handle when one started.
INT_PTR Open(LPCSTR verb, LPCSTR file, LPCSTR parameters, Process** process)
{
  // A missing or empty verb means "open", and the comparison is case-sensitive.
  if (verb && verb[0] && std::strcmp(verb, "open") != 0)
    return SE_ERR_NOASSOC;
  if (!file || !file[0] || HasControlCharacters(file))
    return SE_ERR_FNF;
  if (parameters && parameters[0])
    return SE_ERR_NOASSOC;
  std::string target;
  if (IsOpenableAddress(file)) {
    target = file;
  } else {
    // A colon without any slash, as in "foo:bar", is taken for an address of another kind and
    // refused, even if a file has that name.
    if (std::strchr(file, ':') && !std::strchr(file, '/'))
      return SE_ERR_NOASSOC;
    char resolved[PATH_MAX];
    // An absolute path, so the opener never reads a leading "-" as an option.
    if (access(file, F_OK) != 0 || !realpath(file, resolved))
      return SE_ERR_FNF;
    target = resolved;
  }
  const char* arguments[] = {"xdg-open", target.c_str(), nullptr};
  // By the ShellExecute convention, values above 32 mean success, and ShellExecuteExA tests for
  // exactly that.
  return Launch(arguments, process) ? 42 : SE_ERR_NOASSOC;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR, INT)
{
  return ShellResult(Open(verb, file, parameters, nullptr));
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info)
{
  if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->hProcess = nullptr;
  Process* process = nullptr;
  // Without the flag no handle is requested, and the reaper's reference is the sole one. With it,
  // the caller owns a reference that it must give up.
  const INT_PTR result = Open(info->lpVerb, info->lpFile, info->lpParameters,
                              (info->fMask & SEE_MASK_NOCLOSEPROCESS) ? &process : nullptr);
  info->hInstApp = ShellResult(result);
  info->hProcess = platform::ToHandle(process);
  return result > 32 ? TRUE : FALSE;
}

BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exitCode)
{
  // A handle to another kind of object, such as an event, fails the cast and is reported as
  // invalid.
  auto* process = dynamic_cast<Process*>(platform::FromHandle(handle));
  if (!process || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = process->Status();
  return TRUE;
}

void PlatformSetLaunchHook(PlatformLaunchHook hook) { launchHook.store(hook, std::memory_order_release); }

BOOL PlatformWaitForOpeners(DWORD milliseconds)
{
  std::unique_lock<std::mutex> lock(openersMutex);
  // Launches taken over by the hook are never counted, so they do not hold this up.
  return openersDone.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return openersRunning == 0; })
             ? TRUE
             : FALSE;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR path, DWORD size)
{
  if (!path || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string name;
  if (module) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(module), &info) != 0 && info.dli_fname && info.dli_fname[0]) {
      char resolved[PATH_MAX];
      name = realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
    }
  }
  if (name.empty()) {
    char buffer[PATH_MAX];
    // The link text comes without a terminating null, so its length is used to build the string.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
      path[0] = '\0';
      SetLastError(ERROR_FILE_NOT_FOUND);
      return 0;
    }
    name.assign(buffer, static_cast<std::size_t>(length));
  }
  // With size 5 and the name "/a/bc", the buffer gets "/a/b" and a null, and 5 is returned. A
  // result equal to the size thus tells the caller the path was cut.
  if (name.size() >= size) {
    std::memcpy(path, name.c_str(), size - 1);
    path[size - 1] = '\0';
    SetLastError(122);  // the buffer is too small
    return size;
  }
  std::memcpy(path, name.c_str(), name.size() + 1);
  return static_cast<DWORD>(name.size());
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module)
{
  if (!module) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *module = nullptr;
  if (!(flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)) {
    // Only the program itself is known by name: null.
    if (name) {
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
    }
    return TRUE;
  }
  // With this flag the name is not text but an address inside the wanted module, and the answer is
  // that module's base address.
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(name), &info) == 0 || !info.dli_fbase) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *module = reinterpret_cast<HMODULE>(info.dli_fbase);
  return TRUE;
}
