/*
 * Turns the raw text of attributes into numbers, colours and paths. The number readers fetch the
 * text by name, convert as much of its start as they can, and fall back to the caller's default
 * when nothing converts. The path functions work on text alone, without looking at the disk, and
 * JoinSkinPath tidies the name before leaving the joining to JoinPath.
 */
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

#include "Orchid/CoreUtilities/Path.h"
#include "crt/ClassicLocale.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

bool AttributeEquals(Containers::IConstNamedAttributes const& attributes, char const* name, char const* text)
{
  char const* value = attributes.GetAttribute(name);
  return value != nullptr && text != nullptr && std::strcmp(value, text) == 0;
}

int ReadIntAttribute(Containers::IConstNamedAttributes const& attributes, char const* name, int defaultValue)
{
  char const* value = attributes.GetAttribute(name);
  if (value == nullptr) {
    return defaultValue;
  }
  char* end = nullptr;
  long parsed = std::strtol(value, &end, 10);
  if (end == value) {
    return defaultValue;
  }
  // Where long is wider than int, the cast would lose the high bits, so the value is clamped
  // first. Where both have the same size, strtol has already saturated and neither test holds.
  if (parsed > INT_MAX) {
    return INT_MAX;
  }
  if (parsed < INT_MIN) {
    return INT_MIN;
  }
  return static_cast<int>(parsed);
}

double ReadDoubleAttribute(Containers::IConstNamedAttributes const& attributes, char const* name, double defaultValue)
{
  char const* value = attributes.GetAttribute(name);
  if (value == nullptr) {
    return defaultValue;
  }
  char* end = nullptr;
  double parsed;
  {
    // The scope covers only the conversion, so the caller's locale is back before the result is
    // used.
    Platform::CClassicLocaleScope classic;
    parsed = std::strtod(value, &end);
  }
  return end == value ? defaultValue : parsed;
}

float ReadFloatAttribute(Containers::IConstNamedAttributes const& attributes, char const* name, float defaultValue)
{
  return static_cast<float>(ReadDoubleAttribute(attributes, name, defaultValue));
}

Graphics::CRGBColor& ParseColor(char const* text, Graphics::CRGBColor& color)
{
  char const* hash = text != nullptr ? std::strchr(text, '#') : nullptr;
  if (hash == nullptr) {
    return color;
  }
  // "#80FF8000" gives red 0xFF, green 0x80 and blue 0. Short forms are not expanded: "#FFF" is
  // 0x000FFF, so red 0, green 0x0F and blue 0xFF.
  unsigned long value = std::strtoul(hash + 1, nullptr, 16);
  color.red = static_cast<unsigned char>((value >> 16) & 0xFF);
  color.green = static_cast<unsigned char>((value >> 8) & 0xFF);
  color.blue = static_cast<unsigned char>(value & 0xFF);
  return color;
}

char* JoinPath(char const* folder, char const* name)
{
  Core::CCharString path(folder);
  Core::Path::Append(path, name);
  Core::Path::Normalize(path);
  return path.Duplicate();
}

char* JoinSkinPath(char const* folder, char const* name)
{
  if (name == nullptr) {
    return nullptr;
  }
  Core::CCharString relative(name);
  Core::Path::Normalize(relative);
  bool const noFolder = folder == nullptr || folder[0] == '\0';
  // An absolute name stands by itself only when there is no folder. Otherwise a leading separator
  // yields an empty part, which is dropped, and the name lands under the folder.
  if (noFolder && Core::Path::IsAbsolute(relative)) {
    return relative.Duplicate();
  }
  std::vector<std::string> parts;
  char const* text = relative.CStr();
  while (*text != '\0') {
    char const* end = std::strchr(text, Core::Path::kSeparator);
    std::size_t const length = end != nullptr ? static_cast<std::size_t>(end - text) : std::strlen(text);
    std::string part(text, length);
    if (part == "..") {
      // A ".." with nothing before it to cancel is kept. In "a/../../b/./c" the first ".." removes
      // "a", the second stays and "." is dropped, giving "../b/c".
      if (parts.empty() || parts.back() == "..") {
        parts.push_back(std::move(part));
      } else {
        parts.pop_back();
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    text += length;
    if (*text == Core::Path::kSeparator) {
      ++text;
    }
  }
  Core::CCharString joined;
  for (std::size_t index = 0; index < parts.size(); ++index) {
    if (index > 0) {
      joined.AppendString("/");
    }
    joined.AppendString(parts[index].c_str());
  }
  return JoinPath(folder, joined.CStr());
}

}  // namespace SkinEngine
}  // namespace Orchid
