/*
 * Keeps a small registry in one text file and serves the Reg calls from it. The tree is not
 * cached: WithRegistry takes the locks, loads and parses the whole file, runs an action on the
 * tree and saves it if the action reports a change. An open key is therefore a path and not a
 * pointer into a tree, and it is looked up again in each call that uses it. g_mutex guards the set
 * of open handles and the load-change-save sequence within the process; a lock file does the
 * latter between processes.
 */
#include "com/Registry.h"

#include "HexDigit.h"
#include "win32/Shell.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// File format (text, one record per line, "\n" line ends):
//   OrchidRegistry 1
//   K <key path>                  a key, path relative to the root, segments joined by "\"
//   V <name> <type> <data>        a value of the key named by the last K line (the root before)
// Names and path segments are percent-encoded (bytes outside "!".."~", "%" and "\" as %XX);
// an empty value name is "@" (a literal "@" is "%40"); data is lower-case hex.

namespace {

const char kHeader[] = "OrchidRegistry 1";
const std::size_t kMaxFileSize = 16u << 20;
const std::size_t kMaxNameLength = 255;
// Counted from the root, so an open key's own depth is part of it.
const std::size_t kMaxDepth = 64;
const std::size_t kMaxValueSize = 1u << 20;
const LSTATUS kKeyDeleted = ERROR_KEY_DELETED;

struct Value
{
  std::string name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// A key owns its children through unique_ptr, so a Key keeps its address when siblings are added
// and the vector reallocates. Parse and OpenOrCreate hold such pointers while they add keys.
struct Key
{
  std::string name;
  std::vector<Value> values;
  std::vector<std::unique_ptr<Key>> children;
};

typedef std::vector<std::string> Path;

// An open key: the path of names from the root.
struct Handle
{
  Path path;
};

std::mutex g_mutex;
// Owns the open handles. An HKEY from a caller is looked up here by address before it is
// dereferenced, so a closed or made-up handle gives an error instead of a bad read.
std::set<Handle*> g_handles;

// Ignores case for A to Z alone, independent of the locale; other bytes, such as those of UTF-8
// letters, must match exactly.
bool SameName(const std::string& a, const std::string& b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z')
      x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z')
      y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y)
      return false;
  }
  return true;
}

Key* FindChild(Key* key, const std::string& name)
{
  for (auto& child : key->children)
    if (SameName(child->name, name))
      return child.get();
  return nullptr;
}

Key* FindKey(Key* root, const Path& path)
{
  Key* key = root;
  for (const auto& name : path) {
    key = FindChild(key, name);
    if (!key)
      return nullptr;
  }
  return key;
}

Value* FindValue(Key* key, const std::string& name)
{
  for (auto& value : key->values)
    if (SameName(value.name, name))
      return &value;
  return nullptr;
}

bool ValidName(const std::string& name)
{
  if (name.empty() || name.size() > kMaxNameLength)
    return false;
  for (char c : name)
    if (c == '\\' || c == 0)
      return false;
  return true;
}

// Splits "a\b\c" into names; a null or empty text gives no names. Empty segments are refused.
bool SplitPath(LPCSTR text, Path* path)
{
  path->clear();
  if (!text || !*text)
    return true;
  std::string current;
  // The terminator is handled like a separator, so the last name is pushed by the same branch.
  // "a\b" gives two names, while "a\" and "a\\b" contain an empty one and are refused.
  for (const char* p = text;; ++p) {
    if (*p == '\\' || *p == 0) {
      if (!ValidName(current))
        return false;
      path->push_back(current);
      current.clear();
      if (*p == 0)
        break;
    } else {
      current += *p;
    }
  }
  return path->size() <= kMaxDepth;
}

// --- file location -------------------------------------------------------------------------

// Reads never create folders; the first write makes the folders it needs.
std::string RegistryFile(bool writes)
{
  const char* file = std::getenv("ORCHID_REGISTRY_FILE");
  if (file && *file)
    return file;
  char folder[MAX_PATH];
  const int which = writes ? (CSIDL_APPDATA | CSIDL_FLAG_CREATE) : CSIDL_APPDATA;
  if (SHGetFolderPathA(nullptr, which, nullptr, SHGFP_TYPE_CURRENT, folder) != 0 || !folder[0])
    return std::string();
  return std::string(folder) + "/Orchid/registry";
}

bool MakeFolders(const std::string& file)
{
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos || slash == 0)
    return true;
  const std::string folder = file.substr(0, slash);
  // Creates each level from the top: for "/a/b/registry" it makes "/a" and then "/a/b". Starting
  // at 1 skips the leading slash, and EEXIST is the normal case for levels already there.
  for (std::size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      const std::string part = folder.substr(0, i);
      if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    }
  }
  return true;
}

// Serialises changes between processes: an exclusive lock on "<file>.lock".
class CFileLock
{
public:
  explicit CFileLock(const std::string& file)
  {
    if (!MakeFolders(file))
      return;
    // The lock is on a file of its own because Save renames a new file over the registry, and a
    // lock on the replaced file would not stop a process that opens the new one. O_CLOEXEC keeps a
    // program started meanwhile from inheriting the lock.
    m_fd = open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0)
      while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~CFileLock()
  {
    if (m_fd >= 0)
      close(m_fd);
  }

private:
  int m_fd = -1;
};

// --- encoding ------------------------------------------------------------------------------

const char kHex[] = "0123456789abcdef";

std::string EncodeName(const std::string& name, bool valueName)
{
  if (valueName && name.empty())
    return "@";
  std::string out;
  for (unsigned char c : name) {
    // Spaces and line ends must be escaped because they separate fields and records: "my key"
    // becomes "my%20key".
    if (c <= ' ' || c > '~' || c == '%' || c == '\\' || (valueName && c == '@')) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool DecodeName(const std::string& text, bool valueName, std::string* name)
{
  name->clear();
  if (valueName && text == "@")
    return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Two characters must follow the "%": "%4" is refused, "%41" gives 4 * 16 + 1 = 65, the
      // letter A.
      if (i + 2 >= text.size())
        return false;
      const int hi = com_text::HexDigit(text[i + 1]);
      const int lo = com_text::HexDigit(text[i + 2]);
      if (hi < 0 || lo < 0)
        return false;
      *name += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (c <= ' ' || c > '~' || c == '\\' || (valueName && c == '@')) {
      return false;
    } else {
      *name += c;
    }
  }
  // A value name may be empty or contain "\"; a key segment may not.
  return valueName ? name->size() <= kMaxNameLength && name->find('\0') == std::string::npos : ValidName(*name);
}

bool DecodeHex(const std::string& text, std::vector<BYTE>* data)
{
  if (text.size() % 2 != 0 || text.size() / 2 > kMaxValueSize)
    return false;
  data->clear();
  data->reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = com_text::HexDigit(text[i]);
    const int lo = com_text::HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0)
      return false;
    data->push_back(static_cast<BYTE>(hi * 16 + lo));
  }
  return true;
}

bool DecodeType(const std::string& text, DWORD* type)
{
  if (text.empty() || text.size() > 2)
    return false;
  DWORD v = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + static_cast<DWORD>(c - '0');
  }
  *type = v;
  return true;
}

// Each single space separates, so empty fields are kept. A value without data is written as "V
// name 1 " and still splits into four fields, the last one empty.
std::vector<std::string> SplitFields(const std::string& line)
{
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = line.find(' ', start);
    fields.push_back(line.substr(start, space == std::string::npos ? std::string::npos : space - start));
    if (space == std::string::npos)
      break;
    start = space + 1;
  }
  return fields;
}

// --- reading and writing the file ----------------------------------------------------------

bool Parse(const std::string& text, Key* root)
{
  std::size_t pos = 0;
  bool first = true;
  Key* current = root;
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    if (end == std::string::npos)
      return false;  // every record ends with a line end; a cut file is refused
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (first) {
      if (line != kHeader)
        return false;
      first = false;
      continue;
    }
    const std::vector<std::string> fields = SplitFields(line);
    if (fields[0] == "K" && fields.size() == 2) {
      Path path;
      std::string segment;
      std::size_t s = 0;
      const std::string& p = fields[1];
      for (;;) {
        // Splits before decoding, so an escaped "%5C" is never taken for a separator; ValidName
        // then refuses it inside a segment.
        const std::size_t bs = p.find('\\', s);
        std::string name;
        if (!DecodeName(p.substr(s, bs == std::string::npos ? std::string::npos : bs - s), false, &name))
          return false;
        path.push_back(name);
        if (path.size() > kMaxDepth)
          return false;
        if (bs == std::string::npos)
          break;
        s = bs + 1;
      }
      current = root;
      // Parents without a K line of their own are created on the way, and a repeated K line
      // selects the existing key again.
      for (const auto& name : path) {
        Key* child = FindChild(current, name);
        if (!child) {
          current->children.push_back(std::unique_ptr<Key>(new Key));
          child = current->children.back().get();
          child->name = name;
        }
        current = child;
      }
    } else if (fields[0] == "V" && fields.size() == 4) {
      Value value;
      if (!DecodeName(fields[1], true, &value.name) || !DecodeType(fields[2], &value.type) ||
          !DecodeHex(fields[3], &value.data))
        return false;
      Value* existing = FindValue(current, value.name);
      if (existing)
        *existing = std::move(value);
      else
        current->values.push_back(std::move(value));
    } else {
      return false;
    }
  }
  // An empty text has no header and is refused, unlike a file that does not exist, which Load
  // takes as an empty tree.
  return !first;
}

void WriteKey(const Key& key, const std::string& path, std::string* out)
{
  if (!path.empty())
    *out += "K " + path + "\n";
  // Values go out before the children, because Parse gives a V line to the latest K line. A key
  // without values still has its K line and so survives a reload.
  for (const auto& value : key.values) {
    *out += "V " + EncodeName(value.name, true) + " " + std::to_string(value.type) + " ";
    for (BYTE b : value.data) {
      *out += kHex[b >> 4];
      *out += kHex[b & 15];
    }
    *out += "\n";
  }
  for (const auto& child : key.children)
    WriteKey(*child, path.empty() ? EncodeName(child->name, false) : path + "\\" + EncodeName(child->name, false), out);
}

// ERROR_SUCCESS with the tree (empty when there is no file), ERROR_BADDB when the file does
// not parse or is too large.
LSTATUS Load(const std::string& file, Key* root)
{
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f)
    return errno == ENOENT ? ERROR_SUCCESS : ERROR_BADDB;
  std::string text;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    // Tested before the append, so the text in memory never grows past the limit.
    if (text.size() + n > kMaxFileSize) {
      std::fclose(f);
      return ERROR_BADDB;
    }
    text.append(buffer, n);
  }
  // fread returns 0 at the end and on an error alike; ferror tells them apart and must be asked
  // before fclose.
  const bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (readError)
    return ERROR_BADDB;
  // Parsed into a separate tree so root keeps its contents when the file is refused.
  Key parsed;
  if (!Parse(text, &parsed))
    return ERROR_BADDB;
  *root = std::move(parsed);
  return ERROR_SUCCESS;
}

// Writes a new file beside the old one and renames it over the old one.
LSTATUS Save(const std::string& file, const Key& root)
{
  std::string text = std::string(kHeader) + "\n";
  WriteKey(root, "", &text);
  if (!MakeFolders(file))
    return ERROR_CANTWRITE;
  // In the same folder, so rename stays on one file system and replaces the old file in one step.
  // The process id keeps processes apart, and g_mutex the threads within one.
  const std::string temporary = file + ".new." + std::to_string(static_cast<long>(getpid()));
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    return ERROR_CANTWRITE;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t w = write(fd, text.data() + done, text.size() - done);
    if (w < 0 && errno == EINTR)
      continue;
    if (w <= 0) {
      close(fd);
      unlink(temporary.c_str());
      return ERROR_CANTWRITE;
    }
    done += static_cast<std::size_t>(w);
  }
  // fsync comes before rename, so the file name does not point to the new file until its data has
  // been flushed. A reader sees either the old file or the complete new one.
  if (fsync(fd) != 0 || close(fd) != 0 || rename(temporary.c_str(), file.c_str()) != 0) {
    unlink(temporary.c_str());
    return ERROR_CANTWRITE;
  }
  return ERROR_SUCCESS;
}

// Resolves a handle (HKEY_CLASSES_ROOT or an open key) to its path.
LSTATUS HandlePath(HKEY key, Path* path)
{
  // The root is a fixed constant and not a Handle, so it is tested before the cast.
  if (key == HKEY_CLASSES_ROOT) {
    path->clear();
    return ERROR_SUCCESS;
  }
  Handle* handle = reinterpret_cast<Handle*>(key);
  if (!g_handles.count(handle))
    return ERROR_INVALID_HANDLE;
  *path = handle->path;
  return ERROR_SUCCESS;
}

// The caller must hold g_mutex. The handle lives until RegCloseKey, even if its key is deleted
// first.
HKEY NewHandle(const Path& path)
{
  Handle* handle = new Handle;
  handle->path = path;
  g_handles.insert(handle);
  return reinterpret_cast<HKEY>(handle);
}

// The key a handle names in the loaded tree: ERROR_INVALID_HANDLE for an unknown handle,
// ERROR_KEY_DELETED when the key is gone.
LSTATUS OpenedKey(Key& root, HKEY key, Key** target)
{
  Path path;
  const LSTATUS status = HandlePath(key, &path);
  if (status != ERROR_SUCCESS)
    return status;
  *target = FindKey(&root, path);
  return *target ? ERROR_SUCCESS : kKeyDeleted;
}

// Runs `action` on the loaded tree under both locks; saves when it reports a change.
template <typename Action>
LSTATUS WithRegistry(bool writes, Action action)
{
  // Held until the return, and std::mutex is not recursive, so an action must not call a Reg
  // function or WithRegistry itself.
  std::lock_guard<std::mutex> guard(g_mutex);
  const std::string file = RegistryFile(writes);
  if (file.empty())
    return writes ? ERROR_CANTWRITE : ERROR_FILE_NOT_FOUND;
  // Taken before Load and held past Save, so a change made by another process in between cannot be
  // lost. Reads go without it, since Save swaps in complete files.
  std::unique_ptr<CFileLock> fileLock;
  if (writes)
    fileLock.reset(new CFileLock(file));
  Key root;
  LSTATUS status = Load(file, &root);
  if (status != ERROR_SUCCESS)
    return status;
  bool changed = false;
  status = action(root, changed);
  if (status == ERROR_SUCCESS && changed)
    status = Save(file, root);
  return status;
}

LSTATUS OpenOrCreate(HKEY key, LPCSTR subKey, PHKEY result, LPDWORD disposition, bool create)
{
  if (!result)
    return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Path relative;
  if (!SplitPath(subKey, &relative))
    return create ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND;
  Path opened;
  bool created = false;
  const LSTATUS status = WithRegistry(create, [&](Key& root, bool& changed) -> LSTATUS {
    LSTATUS found = HandlePath(key, &opened);
    if (found != ERROR_SUCCESS)
      return found;
    Key* current = FindKey(&root, opened);
    if (!current)
      return kKeyDeleted;
    // For example, an open key at depth 60 takes at most 4 more names.
    if (opened.size() + relative.size() > kMaxDepth)
      return ERROR_INVALID_PARAMETER;
    for (const auto& name : relative) {
      Key* child = FindChild(current, name);
      if (!child) {
        if (!create)
          return ERROR_FILE_NOT_FOUND;
        current->children.push_back(std::unique_ptr<Key>(new Key));
        child = current->children.back().get();
        child->name = name;
        created = true;
      }
      // Takes the stored spelling: opening "FOO" when the key is "Foo" records "Foo".
      opened.push_back(child->name);
      current = child;
    }
    // Creating a key that already exists changes nothing, so the file is not rewritten.
    changed = created;
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS)
    return status;
  // The handle exists only once the change is safely in the file.
  std::lock_guard<std::mutex> guard(g_mutex);
  // g_mutex was free for a moment, so the key may be gone again by now; the handle then reports
  // ERROR_KEY_DELETED when used.
  if (disposition)
    *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(opened);
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, SECURITY_ATTRIBUTES*, PHKEY result,
                        LPDWORD disposition)
{
  return OpenOrCreate(key, subKey, result, disposition, true);
}

LSTATUS RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result)
{
  return OpenOrCreate(key, subKey, result, nullptr, true);
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result)
{
  return OpenOrCreate(key, subKey, result, nullptr, false);
}

LSTATUS RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) { return OpenOrCreate(key, subKey, result, nullptr, false); }

LSTATUS RegCloseKey(HKEY key)
{
  if (key == HKEY_CLASSES_ROOT)
    return ERROR_SUCCESS;
  std::lock_guard<std::mutex> guard(g_mutex);
  Handle* handle = reinterpret_cast<Handle*>(key);
  // Erasing first means a second close finds nothing and never reaches the delete.
  if (!g_handles.erase(handle))
    return ERROR_INVALID_HANDLE;
  delete handle;
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
  if ((!data && size) || size > kMaxValueSize)
    return ERROR_INVALID_PARAMETER;
  const std::string name = valueName ? valueName : "";
  if (name.size() > kMaxNameLength)
    return ERROR_INVALID_PARAMETER;
  std::vector<BYTE> bytes(data, data + size);
  // Stored strings end in a null byte: "ab" given with size 2 is kept as 3 bytes.
  if ((type == REG_SZ || type == REG_EXPAND_SZ) && (bytes.empty() || bytes.back() != 0))
    bytes.push_back(0);
  return WithRegistry(true, [&](Key& root, bool& changed) -> LSTATUS {
    Key* target = nullptr;
    const LSTATUS status = OpenedKey(root, key, &target);
    if (status != ERROR_SUCCESS)
      return status;
    Value* value = FindValue(target, name);
    if (!value) {
      target->values.push_back(Value());
      value = &target->values.back();
      value->name = name;
    }
    value->type = type;
    value->data = bytes;
    changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
  if (data && !size)
    return ERROR_INVALID_PARAMETER;
  const std::string name = valueName ? valueName : "";
  return WithRegistry(false, [&](Key& root, bool&) -> LSTATUS {
    Key* target = nullptr;
    const LSTATUS status = OpenedKey(root, key, &target);
    if (status != ERROR_SUCCESS)
      return status;
    const Value* value = FindValue(target, name);
    if (!value)
      return ERROR_FILE_NOT_FOUND;
    if (type)
      *type = value->type;
    const DWORD length = static_cast<DWORD>(value->data.size());
    // With null data the call just reports the type and length, so a caller can size its buffer
    // first.
    if (data) {
      // A 10-byte value and a 4-byte buffer give ERROR_MORE_DATA with *size set to 10 and nothing
      // copied.
      if (*size < length) {
        *size = length;
        return ERROR_MORE_DATA;
      }
      if (length)
        std::memcpy(data, value->data.data(), length);
    }
    if (size)
      *size = length;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName)
{
  const std::string name = valueName ? valueName : "";
  return WithRegistry(true, [&](Key& root, bool& changed) -> LSTATUS {
    Key* target = nullptr;
    const LSTATUS status = OpenedKey(root, key, &target);
    if (status != ERROR_SUCCESS)
      return status;
    for (auto it = target->values.begin(); it != target->values.end(); ++it) {
      if (SameName(it->name, name)) {
        // The erase makes the iterator invalid, so the loop ends here; names are unique within a
        // key.
        target->values.erase(it);
        changed = true;
        return ERROR_SUCCESS;
      }
    }
    return ERROR_FILE_NOT_FOUND;
  });
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR, LPDWORD, FILETIME*)
{
  if (!name || !nameSize)
    return ERROR_INVALID_PARAMETER;
  return WithRegistry(false, [&](Key& root, bool&) -> LSTATUS {
    Key* target = nullptr;
    const LSTATUS status = OpenedKey(root, key, &target);
    if (status != ERROR_SUCCESS)
      return status;
    // The index is a position in the tree loaded by this call, so deleting a child moves the later
    // ones down by one.
    if (index >= target->children.size())
      return ERROR_NO_MORE_ITEMS;
    const std::string& child = target->children[index]->name;
    // The size passed in counts the terminator and the size returned does not: "CLSID" needs 6 and
    // reports 5.
    if (child.size() + 1 > *nameSize)
      return ERROR_MORE_DATA;
    std::memcpy(name, child.c_str(), child.size() + 1);
    *nameSize = static_cast<DWORD>(child.size());
    return ERROR_SUCCESS;
  });
}

LSTATUS RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD nameSize)
{
  DWORD size = nameSize;
  return RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
}

namespace {

LSTATUS DeleteKey(HKEY key, LPCSTR subKey, bool tree)
{
  Path relative;
  if (!SplitPath(subKey, &relative))
    return ERROR_FILE_NOT_FOUND;
  // Without tree a subkey must be named; an open key cannot be deleted through its own handle.
  if (relative.empty() && !tree)
    return ERROR_INVALID_PARAMETER;
  return WithRegistry(true, [&](Key& root, bool& changed) -> LSTATUS {
    Key* base = nullptr;
    const LSTATUS status = OpenedKey(root, key, &base);
    if (status != ERROR_SUCCESS)
      return status;
    if (relative.empty()) {
      // Everything below `key`, the key itself and its values stay.
      changed = !base->children.empty();
      base->children.clear();
      return ERROR_SUCCESS;
    }
    // For "a\b\c" the parent is "a\b" and the name "c"; a single name gives an empty parent path,
    // which FindKey resolves to base.
    Path parentPath(relative.begin(), relative.end() - 1);
    Key* parent = FindKey(base, parentPath);
    if (!parent)
      return ERROR_FILE_NOT_FOUND;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
      if (SameName((*it)->name, relative.back())) {
        // A plain delete refuses a key that has subkeys; its values do not prevent it and go with
        // it.
        if (!tree && !(*it)->children.empty())
          return ERROR_ACCESS_DENIED;
        // Erasing the unique_ptr frees the whole subtree. Handles to keys in it stay open and
        // report ERROR_KEY_DELETED, until a key of the same path is created again.
        parent->children.erase(it);
        changed = true;
        return ERROR_SUCCESS;
      }
    }
    return ERROR_FILE_NOT_FOUND;
  });
}

}  // namespace

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey) { return DeleteKey(key, subKey, false); }

LSTATUS RegDeleteTreeA(HKEY key, LPCSTR subKey) { return DeleteKey(key, subKey, true); }
