// What the Open and Save dialogs show and decide, apart from how they are drawn: the filters of
// a request, a folder's entries as the dialog lists them, the places it offers, and what a typed
// or chosen name leads to under the request's flags. Paths are absolute UTF-8 texts.
#pragma once

#include "win32/Dialogs.h"

#include <string>
#include <vector>

namespace platform {
namespace dialogs {

struct FileFilter
{
  std::string description;
  std::vector<std::string> patterns;  // "*.preset"; the request separates several with ";"
};

// The filters of an lpstrFilter list (pairs of NUL-terminated texts, ending in an empty one); null
// gives none. A pair without its pattern ends the list; at most 64 filters are read.
std::vector<FileFilter> ParseFilters(const char* list);

// '*' matches any run of characters, '?' one character (a whole UTF-8 sequence), anything else
// itself, case-sensitively as the file system compares. "*.*" matches every name, with a dot or
// without.
bool MatchesPattern(const std::string& name, const std::string& pattern);

struct FolderEntry
{
  std::string name;
  bool folder = false;
};

struct FolderListing
{
  std::vector<FolderEntry> entries;
  std::string error;            // why the folder could not be read ("Permission denied"); empty when it was
  std::size_t filteredOut = 0;  // files that the patterns left out
};

// The order of the list, as people count: a run of digits compares as the number it writes
// ("Many 2" before "Many 10"), letters without case (ASCII); names equal so far go by fewer
// leading zeros, then byte by byte.
bool NameBefore(const std::string& a, const std::string& b);

// The first name from `from` on (wrapping round) that starts with the text, letters compared
// without case (ASCII); -1 when none does.
int FindByPrefix(const std::vector<std::string>& names, const std::string& text, int from);

// The folders of a folder and those of its files that match one of the patterns (every file when
// there is none), folders first, each part in name order. Hidden entries (a leading '.') are left
// out; symbolic links are followed, and one whose target is missing is left out.
FolderListing ListFolder(const std::string& folder, const std::vector<std::string>& patterns);

// Lexically clean: one '/' between names, no "." and ".." (".." above the root stays at the
// root), no trailing '/' except for the root itself. A relative path stays relative.
std::string CleanPath(const std::string& path);
// The folder that holds the path ("/" for the root and what lies directly below it).
std::string ParentFolder(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);
// The last name of a path ("" for the root).
std::string LastName(const std::string& path);
bool IsExistingFolder(const std::string& path);
bool IsExistingFile(const std::string& path);
// $HOME (else the user database's home), documents as the shell names them.
std::string HomeFolder();
std::string DocumentsFolder();

struct Place
{
  std::string label;
  std::string path;
};

// Home, documents, the places added with PlatformAddFileDialogPlace, and the extra folder when it
// is given: each that exists, each path once.
std::vector<Place> DialogPlaces(const std::string& extraFolder);

// The folder the last accepted dialog of the process was in; "" before the first.
std::string RememberedFolder();
void RememberFolder(const std::string& folder);

// The path a chosen name stands for: a name without an extension takes the default extension,
// unless it names an existing file as it is.
std::string WithDefaultExtension(const std::string& path, const char* defaultExtension);

// Writes an accepted path into the request: lpstrFile, nFileOffset, nFileExtension, the file
// title when asked for. 0, or FNERR_BUFFERTOOSMALL (and nothing written) when it does not fit.
DWORD WriteResult(const std::string& path, OPENFILENAMEA* request);

// What a name typed or chosen in the dialog leads to.
struct Outcome
{
  enum class Kind
  {
    Nothing,           // an empty name
    OpenFolder,        // path is a folder: the dialog shows it
    Refuse,            // message says why; the dialog stays
    ConfirmOverwrite,  // message asks; Yes accepts path
    Accept,
  };
  Kind kind = Kind::Nothing;
  std::string path;
  std::string message;
};

class FileDialogModel
{
public:
  // The request must outlive the model; it is read, never written, here.
  FileDialogModel(bool save, const OPENFILENAMEA& request);

  bool save() const { return save_; }
  // lpstrTitle, else "Open" or "Save As".
  const std::string& title() const { return title_; }
  const std::string& folder() const { return folder_; }
  const FolderListing& listing() const { return listing_; }
  const std::vector<FileFilter>& filters() const { return filters_; }
  // The chosen filter, 0-based; -1 without filters.
  int filter() const { return filter_; }
  const std::vector<Place>& places() const { return places_; }
  // The name box's first text: the name part of lpstrFile.
  const std::string& initialName() const { return initialName_; }
  // The entry of the listing that lpstrFile names, else -1.
  int InitialSelection() const;
  // Where the keyboard starts: in the name box, its text selected so that typing replaces it,
  // for Save and for an Open whose first name names nothing here (a placeholder); else in the
  // list.
  bool StartsInNameBox() const;
  // The name box's text once the dialog shows another folder. A name the dialog put there (the
  // first one, or a file chosen in the list) belongs to the folder left: an Open dialog drops
  // it, so that it is never offered as if it were here. A typed name stays, and so does every
  // name of a Save dialog, which is the name to save under.
  std::string NameInNewFolder(const std::string& text, bool offeredByDialog) const;
  // Whether the read-only check box shows (no OFN_HIDEREADONLY), and its first state.
  bool showsReadOnly() const;
  bool readOnlyChecked() const;

  // Shows another folder; false (and nothing changes) when the path is no folder. A folder that
  // cannot be read opens empty, its listing's error saying why.
  bool OpenFolder(const std::string& path);
  // The parent of the current folder; false at the root.
  bool Up();
  void SelectFilter(int index);
  void Refresh();

  // The names of the listing, in its order.
  std::vector<std::string> Names() const;
  // What accepting the name leads to: relative to the current folder, "~" for home, without the
  // spaces round it.
  Outcome Resolve(const std::string& typed) const;
  // Completes the request with an accepted path and the read-only state; remembers its folder.
  // 0 or FNERR_BUFFERTOOSMALL.
  DWORD Finish(const std::string& path, bool readOnly, OPENFILENAMEA* request) const;

private:
  std::vector<std::string> Patterns() const;

  bool save_;
  const OPENFILENAMEA& request_;
  std::string title_;
  std::string folder_;
  std::string initialName_;
  FolderListing listing_;
  std::vector<FileFilter> filters_;
  int filter_ = -1;
  std::vector<Place> places_;
};

}  // namespace dialogs
}  // namespace platform
