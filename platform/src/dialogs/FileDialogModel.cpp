/*
 * Holds the decisions behind the Open and Save dialogs, with no window code. The model's
 * constructor turns the request into a title, filters, a start folder and a first name, then reads
 * that folder; opening a folder, going up or choosing a filter reads it again. Resolve judges a
 * typed name without changing anything, and Finish writes an accepted path back and remembers its
 * folder for the next dialog. The remembered folder and the added places are shared by the whole
 * process behind one mutex, while a model's own state has no lock.
 */
#include "FileDialogModel.h"

#include "win32/Shell.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <type_traits>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace dialogs {
namespace {

constexpr std::size_t kMostFilters = 64;
// Texts of a filter list are read only this far, so that a list without its end stops.
constexpr std::size_t kMostFilterText = 4096;
// A folder lists at most this many entries.
constexpr std::size_t kMostEntries = 100000;

// Process-wide state. Whoever touches either field holds the lock, which is not recursive, so
// RememberFolder or DialogPlaces must not be called while holding it.
struct Places
{
  std::mutex lock;
  std::vector<Place> added;
  std::string remembered;
};

// The static is initialized once even when several threads arrive together. It is never deleted,
// so code that runs during exit still finds a live mutex.
Places& ThePlaces()
{
  static Places* places = new Places;  // used until exit
  return *places;
}

// Changes ASCII letters only and ignores the locale. Bytes of multi-byte UTF-8 characters pass
// through unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of bytes the character at this position takes, judged by its lead byte. The result is
// at least 1 and never runs past the end, so callers that advance by it always make progress; the
// position must lie inside the text.
std::size_t SequenceLength(const std::string& text, std::size_t at)
{
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  length = std::min(length, text.size() - at);
  // A broken sequence ends before the first byte that is no continuation byte: for E2 82 41 the
  // lead promises three bytes, but the answer is 2 and the 41 counts as its own character.
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
      return i;
  return length;
}

// Strips spaces only, not tabs or line breaks. A text of nothing but spaces becomes empty.
std::string Trimmed(const std::string& text)
{
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos)
    return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ErrorText(int error)
{
  char buffer[256] = {};
  // The GNU strerror_r answers a text that may live elsewhere; the POSIX one fills the buffer.
  auto answer = strerror_r(error, buffer, sizeof buffer);
  if constexpr (std::is_same<decltype(answer), char*>::value)
    return answer != nullptr ? std::string(answer) : std::string("error ") + std::to_string(error);
  else
    return answer == 0 ? std::string(buffer) : std::string("error ") + std::to_string(error);
}

// The text of the request's file buffer, never read beyond nMaxFile.
std::string RequestFile(const OPENFILENAMEA& request)
{
  if (request.lpstrFile == nullptr || request.nMaxFile == 0)
    return std::string();
  const char* end = static_cast<const char*>(std::memchr(request.lpstrFile, '\0', request.nMaxFile));
  const char* start = request.lpstrFile;
  return std::string(start, end != nullptr ? end : start + request.nMaxFile);
}

// Falls back to the root when getcwd fails, for example because the path does not fit the buffer,
// so callers always have an absolute base.
std::string CurrentFolder()
{
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string("/");
}

// Absolute and clean: relative paths are taken from the base, "~" is home.
std::string Absolute(const std::string& path, const std::string& base)
{
  // Only "~" alone or before a slash means home; "~name" is treated as an ordinary relative name.
  // With home at "/", "~/x" becomes "//x" first, and CleanPath reduces it to "/x".
  if (path == "~" || path.compare(0, 2, "~/") == 0)
    return CleanPath(HomeFolder() + path.substr(1));
  if (!path.empty() && path[0] == '/')
    return CleanPath(path);
  return CleanPath(JoinPath(base, path));
}

// Only a dot after the last slash counts, so "/a.b/c" has no extension. A leading or a trailing
// dot in the name does count: ".preset" and "song." both pass as having one.
bool HasExtension(const std::string& path)
{
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::vector<FileFilter> ParseFilters(const char* list)
{
  std::vector<FileFilter> filters;
  if (list == nullptr)
    return filters;
  std::size_t at = 0;
  // Reads the text at the current position and steps over its NUL. On failure the position stays
  // where it is and the text is left untouched.
  const auto next = [&](std::string* text) {
    const char* start = list + at;
    // The limit covers the whole list, not each text: what has been consumed is taken off, and
    // once 4096 bytes are used the search length is 0 and the list ends. The min keeps the
    // unsigned subtraction from wrapping.
    const void* end = std::memchr(start, '\0', kMostFilterText - std::min(at, kMostFilterText));
    if (end == nullptr)
      return false;
    *text = std::string(start, static_cast<const char*>(end));
    at += text->size() + 1;
    return true;
  };
  while (filters.size() < kMostFilters) {
    std::string description, patterns;
    if (!next(&description) || description.empty() || !next(&patterns))
      break;
    FileFilter filter;
    filter.description = description;
    std::size_t from = 0;
    // Splits at semicolons and drops empty pieces: "*.a; *.b;" gives "*.a" and "*.b". The last
    // piece has no semicolon, so the end of the text stands in for one, and stepping past it ends
    // the loop.
    while (from <= patterns.size()) {
      std::size_t semicolon = patterns.find(';', from);
      if (semicolon == std::string::npos)
        semicolon = patterns.size();
      const std::string pattern = Trimmed(patterns.substr(from, semicolon - from));
      if (!pattern.empty())
        filter.patterns.push_back(pattern);
      from = semicolon + 1;
    }
    filters.push_back(filter);
  }
  return filters;
}

bool MatchesPattern(const std::string& name, const std::string& pattern)
{
  // Without this case "*.*" would demand a dot and miss a name such as "README".
  if (pattern == "*.*" || pattern == "*")
    return true;
  // Greedy matching with one remembered star: where the last '*' was and how far it reached.
  std::size_t n = 0, p = 0;
  std::size_t starAt = std::string::npos, resumeAt = 0;
  while (n < name.size()) {
    // The star is tested before the literal comparison, so a '*' in the pattern is a wildcard even
    // where the name itself contains a '*'. It first matches nothing and grows only when the rest
    // fails.
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += SequenceLength(name, n);
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (starAt != std::string::npos) {
      // On a mismatch the last star swallows one more character and the rest of the pattern is
      // tried again. With "a.b.c" and "*.c", the first dot matches but 'b' is not 'c', so the star
      // grows to "a.b" and the final ".c" fits. Going back to the last star is enough, as earlier
      // ones need no longer match.
      p = starAt + 1;
      resumeAt += SequenceLength(name, resumeAt);
      n = resumeAt;
    } else {
      return false;
    }
  }
  // The name is used up; what remains of the pattern may only be stars, since they alone match
  // nothing.
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

// Used as the comparison for std::sort, so it must stay a strict order: equal names give false
// both ways. Digit runs are compared as text and never converted, so a number of any length cannot
// overflow.
bool NameBefore(const std::string& a, const std::string& b)
{
  std::size_t i = 0, j = 0;
  // The first difference in leading zeros, for names that are otherwise equal.
  int zeros = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::size_t aStart = i, bStart = j;
      while (i < a.size() && a[i] == '0')
        ++i;
      while (j < b.size() && b[j] == '0')
        ++j;
      const std::size_t aDigits = i, bDigits = j;
      while (i < a.size() && IsDigit(a[i]))
        ++i;
      while (j < b.size() && IsDigit(b[j]))
        ++j;
      // Without their leading zeros the longer run is the larger number; runs as long compare
      // digit by digit.
      if (i - aDigits != j - bDigits)
        return i - aDigits < j - bDigits;
      const int order = a.compare(aDigits, i - aDigits, b, bDigits, j - bDigits);
      if (order != 0)
        return order < 0;
      // Only the first difference counts, and it is kept for the end because later text outranks
      // it: "a01b" comes before "a1c", yet "a1" comes before "a01".
      if (zeros == 0 && aDigits - aStart != bDigits - bStart)
        zeros = aDigits - aStart < bDigits - bStart ? -1 : 1;
      continue;
    }
    const char x = Lower(a[i]), y = Lower(b[j]);
    // Compared as unsigned bytes so that non-ASCII characters sort after ASCII ones whether or not
    // char is signed.
    if (x != y)
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    ++i;
    ++j;
  }
  // At least one name is used up here, so the one with nothing left goes first: "file" before
  // "file1".
  if (a.size() - i != b.size() - j)
    return a.size() - i < b.size() - j;
  if (zeros != 0)
    return zeros < 0;
  // Reached by names that differ at most in the case of their letters; the byte order gives them a
  // fixed sequence.
  return a < b;
}

int FindByPrefix(const std::vector<std::string>& names, const std::string& text, int from)
{
  const int count = static_cast<int>(names.size());
  if (text.empty() || count == 0)
    return -1;
  // A start outside the list means the beginning, so a caller may pass the index after the last
  // row. With three names and a start of 2, the order tried is 2, 0, 1.
  from = from < 0 || from >= count ? 0 : from;
  for (int step = 0; step < count; ++step) {
    const int index = (from + step) % count;
    const std::string& name = names[static_cast<std::size_t>(index)];
    if (name.size() < text.size())
      continue;
    bool same = true;
    for (std::size_t i = 0; i < text.size() && same; ++i)
      same = Lower(name[i]) == Lower(text[i]);
    if (same)
      return index;
  }
  return -1;
}

FolderListing ListFolder(const std::string& folder, const std::vector<std::string>& patterns)
{
  FolderListing listing;
  DIR* stream = opendir(folder.c_str());
  if (stream == nullptr) {
    listing.error = ErrorText(errno);
    return listing;
  }
  std::vector<FolderEntry> folders, files;
  // Reaching the limit ends the listing without an error. Hidden, unreadable and filtered-out
  // entries do not count towards it.
  while (folders.size() + files.size() < kMostEntries) {
    // readdir returns null both at the end and on failure, and only a changed errno tells them
    // apart, so it must be cleared before each call. After a failure the entries read so far are
    // still listed alongside the error.
    errno = 0;
    const dirent* entry = readdir(stream);
    if (entry == nullptr) {
      if (errno != 0)
        listing.error = ErrorText(errno);
      break;
    }
    // Copied because the next readdir may overwrite the entry.
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.')
      continue;
    struct stat status;
    if (stat(JoinPath(folder, name).c_str(), &status) != 0)
      continue;  // a link to nothing
    // Folders bypass the patterns, so the user can still walk through them under any filter.
    // Everything else, devices and pipes included, is treated as a file.
    if (S_ISDIR(status.st_mode)) {
      folders.push_back(FolderEntry{name, true});
      continue;
    }
    const bool shown = patterns.empty() || std::any_of(patterns.begin(), patterns.end(),
                                                       [&](const std::string& p) { return MatchesPattern(name, p); });
    if (shown)
      files.push_back(FolderEntry{name, false});
    else
      ++listing.filteredOut;
  }
  closedir(stream);
  const auto byName = [](const FolderEntry& a, const FolderEntry& b) { return NameBefore(a.name, b.name); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  listing.entries = std::move(folders);
  listing.entries.insert(listing.entries.end(), files.begin(), files.end());
  return listing;
}

// Works on the text alone and never asks the file system, so a symbolic link followed by ".."
// leads to the folder holding the link, not to the parent of its target. "/a/./b/../c/" becomes
// "/a/c".
std::string CleanPath(const std::string& path)
{
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> names;
  std::size_t from = 0;
  while (from <= path.size()) {
    std::size_t slash = path.find('/', from);
    if (slash == std::string::npos)
      slash = path.size();
    const std::string name = path.substr(from, slash - from);
    if (name == "..") {
      // A ".." removes the name before it, unless that is itself a kept "..". With nothing to
      // remove it is dropped in an absolute path and kept in a relative one: "/../a" gives "/a",
      // while "../../a" stays as it is.
      if (!names.empty() && names.back() != "..")
        names.pop_back();
      else if (!absolute)
        names.push_back(name);
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    from = slash + 1;
  }
  std::string clean = absolute ? "/" : "";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0)
      clean += '/';
    clean += names[i];
  }
  // A relative path that cancels itself out, such as "a/..", and the empty path both become ".".
  return clean.empty() ? std::string(".") : clean;
}

std::string ParentFolder(const std::string& path)
{
  const std::string clean = CleanPath(path);
  const std::size_t slash = clean.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? std::string("/") : clean.substr(0, slash);
}

// The folder "/" already ends in a slash, so joining it with "a" gives "/a" rather than "//a".
std::string JoinPath(const std::string& folder, const std::string& name)
{
  if (folder.empty())
    return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string LastName(const std::string& path)
{
  const std::string clean = CleanPath(path);
  const std::size_t slash = clean.rfind('/');
  return slash == std::string::npos ? clean : clean.substr(slash + 1);
}

bool IsExistingFolder(const std::string& path)
{
  struct stat status;
  return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// True for whatever exists and is no folder, not just for regular files. Links are followed, so a
// link to a folder is no file here.
bool IsExistingFile(const std::string& path)
{
  struct stat status;
  return !path.empty() && stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// A HOME that is unset or not absolute is passed over in favour of the user database, and "/" is
// the last resort, so the result is always absolute.
std::string HomeFolder()
{
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/')
    return CleanPath(home);
  struct passwd entry;
  struct passwd* found = nullptr;
  char buffer[4096];
  // The found entry points into the local buffer; CleanPath makes a string of its own before the
  // buffer goes away.
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return CleanPath(found->pw_dir);
  return "/";
}

// Returns an empty text when the shell gives no absolute path. Callers need no special case, since
// IsExistingFolder refuses an empty path.
std::string DocumentsFolder()
{
  char path[MAX_PATH] = {};
  if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path) != 0 || path[0] != '/')
    return std::string();
  return CleanPath(path);
}

std::vector<Place> DialogPlaces(const std::string& extraFolder)
{
  std::vector<Place> candidates{{"Home", HomeFolder()}, {"Documents", DocumentsFolder()}};
  {
    Places& places = ThePlaces();
    std::lock_guard<std::mutex> hold(places.lock);
    candidates.insert(candidates.end(), places.added.begin(), places.added.end());
  }
  // The root has no last name, so it is labelled "/".
  if (!extraFolder.empty())
    candidates.push_back(Place{LastName(extraFolder).empty() ? "/" : LastName(extraFolder), extraFolder});
  std::vector<Place> offered;
  for (const Place& place : candidates) {
    // The first label for a path wins: if the documents folder is the home folder, only "Home"
    // appears. Paths are compared as text, so they must already be clean.
    const bool known =
        std::any_of(offered.begin(), offered.end(), [&](const Place& p) { return p.path == place.path; });
    if (!known && IsExistingFolder(place.path))
      offered.push_back(place);
  }
  return offered;
}

std::string RememberedFolder()
{
  Places& places = ThePlaces();
  std::lock_guard<std::mutex> hold(places.lock);
  return places.remembered;
}

void RememberFolder(const std::string& folder)
{
  Places& places = ThePlaces();
  std::lock_guard<std::mutex> hold(places.lock);
  places.remembered = folder;
}

// The extension is given without its dot: "/a/song" with "preset" becomes "/a/song.preset", and
// "/a/song.txt" stays as it is.
std::string WithDefaultExtension(const std::string& path, const char* defaultExtension)
{
  if (defaultExtension == nullptr || defaultExtension[0] == '\0' || HasExtension(path) || IsExistingFile(path))
    return path;
  return path + "." + defaultExtension;
}

DWORD WriteResult(const std::string& path, OPENFILENAMEA* request)
{
  // Checked before anything is written. The extra 1 is for the closing NUL, and the second limit
  // exists because both offsets are stored in a WORD.
  if (path.size() + 1 > request->nMaxFile || path.size() > 0xFFFF)
    return FNERR_BUFFERTOOSMALL;
  const std::size_t slash = path.rfind('/');
  const std::size_t nameOffset = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot in a folder's name does not count. For "/a/b.txt" the name starts at 3 and the extension
  // at 5; for "/a.b/c" the extension offset is 0.
  const bool hasExtension = dot != std::string::npos && dot >= nameOffset;
  std::memcpy(request->lpstrFile, path.c_str(), path.size() + 1);
  request->nFileOffset = static_cast<WORD>(nameOffset);
  request->nFileExtension = static_cast<WORD>(hasExtension ? dot + 1 : 0);
  if (request->lpstrFileTitle != nullptr && request->nMaxFileTitle > 0) {
    // A title that is too long is cut, not refused. The check above for a size over 0 keeps the
    // subtraction from wrapping.
    const std::size_t length = std::min<std::size_t>(path.size() - nameOffset, request->nMaxFileTitle - 1);
    std::memcpy(request->lpstrFileTitle, path.c_str() + nameOffset, length);
    request->lpstrFileTitle[length] = '\0';
  }
  return 0;
}

FileDialogModel::FileDialogModel(bool save, const OPENFILENAMEA& request)
    : save_(save), request_(request), filters_(ParseFilters(request.lpstrFilter))
{
  title_ = request.lpstrTitle != nullptr && request.lpstrTitle[0] != '\0' ? request.lpstrTitle
           : save                                                         ? "Save As"
                                                                          : "Open";
  if (!filters_.empty()) {
    const DWORD index = request.nFilterIndex;
    // The request counts filters from 1 and the model from 0. An index of 0 or beyond the list
    // selects the first filter.
    filter_ = index >= 1 && index <= filters_.size() ? static_cast<int>(index - 1) : 0;
  }
  const std::string here = CurrentFolder();
  std::string initialDir;
  if (request.lpstrInitialDir != nullptr && request.lpstrInitialDir[0] != '\0')
    initialDir = Absolute(request.lpstrInitialDir, here);

  // The folder lpstrFile names or holds, else the initial folder, the last one, documents, home.
  const std::string file = RequestFile(request);
  std::string start;
  if (!file.empty()) {
    // A bare name goes to the name box as it is, even if a folder of that name exists; only a text
    // with a folder part can decide where the dialog starts.
    const bool hasFolder = file[0] == '/' || file[0] == '~' || file.find('/') != std::string::npos;
    const std::string path = Absolute(file, IsExistingFolder(initialDir) ? initialDir : here);
    if (hasFolder && IsExistingFolder(path)) {
      // With "/music/song", an existing folder "/music/song" is opened itself; otherwise "/music"
      // opens with "song" as the first name. If "/music" is missing too, only "song" is kept and
      // the start folder comes from the candidates below.
      start = path;
    } else if (hasFolder && IsExistingFolder(ParentFolder(path))) {
      start = ParentFolder(path);
      initialName_ = LastName(path);
    } else {
      initialName_ = hasFolder ? LastName(path) : file;
    }
  }
  for (const std::string& candidate : {initialDir, RememberedFolder(), DocumentsFolder(), HomeFolder()})
    if (start.empty() && IsExistingFolder(candidate))
      start = candidate;
  if (start.empty())
    start = "/";
  places_ = DialogPlaces(initialDir);
  // Must come after the filter is chosen, because reading the folder already applies its patterns.
  OpenFolder(start);
}

int FileDialogModel::InitialSelection() const
{
  if (initialName_.empty())
    return -1;
  // Compares with the listing as it is now, so the answer changes once another folder or filter is
  // shown. Case must match exactly.
  for (std::size_t i = 0; i < listing_.entries.size(); ++i)
    if (listing_.entries[i].name == initialName_)
      return static_cast<int>(i);
  return -1;
}

bool FileDialogModel::StartsInNameBox() const { return save_ || (!initialName_.empty() && InitialSelection() < 0); }

std::string FileDialogModel::NameInNewFolder(const std::string& text, bool offeredByDialog) const
{
  return offeredByDialog && !save_ ? std::string() : text;
}

bool FileDialogModel::showsReadOnly() const { return !(request_.Flags & OFN_HIDEREADONLY); }

bool FileDialogModel::readOnlyChecked() const { return (request_.Flags & OFN_READONLY) != 0; }

std::vector<std::string> FileDialogModel::Patterns() const
{
  // Without filters the list is empty, which ListFolder takes as showing every file.
  return filter_ >= 0 ? filters_[static_cast<std::size_t>(filter_)].patterns : std::vector<std::string>();
}

bool FileDialogModel::OpenFolder(const std::string& path)
{
  // A relative path starts from the folder being shown; the process's current folder serves only
  // until there is one.
  const std::string clean = Absolute(path, folder_.empty() ? CurrentFolder() : folder_);
  if (!IsExistingFolder(clean))
    return false;
  // Set only after the check, so a refused path leaves the view alone, and before Refresh, which
  // lists this folder.
  folder_ = clean;
  Refresh();
  return true;
}

bool FileDialogModel::Up()
{
  // A plain comparison is enough because the stored folder has been through CleanPath.
  if (folder_ == "/")
    return false;
  return OpenFolder(ParentFolder(folder_));
}

void FileDialogModel::SelectFilter(int index)
{
  if (index < 0 || index >= static_cast<int>(filters_.size()) || index == filter_)
    return;
  filter_ = index;
  Refresh();
}

void FileDialogModel::Refresh() { listing_ = ListFolder(folder_, Patterns()); }

// Position i here is entry i of the listing, so an index found by FindByPrefix in these names can
// be used on the listing directly.
std::vector<std::string> FileDialogModel::Names() const
{
  std::vector<std::string> names;
  for (const FolderEntry& entry : listing_.entries)
    names.push_back(entry.name);
  return names;
}

Outcome FileDialogModel::Resolve(const std::string& typed) const
{
  Outcome outcome;
  // Spaces round a name are a slip of the keyboard, never part of the name.
  const std::string name = Trimmed(typed);
  if (name.empty())
    return outcome;
  const std::string path = Absolute(name, folder_);
  // Tested before any flag, so in a Save dialog too the name of an existing folder opens it rather
  // than being saved to.
  if (IsExistingFolder(path)) {
    outcome.kind = Outcome::Kind::OpenFolder;
    outcome.path = path;
    return outcome;
  }
  // Looks at the typed name because CleanPath has already removed the slash from the path. A
  // trailing slash means a folder, so it must not end up as a file name.
  if (name.back() == '/') {
    outcome.kind = Outcome::Kind::Refuse;
    outcome.message = "The folder " + Quoted(path) + " does not exist.";
    return outcome;
  }
  const DWORD flags = request_.Flags;
  // The extension is added before the checks so that they concern the file finally returned: in
  // "/music" with default "preset", typing "song" asks about replacing "/music/song.preset" if
  // that exists.
  const std::string chosen = WithDefaultExtension(path, request_.lpstrDefExt);
  const std::string folder = ParentFolder(chosen);
  const bool fileMustExist = !save_ && (flags & OFN_FILEMUSTEXIST);
  // A file that must exist implies a folder that must exist. Testing the folder first gives the
  // message that names the missing part.
  if ((fileMustExist || (flags & OFN_PATHMUSTEXIST)) && !IsExistingFolder(folder)) {
    outcome.kind = Outcome::Kind::Refuse;
    outcome.message = "The folder " + Quoted(folder) + " does not exist.\nCheck the name and try again.";
    return outcome;
  }
  if (fileMustExist && !IsExistingFile(chosen)) {
    outcome.kind = Outcome::Kind::Refuse;
    outcome.message = "The file " + Quoted(LastName(chosen)) + " does not exist.\nCheck the name and try again.";
    return outcome;
  }
  outcome.path = chosen;
  if (save_ && (flags & OFN_OVERWRITEPROMPT) && IsExistingFile(chosen)) {
    outcome.kind = Outcome::Kind::ConfirmOverwrite;
    outcome.message = Quoted(LastName(chosen)) + " already exists.\nDo you want to replace it?";
    return outcome;
  }
  outcome.kind = Outcome::Kind::Accept;
  return outcome;
}

DWORD FileDialogModel::Finish(const std::string& path, bool readOnly, OPENFILENAMEA* request) const
{
  // Goes first: if the path does not fit, the filter index, the flags and the remembered folder
  // all stay as they were.
  const DWORD error = WriteResult(path, request);
  if (error != 0)
    return error;
  if (filter_ >= 0)
    request->nFilterIndex = static_cast<DWORD>(filter_ + 1);
  // When the check box is hidden, the caller's read-only flag is left untouched.
  if (showsReadOnly())
    request->Flags = readOnly ? (request->Flags | OFN_READONLY) : (request->Flags & ~OFN_READONLY);
  RememberFolder(ParentFolder(path));
  return 0;
}

}  // namespace dialogs
}  // namespace platform

// Ignores a missing or empty label and a path that is not absolute. The folder need not exist yet,
// since DialogPlaces checks that each time it builds the list.
void PlatformAddFileDialogPlace(LPCSTR label, LPCSTR path)
{
  if (label == nullptr || label[0] == '\0' || path == nullptr || path[0] != '/')
    return;
  const std::string clean = platform::dialogs::CleanPath(path);
  platform::dialogs::Places& places = platform::dialogs::ThePlaces();
  std::lock_guard<std::mutex> hold(places.lock);
  // Paths are compared after cleaning, so "/a/" and "/a" are one place. Adding it again changes
  // its label and keeps its position.
  for (platform::dialogs::Place& place : places.added)
    if (place.path == clean) {
      place.label = label;
      return;
    }
  places.added.push_back(platform::dialogs::Place{label, clean});
}
