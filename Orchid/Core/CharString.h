// The framework string: a growable char array whose count includes the terminating NUL.
//
// A count of 0 or 1 means "empty"; readers of an empty string get one shared, read-only empty
// text, so the text pointer handed out is never null. Texts cross interfaces as char const*;
// a CCharString is what a class keeps when it owns a copy.
#pragma once

#include "Orchid/Core/DynamicVector.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Orchid {
namespace Core {

class CCharString
{
public:
  CCharString() = default;
  CCharString(char const* text);  // null gives the empty string
  CCharString(CCharString const& other);
  CCharString& operator=(CCharString const& other);
  CCharString& operator=(char const* text);
  // Moving hands the buffer over; the source is left empty with no buffer.
  CCharString(CCharString&& other) noexcept;
  CCharString& operator=(CCharString&& other) noexcept;
  ~CCharString() = default;

  // The text, or the shared empty text when the count is below 2.
  char const* CStr() const;
  char const* GetCStr() const { return CStr(); }
  std::int32_t GetLength() const;

  // Null frees the buffer; otherwise sizes to strlen + 1 and copies the text with its NUL.
  void AssignString(char const* text, bool allowShrink = true);
  void AssignTo(CCharString& target) const;
  // Null or "" does nothing.
  void AppendString(char const* text, bool allowShrink = false);
  void Append(CCharString const& other);
  void AppendChars(char const* bytes, std::int32_t n);
  // Needs a text and 0 <= position <= length, else does nothing.
  void Insert(char const* text, std::int32_t position);
  void Truncate(std::int32_t position, bool allowShrink = false);

  // Copies the inclusive range start..end into target (end clamped to the last character).
  void SubString(CCharString& target, std::int32_t start, std::int32_t end) const;
  // Copies the first n characters into target.
  void Left(CCharString& target, std::int32_t n) const;
  // Replaces every non-overlapping occurrence, left to right; returns how many.
  std::int32_t ReplaceAll(char const* pattern, char const* replacement);

  bool EqualsString(char const* text) const;  // null compares as ""
  bool NotEqualsString(char const* text) const { return !EqualsString(text); }
  bool operator==(CCharString const& other) const;
  bool operator!=(CCharString const& other) const { return !(*this == other); }

  // Index of the first c at or after from, the terminator included (so NUL finds the length),
  // or -1.
  std::int32_t FindChar(std::int32_t from, char c) const;
  // Index of the last c at or before from, or -1; a from outside 0..length starts at length.
  std::int32_t FindLastChar(char c, std::int32_t from) const;
  // Index of the first occurrence of pattern at or after from, or -1 (also when from >= length).
  std::int32_t FindString(char const* pattern, std::int32_t from = 0) const;
  std::int32_t CountOccurrences(char const* pattern) const;
  // Pointer to the character at index for 0 <= index <= length (length: the terminator), or
  // null.
  char const* GetCharPointer(std::int32_t index) const;
  char* GetCharPointer(std::int32_t index);

  // ASCII upper case to lower case, in place ("C" mapping; UTF-8 sequences are left alone).
  void ToLower();
  // Parses a leading number ("C" rules, leading blanks allowed); true when at least one
  // character was consumed. On false, value is unchanged.
  bool ToDouble(double& value) const;

  // printf-style formatting with "C" number rules, bounded: the string grows as needed, and
  // arguments may point into this string's own text. A null format gives the empty string.
  void Format(char const* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  void FormatV(char const* format, std::va_list arguments);

  // Room for n characters; the length is unchanged (an empty string ends with count 1).
  void Reserve(std::int32_t n, bool allowShrink = false);

  // A new array (array new, at least one byte) with a copy of the text; the caller frees it.
  char* Duplicate() const;
  // Frees the current buffer and adopts text (made with array new); count = capacity =
  // strlen + 1. Null empties the string and leaves no buffer.
  void AttachBuffer(char* text);
  // Hands the buffer (possibly null) to the caller and leaves the string empty.
  char* Detach();
  void Clear();

  // Direct access to the underlying array, for callers that fill the buffer themselves.
  void SetSize(std::int32_t count, bool allowShrink) { m_buffer.SetSize(count, allowShrink); }
  std::int32_t GetCount() const { return m_buffer.GetCount(); }
  std::int32_t GetCapacity() const { return m_buffer.GetCapacity(); }
  char* GetBuffer() { return m_buffer.GetData(); }
  bool HasBuffer() const { return m_buffer.GetData() != nullptr; }

private:
  bool PointsInside(char const* text) const;

  TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier> m_buffer;
};

// h = h * 5 + c over the characters taken as signed bytes, wrapping; 0 for the empty string.
std::uint32_t HashCharString(CCharString const& text);

}  // namespace Core
}  // namespace Orchid

// Hash sets and maps keyed by framework strings use the framework's own hash.
namespace std {
template <>
struct hash<Orchid::Core::CCharString>
{
  size_t operator()(Orchid::Core::CCharString const& text) const { return Orchid::Core::HashCharString(text); }
};
}  // namespace std
