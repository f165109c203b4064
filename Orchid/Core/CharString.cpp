/*
 * Implements the string on a growable char array whose count is the length plus one for the
 * terminator. Operations that take outside text and resize the array follow one order: set aside
 * text that lies in the array itself, read the old length, resize, copy, write the terminator. The
 * order matters because the length is derived from the count, and a resize may move the array.
 * Searches and comparisons work on the text from CStr, so they also handle a string without a
 * buffer. Number parsing and formatting run inside a classic locale scope.
 */
#include "Orchid/Core/CharString.h"

#include "crt/ClassicLocale.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Orchid {
namespace Core {

namespace {

// Shared by every empty string; never written.
char const kEmptyText[4] = {0, 0, 0, 0};

std::int32_t TextLength(char const* text)
{
  const std::size_t n = std::strlen(text);
  // Texts of 2 GiB and more cannot be held; the caller's allocation of INT32_MAX fails first.
  return n >= std::size_t(INT32_MAX) ? INT32_MAX - 1 : std::int32_t(n);
}

// A private copy of text when it lies inside the buffer that is about to be resized.
std::unique_ptr<char[]> CopyIfInside(char const*& text, bool inside)
{
  // The caller's text pointer is redirected to the copy, so the returned owner must stay alive
  // until the last read of text. That is why callers hold it in a local they never use again.
  if (!inside || !text)
    return nullptr;
  const std::size_t n = std::strlen(text) + 1;
  std::unique_ptr<char[]> copy(new char[n]);
  std::memcpy(copy.get(), text, n);
  text = copy.get();
  return copy;
}

}  // namespace

CCharString::CCharString(char const* text) { AssignString(text, true); }

CCharString::CCharString(CCharString const& other) { AssignString(other.CStr(), true); }

CCharString& CCharString::operator=(CCharString const& other)
{
  if (this != &other)
    AssignString(other.CStr(), true);
  return *this;
}

CCharString& CCharString::operator=(char const* text)
{
  AssignString(text, true);
  return *this;
}

CCharString::CCharString(CCharString&& other) noexcept
{
  // Count and capacity are read before DetachData, which leaves the source empty.
  const std::int32_t count = other.m_buffer.GetCount();
  const std::int32_t capacity = other.m_buffer.GetCapacity();
  m_buffer.AttachData(other.m_buffer.DetachData(), count, capacity);
}

CCharString& CCharString::operator=(CCharString&& other) noexcept
{
  if (this != &other) {
    const std::int32_t count = other.m_buffer.GetCount();
    const std::int32_t capacity = other.m_buffer.GetCapacity();
    m_buffer.AttachData(other.m_buffer.DetachData(), count, capacity);
  }
  return *this;
}

bool CCharString::PointsInside(char const* text) const
{
  char const* begin = m_buffer.GetData();
  if (!begin || !text)
    return false;
  // Compared as addresses: a text elsewhere is never inside.
  const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(text);
  const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(begin);
  // The range is bounded by capacity rather than count, because the unused tail belongs to the
  // same allocation and goes away with it on a resize.
  return p >= b && p < b + std::uintptr_t(m_buffer.GetCapacity());
}

char const* CCharString::CStr() const { return m_buffer.GetCount() < 2 ? kEmptyText : m_buffer.GetData(); }

std::int32_t CCharString::GetLength() const { return m_buffer.GetCount() < 1 ? 0 : m_buffer.GetCount() - 1; }

void CCharString::AssignString(char const* text, bool allowShrink)
{
  if (!text) {
    m_buffer.SetSize(0, true);
    return;
  }
  auto keep = CopyIfInside(text, PointsInside(text));
  const std::int32_t n = TextLength(text);
  // For "abc", n is 3, the count becomes 4 and the terminator goes to index 3. An empty text
  // differs from null here: it leaves a count of 1.
  m_buffer.SetSize(n + 1, allowShrink);
  std::memcpy(m_buffer.GetData(), text, std::size_t(n));
  m_buffer[n] = 0;
}

void CCharString::AssignTo(CCharString& target) const
{
  if (&target != this)
    target.AssignString(CStr(), true);
}

void CCharString::AppendString(char const* text, bool allowShrink)
{
  if (!text || !*text)
    return;
  auto keep = CopyIfInside(text, PointsInside(text));
  const std::int32_t length = GetLength();
  const std::int32_t n = TextLength(text);
  // The copy starts at the old length and so overwrites the old terminator. Appending "cd" to "ab"
  // gives count 5, with the new bytes at 2 and 3 and the terminator at 4.
  m_buffer.SetSize(length + n + 1, allowShrink);
  std::memcpy(m_buffer.GetData() + length, text, std::size_t(n));
  m_buffer[length + n] = 0;
}

void CCharString::Append(CCharString const& other)
{
  char const* text = other.CStr();
  // Appending a string to itself takes this copy, so "ab" becomes "abab" even if the resize moves
  // the buffer.
  auto keep = CopyIfInside(text, PointsInside(text));
  const std::int32_t length = GetLength();
  const std::int32_t n = TextLength(text);
  m_buffer.SetSize(length + n + 1, true);
  std::memcpy(m_buffer.GetData() + length, text, std::size_t(n));
  m_buffer[length + n] = 0;
}

void CCharString::AppendChars(char const* bytes, std::int32_t n)
{
  if (n < 0 || (n > 0 && !bytes))
    return;
  // CopyIfInside does not fit here: the bytes need not end in a NUL and may contain one, so
  // exactly n of them are saved.
  std::unique_ptr<char[]> keep;
  if (n > 0 && PointsInside(bytes)) {
    keep.reset(new char[std::size_t(n)]);
    std::memcpy(keep.get(), bytes, std::size_t(n));
    bytes = keep.get();
  }
  const std::int32_t length = GetLength();
  // This also runs for n = 0, which gives an empty string a terminated buffer of count 1.
  m_buffer.SetSize(length + n + 1, false);
  if (n > 0)
    std::memcpy(m_buffer.GetData() + length, bytes, std::size_t(n));
  m_buffer[length + n] = 0;
}

void CCharString::Insert(char const* text, std::int32_t position)
{
  const std::int32_t length = GetLength();
  if (!text || position < 0 || position > length)
    return;
  auto keep = CopyIfInside(text, PointsInside(text));
  const std::int32_t n = TextLength(text);
  const std::int32_t tailLength = length - position;
  std::unique_ptr<char[]> tail(new char[std::size_t(tailLength) + 1]);
  // The tail is saved with its terminator before the resize, so the last copy below also ends the
  // text. Inserting "cd" into "abef" at 2 saves "ef", writes "cd" at 2 and puts the tail back at
  // 4.
  std::memcpy(tail.get(), CStr() + position, std::size_t(tailLength) + 1);
  m_buffer.SetSize(length + n + 1, false);
  char* data = m_buffer.GetData();
  std::memcpy(data + position, text, std::size_t(n));
  std::memcpy(data + position + n, tail.get(), std::size_t(tailLength) + 1);
}

void CCharString::Truncate(std::int32_t position, bool allowShrink)
{
  if (position < 0)
    position = 0;
  // Truncating can only shorten; a position at or past the end leaves the text alone.
  if (position >= GetLength())
    return;
  m_buffer[position] = 0;
  m_buffer.SetSize(position + 1, allowShrink);
}

void CCharString::SubString(CCharString& target, std::int32_t start, std::int32_t end) const
{
  const std::int32_t length = GetLength();
  if (start < 0)
    start = 0;
  if (start >= length) {
    target.m_buffer.SetSize(0, true);
    return;
  }
  if (end > length - 1)
    end = length - 1;
  // The end is inclusive, hence the + 1: on "abcdef", start 1 and end 3 give k = 3 and "bcd". An
  // end before the start gives k <= 0 and an empty target.
  const std::int32_t k = end - start + 1;
  if (k <= 0) {
    target.m_buffer.SetSize(0, true);
    return;
  }
  // Resizing the target would disturb the text still to be read when both are one string. The
  // nested call writes to a separate string, so it goes only one level deep.
  if (&target == this) {
    CCharString copy;
    SubString(copy, start, end);
    target.AssignString(copy.CStr(), true);
    return;
  }
  target.m_buffer.SetSize(k + 1, true);
  std::memcpy(target.m_buffer.GetData(), CStr() + start, std::size_t(k));
  target.m_buffer[k] = 0;
}

void CCharString::Left(CCharString& target, std::int32_t n) const
{
  const std::int32_t length = GetLength();
  if (n > length)
    n = length;
  if (n <= 0) {
    target.m_buffer.SetSize(0, true);
    return;
  }
  // The first n characters are already in place, so cutting the rest is enough.
  if (&target == this) {
    target.Truncate(n, true);
    return;
  }
  target.m_buffer.SetSize(n + 1, true);
  std::memcpy(target.m_buffer.GetData(), CStr(), std::size_t(n));
  target.m_buffer[n] = 0;
}

std::int32_t CCharString::ReplaceAll(char const* pattern, char const* replacement)
{
  // A null or empty pattern counts as 0 occurrences, so past this point the pattern has at least
  // one character and the loop below moves forward on each match.
  const std::int32_t k = CountOccurrences(pattern);
  if (k == 0)
    return 0;
  if (!replacement)
    replacement = "";
  const std::int32_t length = GetLength();
  const std::int32_t patternLength = TextLength(pattern);
  const std::int32_t replacementLength = TextLength(replacement);
  // Worked out in 64 bits so that many long replacements cannot overflow. Replacing "," by "--" in
  // "a,b,c" gives 5 + 2 * (2 - 1) = 7.
  const std::int64_t newLength =
      std::int64_t(length) + std::int64_t(k) * (std::int64_t(replacementLength) - patternLength);
  if (newLength >= INT32_MAX)
    return 0;  // cannot be held; the text is left as it was
  if (newLength == 0) {
    m_buffer.SetSize(0, true);
    return k;
  }
  // The result is built in a separate array while the old buffer stays untouched, so pattern and
  // replacement may point into this very string.
  char* result = new char[std::size_t(newLength) + 1];
  char const* text = CStr();
  char* out = result;
  std::int32_t from = 0;
  // This must find the same matches as CountOccurrences, since the array was sized from that
  // count. Both resume right after the previous match.
  for (std::int32_t found = FindString(pattern, 0); found >= 0; found = FindString(pattern, from)) {
    std::memcpy(out, text + from, std::size_t(found - from));
    out += found - from;
    std::memcpy(out, replacement, std::size_t(replacementLength));
    out += replacementLength;
    from = found + patternLength;
  }
  // The + 1 carries the terminator over; after a match at the very end it is the only byte copied.
  std::memcpy(out, text + from, std::size_t(length - from) + 1);
  m_buffer.AttachData(result, std::int32_t(newLength) + 1, std::int32_t(newLength) + 1);
  return k;
}

bool CCharString::EqualsString(char const* text) const { return std::strcmp(CStr(), text ? text : "") == 0; }

// Comparing texts rather than counts makes a string without a buffer equal to one that holds only
// a terminator.
bool CCharString::operator==(CCharString const& other) const { return std::strcmp(CStr(), other.CStr()) == 0; }

std::int32_t CCharString::FindChar(std::int32_t from, char c) const
{
  if (from < 0)
    from = 0;
  char const* text = CStr();
  const std::int32_t length = GetLength();
  for (std::int32_t i = from; i <= length; ++i)
    if (text[i] == c)
      return i;
  return -1;
}

std::int32_t CCharString::FindLastChar(char c, std::int32_t from) const
{
  const std::int32_t length = GetLength();
  if (from < 0 || from > length)
    from = length;
  char const* text = CStr();
  for (std::int32_t i = from; i >= 0; --i)
    if (text[i] == c)
      return i;
  return -1;
}

std::int32_t CCharString::FindString(char const* pattern, std::int32_t from) const
{
  if (!pattern)
    return -1;
  if (from < 0)
    from = 0;
  if (from >= GetLength())
    return -1;
  char const* text = CStr();
  // An empty pattern matches at from itself, whereas CountOccurrences reports 0 for it.
  char const* found = std::strstr(text + from, pattern);
  return found ? std::int32_t(found - text) : -1;
}

std::int32_t CCharString::CountOccurrences(char const* pattern) const
{
  if (!pattern || !*pattern)
    return 0;
  const std::size_t patternLength = std::strlen(pattern);
  std::int32_t count = 0;
  // Stepping by the whole pattern length keeps matches from overlapping: "aa" occurs once in
  // "aaa".
  for (char const* p = std::strstr(CStr(), pattern); p; p = std::strstr(p + patternLength, pattern))
    ++count;
  return count;
}

char const* CCharString::GetCharPointer(std::int32_t index) const
{
  if (index < 0 || index > GetLength())
    return nullptr;
  return CStr() + index;
}

char* CCharString::GetCharPointer(std::int32_t index)
{
  if (index < 0 || index > GetLength())
    return nullptr;
  if (m_buffer.GetCount() < 1) {
    // Give an empty string a writable terminator rather than the shared constant.
    m_buffer.SetSize(1, false);
    m_buffer[0] = 0;
  }
  return m_buffer.GetData() + index;
}

void CCharString::ToLower()
{
  const std::int32_t length = GetLength();
  // The pointer may be null for an empty string; the length is then 0 and the loop does not touch
  // it.
  char* data = m_buffer.GetData();
  for (std::int32_t i = 0; i < length; ++i)
    if (data[i] >= 'A' && data[i] <= 'Z')
      data[i] = char(data[i] - 'A' + 'a');
}

bool CCharString::ToDouble(double& value) const
{
  char const* text = CStr();
  char* end = nullptr;
  double parsed;
  {
    // The scope makes "." the decimal point whatever locale the program has set, and it ends as
    // soon as the number is parsed.
    Platform::CClassicLocaleScope classic;
    parsed = std::strtod(text, &end);
  }
  // Trailing text is accepted: "12abc" yields 12 and true, while "abc" consumes nothing and fails.
  if (end == text)
    return false;
  value = parsed;
  return true;
}

void CCharString::Format(char const* format, ...)
{
  std::va_list arguments;
  va_start(arguments, format);
  FormatV(format, arguments);
  va_end(arguments);
}

void CCharString::FormatV(char const* format, std::va_list arguments)
{
  if (!format) {
    AssignString("", false);
    return;
  }
  // Formatted aside first: the arguments may point into this string's own buffer.
  char local[256];
  std::unique_ptr<char[]> large;
  char const* text = local;
  int n;
  {
    Platform::CClassicLocaleScope classic;
    std::va_list copy;
    // Each vsnprintf call uses up the list it is given, so both passes work on a copy of the
    // original arguments.
    va_copy(copy, arguments);
    n = std::vsnprintf(local, sizeof local, format, copy);
    va_end(copy);
    // The returned length excludes the terminator: 255 characters just fit the local array, while
    // 256 need a second pass into 257 bytes.
    if (n >= int(sizeof local)) {
      large.reset(new char[std::size_t(n) + 1]);
      va_copy(copy, arguments);
      n = std::vsnprintf(large.get(), std::size_t(n) + 1, format, copy);
      va_end(copy);
      text = large.get();
    }
  }
  if (n < 0 || n >= INT32_MAX - 1)
    n = 0;  // an encoding error (or a text too long to hold) leaves the empty text
  m_buffer.SetSize(n + 1, false);
  std::memcpy(m_buffer.GetData(), text, std::size_t(n));
  m_buffer[n] = 0;
}

void CCharString::Reserve(std::int32_t n, bool allowShrink)
{
  if (n < 0)
    n = 0;
  const std::int32_t length = GetLength();
  // The first resize makes the room and the second restores the count without giving that room
  // back. For "abc" and n = 10 the count goes to 11 and then to 4.
  m_buffer.SetSize(n + 1, allowShrink);
  m_buffer.SetSize(length + 1, false);
  m_buffer[length] = 0;
}

char* CCharString::Duplicate() const
{
  const std::int32_t count = m_buffer.GetCount();
  // Even without a buffer the caller gets a real one-byte array, so the result is never null and
  // is released the same way in both cases.
  if (!m_buffer.GetData() || count < 1) {
    char* copy = new char[1];
    copy[0] = 0;
    return copy;
  }
  char* copy = new char[std::size_t(count)];
  std::memcpy(copy, m_buffer.GetData(), std::size_t(count));
  return copy;
}

void CCharString::AttachBuffer(char* text)
{
  if (!text) {
    m_buffer.Free();
    return;
  }
  const std::int32_t count = TextLength(text) + 1;
  m_buffer.AttachData(text, count, count);
}

char* CCharString::Detach() { return m_buffer.DetachData(); }

void CCharString::Clear() { m_buffer.Free(); }

std::uint32_t HashCharString(CCharString const& text)
{
  std::uint32_t h = 0;
  // Going through signed char gives the same hash whether plain char is signed or not. For "ab"
  // the result is 97 * 5 + 98 = 583. Like operator==, it stops at the first NUL, so equal strings
  // hash alike.
  for (char const* p = text.CStr(); *p; ++p)
    h = h * 5u + std::uint32_t(std::int32_t(static_cast<signed char>(*p)));
  return h;
}

}  // namespace Core
}  // namespace Orchid
