// File-path helpers on framework strings. The separator is '/', a path is absolute when it
// starts with one, and comparisons are case-sensitive, as the file system is. Backslashes in
// a path (stored on another system) are read as separators.
// Functions that return a text return a new array that the caller frees with delete[].
#pragma once

#include "Orchid/Core/CharString.h"

namespace Orchid {
namespace Core {
namespace Path {

constexpr char kSeparator = '/';

bool IsAbsolute(char const* path);
inline bool IsAbsolute(CCharString const& path) { return IsAbsolute(path.CStr()); }

// Appends a separator to a non-empty path that does not end with one.
void EnsureTrailingSeparator(CCharString& path);

// Appends a separator unless the path is empty or ends with one, then the name (if any).
void Append(CCharString& path, char const* name);

// Turns backslashes into separators and every run of separators into one.
void Normalize(CCharString& path);

// A relative path becomes the normalised base, a separator and the path; returns true then.
// An absolute path is left alone and false returned.
bool MakeAbsolute(CCharString& path, char const* base);

// Normalises the path; when it lies below the folder, keeps only the part after the folder
// and its separator and returns true. An empty or null folder contains nothing.
bool MakeRelative(CCharString& path, char const* folder);

// From the last dot of the last component (dot included) to the end; "" without one.
char* GetExtension(char const* path);
inline char* GetExtension(CCharString const& path) { return GetExtension(path.CStr()); }

// Everything up to and including the last separator; "" without one.
char* GetFolder(char const* path);
inline char* GetFolder(CCharString const& path) { return GetFolder(path.CStr()); }

// The part after the last separator; the whole path without one.
char* GetLastComponent(char const* path);
inline char* GetLastComponent(CCharString const& path) { return GetLastComponent(path.CStr()); }

// The last component without its extension ("" for a name that starts with its only dot).
char* GetFileTitle(char const* path);
inline char* GetFileTitle(CCharString const& path) { return GetFileTitle(path.CStr()); }

// Inserts the text just before the extension of the last component; nothing without one.
void InsertBeforeExtension(CCharString& path, char const* text);

}  // namespace Path
}  // namespace Core
}  // namespace Orchid
