/*
 * Checks a printf-style format and prints one double with it. FindConversion does the checking for
 * all three public functions, and FormatNumber uses the span it finds to split the format into
 * leading text, conversion and trailing text. Only the conversion reaches snprintf; the rest is
 * copied by the append helpers, which share the write position and keep the buffer terminated.
 */
#include "Orchid/DataModel/Objects/NumberFormat.h"

#include "crt/ClassicLocale.h"

#include <cstdio>
#include <cstring>

namespace Orchid {
namespace DataModel {
namespace Objects {

namespace {

// Where the single conversion of a valid format starts and ends (one past its letter).
struct ConversionSpan
{
  std::size_t begin = 0;
  std::size_t end = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scans a conversion after its '%' at `i`; on success `i` is one past the conversion letter.
bool ScanFloatConversion(char const* f, std::size_t& i)
{
  // strchr also finds the terminating zero of its set, so the end of the format must be tested
  // separately, here and at the letter check below.
  while (f[i] != '\0' && std::strchr("-+ #0", f[i]) != nullptr)
    ++i;
  int digits = 0;
  while (IsDigit(f[i])) {
    ++i;
    if (++digits > 2)
      return false;
  }
  if (f[i] == '.') {
    ++i;
    digits = 0;
    while (IsDigit(f[i])) {
      ++i;
      if (++digits > 2)
        return false;
    }
  }
  // Anything but these letters fails, which also rejects "*" and length modifiers such as "l",
  // since they would change the arguments snprintf expects.
  if (f[i] == '\0' || std::strchr("fFeEgG", f[i]) == nullptr)
    return false;
  ++i;
  return true;
}

bool FindConversion(char const* format, ConversionSpan& span)
{
  if (format == nullptr)
    return false;
  bool found = false;
  std::size_t i = 0;
  while (format[i] != '\0') {
    if (format[i] != '%') {
      ++i;
      continue;
    }
    // Skipping both characters keeps the second '%' from starting a conversion: in "%%%.1f" the
    // conversion begins at index 2.
    if (format[i + 1] == '%') {
      i += 2;
      continue;
    }
    // A second conversion would make snprintf read an argument that is not passed.
    if (found)
      return false;
    std::size_t const begin = i;
    ++i;
    if (!ScanFloatConversion(format, i))
      return false;
    span.begin = begin;
    span.end = i;
    found = true;
  }
  return found;
}

// Appends literal format text, turning "%%" into '%'.
void AppendLiteral(char* buffer, std::size_t size, std::size_t& used, char const* text, std::size_t length)
{
  // One place stays reserved for the terminator, so text that does not fit is cut off.
  for (std::size_t i = 0; i < length && used + 1 < size; ++i) {
    buffer[used++] = text[i];
    if (text[i] == '%' && i + 1 < length && text[i + 1] == '%')
      ++i;
  }
  buffer[used] = '\0';
}

void AppendText(char* buffer, std::size_t size, std::size_t& used, char const* text)
{
  for (; text != nullptr && *text != '\0' && used + 1 < size; ++text)
    buffer[used++] = *text;
  buffer[used] = '\0';
}

}  // namespace

bool FindNumberConversion(char const* format, std::size_t& begin, std::size_t& end)
{
  // The outputs are written only on success; after a failure the caller's values are unchanged.
  ConversionSpan span;
  if (!FindConversion(format, span))
    return false;
  begin = span.begin;
  end = span.end;
  return true;
}

bool IsValidNumberFormat(char const* format)
{
  ConversionSpan span;
  return FindConversion(format, span);
}

int FormatNumber(char* buffer, std::size_t size, char const* format, double value, char const* siPrefix)
{
  if (buffer == nullptr || size == 0)
    return 0;
  buffer[0] = '\0';
  ConversionSpan span;
  if (!FindConversion(format, span))
    return 0;

  char conversion[16] = {};
  std::size_t const conversionLength = span.end - span.begin;
  // Flags may repeat without limit, so a valid conversion can still be too long for the array. The
  // strict bound leaves a zero behind the copied text as terminator.
  if (conversionLength >= sizeof(conversion))
    return 0;
  std::memcpy(conversion, format + span.begin, conversionLength);

  // Widths and precisions are at most 99, so the number fits whatever the value.
  char number[512];
  {
    Platform::CClassicLocaleScope classic;
    std::snprintf(number, sizeof(number), conversion, value);
  }

  std::size_t used = 0;
  // With "%.1f Hz", 2.5 and the prefix "k", the span is 0..4, the leading text is empty and the
  // result is "2.5k Hz".
  AppendLiteral(buffer, size, used, format, span.begin);
  AppendText(buffer, size, used, number);
  AppendText(buffer, size, used, siPrefix);
  AppendLiteral(buffer, size, used, format + span.end, std::strlen(format + span.end));
  return static_cast<int>(used);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
