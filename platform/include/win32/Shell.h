// Shell services: known folders, folder trees, the module's own path, opening documents.
#pragma once

#include "win32/Messages.h"
#include "win32/Types.h"

struct SECURITY_ATTRIBUTES;

#define CSIDL_PERSONAL 0x0005
#define CSIDL_APPDATA 0x001A
#define CSIDL_FLAG_CREATE 0x8000
#define SHGFP_TYPE_CURRENT 0

// Application data: $XDG_CONFIG_HOME, else ~/.config. Documents: $XDG_DOCUMENTS_DIR, else
// ~/Documents when it exists, else ~. With CSIDL_FLAG_CREATE the folder is created when
// missing. Writes at most MAX_PATH bytes with the NUL; 0 on success, a failure code otherwise
// (the text is then empty).
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);

// Creates a folder and every missing parent. ERROR_SUCCESS, ERROR_ALREADY_EXISTS when the
// folder exists, ERROR_FILE_EXISTS when something that is not a folder occupies the path,
// ERROR_PATH_NOT_FOUND when a parent cannot be made.
int SHCreateDirectoryExA(HWND owner, LPCSTR path, const SECURITY_ATTRIBUTES* attributes);

// Opens a document or an address with the desktop's associated program, xdg-open, started
// directly (no shell) with the target as its only argument. Only "open" (or no verb) is known;
// only http:, https: and mailto: addresses and existing files are passed on. Parameters are not
// supported. A result above 32 means that the opener started; SE_ERR_NOASSOC, with the reason
// on the standard error, that it could not be (xdg-open missing). An opener that starts and then
// fails (no program for the address) says so on the standard error when it ends; the caller
// learns of it through ShellExecuteExA.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SE_ERR_FNF 2
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show);

// ShellExecuteA's opening, and with SEE_MASK_NOCLOSEPROCESS a handle of the opener in hProcess
// (null when none started): WaitForSingleObject tells when it has ended and GetExitCodeProcess
// its status (STILL_ACTIVE until then, 128 plus the signal's number for one a signal stopped), so
// that a caller learns of an opener that started and then failed without waiting for it.
// hInstApp takes what ShellExecuteA would answer; TRUE when it is above 32. The caller closes the
// handle.
#define SEE_MASK_NOCLOSEPROCESS 0x00000040u
typedef struct _SHELLEXECUTEINFOA
{
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCSTR lpVerb;
  LPCSTR lpFile;
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  INT nShow;
  HINSTANCE hInstApp;
  HANDLE hProcess;
} SHELLEXECUTEINFOA;
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);

// Replaces the starting of the opener program for tests: receives the argument vector
// (null-terminated) instead of a process being started and returns whether it "started" (an
// opener that started has ended at once with status 0).
typedef BOOL (*PlatformLaunchHook)(const char* const* arguments);
void PlatformSetLaunchHook(PlatformLaunchHook hook);
// Waits, at most the time-out, until every opener started so far has ended and its failure, if
// any, has been told; FALSE on time-out.
BOOL PlatformWaitForOpeners(DWORD milliseconds);

// The path of a loaded module: null is the program itself; a handle from GetModuleHandleExA.
DWORD GetModuleFileNameA(HMODULE module, LPSTR path, DWORD size);
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002u
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004u
// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, the module that holds the address given as name.
BOOL GetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module);
