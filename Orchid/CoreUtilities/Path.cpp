/*
 * Edits path strings in place and cuts them into newly allocated folder, title and extension
 * texts. The cutting functions share two index searches, one for the start of the last component
 * and one for its last dot. The editing functions build on each other: joining goes through the
 * trailing-separator step, and the relative conversion normalises both path and folder so that a
 * plain prefix comparison is enough.
 */
#include "Orchid/CoreUtilities/Path.h"

#include <cstring>
#include <string>

namespace Orchid {
namespace Core {
namespace Path {

namespace {

char* NewText(char const* begin, std::size_t length)
{
  // The length leaves out the terminator, which is added here, so a piece from the middle of a
  // path can be copied.
  char* text = new char[length + 1];
  std::memcpy(text, begin, length);
  text[length] = '\0';
  return text;
}

// Index of the first character of the last component.
std::size_t LastComponentStart(char const* path)
{
  char const* separator = std::strrchr(path, kSeparator);
  return separator == nullptr ? 0 : static_cast<std::size_t>(separator - path) + 1;
}

// Index of the last dot of the last component, or -1.
long ExtensionStart(char const* path)
{
  std::size_t const start = LastComponentStart(path);
  // Starting at the last component keeps dots in folder names out: for "a.b/c" the start is 4, no
  // dot follows, and the result is -1.
  char const* dot = std::strrchr(path + start, '.');
  return dot == nullptr ? -1 : static_cast<long>(dot - path);
}

bool EndsWithSeparator(CCharString const& path)
{
  int const length = path.GetLength();
  return length > 0 && path.CStr()[length - 1] == kSeparator;
}

void BackslashesToSeparators(CCharString& path)
{
  if (path.FindChar(0, '\\') >= 0) {
    path.ReplaceAll("\\", "/");
  }
}

}  // namespace

bool IsAbsolute(char const* path) { return path != nullptr && path[0] == kSeparator; }

void EnsureTrailingSeparator(CCharString& path)
{
  if (path.GetLength() > 0 && !EndsWithSeparator(path)) {
    path.AppendString("/", false);
  }
}

void Append(CCharString& path, char const* name)
{
  EnsureTrailingSeparator(path);
  if (name != nullptr && name[0] != '\0') {
    path.AppendString(name, false);
  }
}

void Normalize(CCharString& path)
{
  char const* text = path.CStr();
  // The result is built apart because text still points into the path's own buffer while the loop
  // reads it.
  std::string result;
  result.reserve(static_cast<std::size_t>(path.GetLength()));
  for (; *text != '\0'; ++text) {
    char const c = *text == '\\' ? kSeparator : *text;
    // Only a separator that follows another is dropped, so a leading one survives and the path
    // stays absolute: "/a//b/" becomes "/a/b/".
    if (c == kSeparator && !result.empty() && result.back() == kSeparator) {
      continue;
    }
    result.push_back(c);
  }
  if (result.size() != static_cast<std::size_t>(path.GetLength()) || result != path.CStr()) {
    path.AssignString(result.c_str(), true);
  }
}

bool MakeAbsolute(CCharString& path, char const* base)
{
  if (IsAbsolute(path)) {
    return false;
  }
  CCharString joined(base);
  Normalize(joined);
  BackslashesToSeparators(path);
  Append(joined, path.CStr());
  path = joined;
  return true;
}

bool MakeRelative(CCharString& path, char const* folder)
{
  Normalize(path);
  if (folder == nullptr || folder[0] == '\0') {
    return false;
  }
  CCharString prefix(folder);
  // The separator makes the prefix end at a component boundary, so the folder "/a/b" does not
  // claim "/a/bc/d". Normalising afterwards merges it with one that the folder already ended in.
  prefix.AppendString("/", false);
  Normalize(prefix);
  int const prefixLength = prefix.GetLength();
  if (std::strncmp(path.CStr(), prefix.CStr(), static_cast<std::size_t>(prefixLength)) != 0) {
    return false;
  }
  // The remainder is copied first because it lies inside the buffer that the assignment to path
  // replaces.
  CCharString rest(path.CStr() + prefixLength);
  path = rest;
  return true;
}

char* GetExtension(char const* path)
{
  if (path == nullptr) {
    return NewText("", 0);
  }
  long const dot = ExtensionStart(path);
  if (dot < 0) {
    return NewText("", 0);
  }
  return NewText(path + dot, std::strlen(path + dot));
}

char* GetFolder(char const* path)
{
  if (path == nullptr) {
    return NewText("", 0);
  }
  return NewText(path, LastComponentStart(path));
}

char* GetLastComponent(char const* path)
{
  if (path == nullptr) {
    return NewText("", 0);
  }
  char const* component = path + LastComponentStart(path);
  return NewText(component, std::strlen(component));
}

char* GetFileTitle(char const* path)
{
  if (path == nullptr) {
    return NewText("", 0);
  }
  std::size_t const start = LastComponentStart(path);
  long const dot = ExtensionStart(path);
  // Only the last extension is cut off: in "/x/a.tar.gz" the component starts at 3, the dot is at
  // 8, and the title is "a.tar".
  std::size_t const end = dot < 0 ? std::strlen(path) : static_cast<std::size_t>(dot);
  return NewText(path + start, end - start);
}

void InsertBeforeExtension(CCharString& path, char const* text)
{
  long const dot = ExtensionStart(path.CStr());
  if (dot >= 0 && text != nullptr) {
    // With "_1" and "x/a.wav" the dot is at index 3, which gives "x/a_1.wav".
    path.Insert(text, static_cast<int>(dot));
  }
}

}  // namespace Path
}  // namespace Core
}  // namespace Orchid
