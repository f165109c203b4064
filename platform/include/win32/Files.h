// Files and folders: existence, status, deletion, folder creation and sorted folder listing.
#pragma once

#include "win32/Errors.h"
#include "win32/Sync.h"
#include "win32/Types.h"

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

struct FILETIME
{
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA
{
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;

// Lists one folder: the pattern is a folder, "/", and a name pattern ("*", "*.ext"; no
// pattern characters in the folder part). Every matching name is reported, "." and ".."
// included, sorted by byte value. A link is reported with FILE_ATTRIBUTE_REPARSE_POINT and
// never as a folder, so walks that descend only into folders cannot loop. Names longer than
// MAX_PATH - 1 bytes are skipped.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
BOOL FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE search);

DWORD GetFileAttributesA(LPCSTR path);
// The absolute path of an existing file or folder with every link, "." and ".." resolved, as
// a handle to it names it. Returns the length without the NUL when it fits into size bytes,
// else the size needed, NUL included, writing nothing; 0 when the path does not exist.
DWORD PlatformGetFinalPathName(LPCSTR path, LPSTR buffer, DWORD size);
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES attributes);
BOOL RemoveDirectoryA(LPCSTR path);
BOOL DeleteFileA(LPCSTR path);

// The folder for temporary files, ending in "/": $TMPDIR when it is an absolute path, else
// "/tmp/". Returns the length without the NUL when it fits into size bytes; otherwise writes
// nothing and returns the size needed, NUL included.
DWORD GetTempPathA(DWORD size, LPSTR buffer);
// Names a file "<folder>/<up to 3 characters of prefix><hex number>.tmp" in name (MAX_PATH
// bytes). unique 0: creates a new empty file of a number not yet used and returns the number;
// otherwise only forms the name with that number. 0 on failure.
UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name);

// The run-time's file status with 64-bit times and sizes.
#define _S_IFMT 0xF000
#define _S_IFDIR 0x4000
#define _S_IFREG 0x8000
struct _stat64
{
  unsigned int st_dev;
  unsigned short st_ino;
  unsigned short st_mode;
  short st_nlink;
  short st_uid;
  short st_gid;
  unsigned int st_rdev;
  __int64 st_size;
  __int64 st_atime;
  __int64 st_mtime;
  __int64 st_ctime;
};
// 0 on success, -1 on failure. A link to a file reports the file; a link to a folder is not
// followed and reports neither _S_IFDIR nor _S_IFREG.
int _stat64(const char* path, struct _stat64* status);
// mode 0: existence, 2: writable, 4: readable, 6: both. 0 when allowed, -1 otherwise.
int _access(const char* path, int mode);
