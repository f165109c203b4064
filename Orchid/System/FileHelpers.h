// Small wrappers over the file system and the desktop: the user's folders, folder creation,
// existence and status, and opening documents or addresses with their associated program.
// Paths are UTF-8 with "/" as the separator. Nothing here throws or shows a message.
#pragma once

#include "win32/Files.h"

namespace Orchid {
namespace System {

// Creates the folder and every missing parent. True when it exists as a folder afterwards;
// false when a file occupies the path or a parent cannot be made.
bool CreateFolder(const char* path);
bool FileExists(const char* path);
// The run-time status of the path; 0 on success.
int GetFileStat(struct _stat64& status, const char* path);
// A link to a folder is not a folder here.
bool IsFolder(const char* path);

// Allocate a MAX_PATH array (the caller frees it with array delete), fill it with the user's
// documents or application-data folder, creating it when missing, and return 0; on failure
// the array stays allocated and empty and the result is not 0.
long GetDocumentsFolder(char*& path);
long GetAppDataFolder(char*& path);

// Opens an http, https or mailto address or an existing file with the desktop's program;
// anything else is refused. True when the program was started.
bool ShellOpen(const char* target);

}  // namespace System
}  // namespace Orchid
