#include "Orchid/Serialization/XmlDataObject.h"

#include "Orchid/Serialization/Utf8Text.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace Orchid {
namespace Serialization {

namespace {

// The parser descends recursively: deeper text than this is refused before it is parsed.
const int kMaxNestingDepth = 256;
// Files larger than this are not state, preset or settings files.
const long kMaxFileSize = 64L * 1024 * 1024;

bool StartsWith(const char* text, const char* end, const char* prefix)
{
  const std::size_t length = std::strlen(prefix);
  return static_cast<std::size_t>(end - text) >= length && std::memcmp(text, prefix, length) == 0;
}

// Moves past the terminator, or to the end when it is missing.
const char* Skip(const char* text, const char* end, const char* terminator)
{
  const std::size_t length = std::strlen(terminator);
  for (; text < end; ++text)
    if (StartsWith(text, end, terminator))
      return text + length;
  return end;
}

// A conservative scan of the element nesting: comments, CDATA sections, declarations and
// processing instructions are skipped, quoted attribute values do not count.
bool HasPlausibleNesting(const char* text, std::size_t size)
{
  const char* end = text + size;
  int depth = 0;
  while (text < end) {
    if (*text != '<') {
      ++text;
      continue;
    }
    if (StartsWith(text, end, "<!--"))
      text = Skip(text + 4, end, "-->");
    else if (StartsWith(text, end, "<![CDATA["))
      text = Skip(text + 9, end, "]]>");
    else if (StartsWith(text, end, "<?"))
      text = Skip(text + 2, end, "?>");
    else if (StartsWith(text, end, "<!"))
      text = Skip(text + 2, end, ">");
    else if (StartsWith(text, end, "</")) {
      text = Skip(text + 2, end, ">");
      if (depth > 0)
        --depth;
    } else {
      // An opening tag: find its end outside quoted values.
      ++text;
      char quote = 0;
      bool selfClosing = false;
      for (; text < end; ++text) {
        if (quote) {
          if (*text == quote)
            quote = 0;
        } else if (*text == '"' || *text == '\'')
          quote = *text;
        else if (*text == '>') {
          selfClosing = text[-1] == '/';
          ++text;
          break;
        }
      }
      if (!selfClosing && ++depth > kMaxNestingDepth)
        return false;
    }
  }
  return true;
}

bool ReadWholeFile(const char* path, std::string& content)
{
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr)
    return false;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const std::size_t read = std::fread(buffer, 1, sizeof buffer, file);
    content.append(buffer, read);
    if (content.size() > static_cast<std::size_t>(kMaxFileSize)) {
      ok = false;
      break;
    }
    if (read < sizeof buffer) {
      ok = !std::ferror(file);
      break;
    }
  }
  std::fclose(file);
  return ok;
}

}  // namespace

CXmlDocHolder::CXmlDocHolder() : m_document(new TiXmlDocument) {}

CXmlDocHolder::~CXmlDocHolder() {}

void CXmlDocHolder::TakeDocument(std::unique_ptr<TiXmlDocument> document) { m_document = std::move(document); }

CXmlDataObject::CXmlDataObject(const char* rootName) : CXmlBaseDataObject(nullptr, kAttributes)
{
  GetDocument().LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
  SetCurrentElement(static_cast<TiXmlElement*>(GetDocument().LinkEndChild(new TiXmlElement(rootName ? rootName : ""))));
}

CXmlDataObject::~CXmlDataObject() {}

bool CXmlDataObject::SaveToString(char*& text) const
{
  std::ostringstream out;
  out << GetDocument();
  if (out.fail())
    return false;
  const std::string printed = out.str();
  text = new char[printed.size() + 1];
  std::memcpy(text, printed.c_str(), printed.size() + 1);
  return true;
}

namespace {
const char kDeclarationCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-";
}  // namespace

bool CXmlDataObject::Adopt(std::unique_ptr<TiXmlDocument> document)
{
  TiXmlElement* root = document->FirstChildElement();
  if (root == nullptr)
    return false;
  // A declaration is written back without escapes, so a value with a quote, '&' or '<' would
  // save as a different document. Versions, encoding names and "yes"/"no" need none of them.
  // The parser also takes a declaration inside an element; the whole tree is walked, without
  // recursion.
  const TiXmlNode* node = document->FirstChild();
  while (node != nullptr) {
    if (const TiXmlDeclaration* declaration = node->ToDeclaration())
      for (const char* value : {declaration->Version(), declaration->Encoding(), declaration->Standalone()})
        if (value != nullptr && value[std::strspn(value, kDeclarationCharacters)] != '\0')
          return false;
    if (node->FirstChild() != nullptr) {
      node = node->FirstChild();
      continue;
    }
    while (node != nullptr && node->NextSibling() == nullptr)
      node = node->Parent() != document.get() ? node->Parent() : nullptr;
    if (node != nullptr)
      node = node->NextSibling();
  }
  TakeDocument(std::move(document));
  SetCurrentElement(root);
  return true;
}

namespace {

// Character references give bytes of their own: without a declaration of UTF-8 the parser
// turns one below 256 into that single byte. Every attribute value and text is made UTF-8 in
// the same way as the text was, walking the tree without recursion.
void MakeValuesWellFormed(TiXmlDocument& document)
{
  const auto wellFormed = [](const char* value) {
    const std::size_t size = std::strlen(value);
    return IsWellFormedUtf8(value, size) ? std::string() : ToWellFormedUtf8(value, size);
  };
  TiXmlNode* node = document.FirstChild();
  while (node != nullptr) {
    if (TiXmlElement* element = node->ToElement()) {
      for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr; attribute = attribute->Next()) {
        const std::string value = wellFormed(attribute->Value());
        if (!value.empty())
          attribute->SetValue(value.c_str());
      }
    } else if (TiXmlText* text = node->ToText()) {
      const std::string value = wellFormed(text->Value());
      if (!value.empty())
        text->SetValue(value.c_str());
    }
    if (node->FirstChild() != nullptr) {
      node = node->FirstChild();
      continue;
    }
    while (node != nullptr && node->NextSibling() == nullptr)
      node = node->Parent() != &document ? node->Parent() : nullptr;
    if (node != nullptr)
      node = node->NextSibling();
  }
}

// Parses text up to its first NUL as one block; null when it does not parse. The stream reader
// is not used: it never returns from a NUL inside an element and asserts on some broken
// closing tags. The parser steps over a UTF-8 lead byte's whole sequence without looking for
// the end, which would swallow the bytes after a broken one: bytes that are not UTF-8 are read
// as Latin-1 characters first (whatever encoding is declared), so that what is read saves into
// text that reads the same. The copy ends in NULs all the same.
std::unique_ptr<TiXmlDocument> ParseBlock(const char* data, std::size_t size)
{
  const void* nul = std::memchr(data, 0, size);
  const std::size_t length = nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - data) : size;
  if (length == 0 || !HasPlausibleNesting(data, length))
    return nullptr;
  std::string text = ToWellFormedUtf8(data, length);
  text.append(8, '\0');
  std::unique_ptr<TiXmlDocument> document(new TiXmlDocument);
  document->Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
  if (document->Error())
    return nullptr;
  MakeValuesWellFormed(*document);
  return document;
}

}  // namespace

bool CXmlDataObject::LoadFromMemory(const char* data, int size)
{
  if (data == nullptr || size <= 0)
    return false;
  std::unique_ptr<TiXmlDocument> document = ParseBlock(data, static_cast<std::size_t>(size));
  return document != nullptr && Adopt(std::move(document));
}

bool CXmlDataObject::LoadFile(const char* path)
{
  std::string content;
  if (path == nullptr || !ReadWholeFile(path, content))
    return false;
  // Line ends as the file reader makes them: CR LF and lone CR become LF.
  std::string text;
  text.reserve(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\r') {
      text += '\n';
      if (i + 1 < content.size() && content[i + 1] == '\n')
        ++i;
    } else {
      text += content[i];
    }
  }
  std::unique_ptr<TiXmlDocument> document = ParseBlock(text.data(), text.size());
  return document != nullptr && Adopt(std::move(document));
}

bool CXmlDataObject::SaveFile(const char* path) const { return path != nullptr && GetDocument().SaveFile(path); }

}  // namespace Serialization
}  // namespace Orchid
