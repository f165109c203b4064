/*
 * Maps named entries onto one XML element, in the layout the mode selects. Value writers format to
 * text and hand it to WriteText, which drops the old entry before adding the new one; value
 * readers fetch that text through GetEntryText and parse or copy it. Objects recurse: a temporary
 * stream over the child element, in the same mode, is passed to the object's own read or write.
 * Numbers use the classic locale both ways, so stored text does not depend on the process's
 * locale.
 */
#include "Orchid/Serialization/XmlBaseDataObject.h"

#include "Orchid/Serialization/Base64.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/Serialization/Utf8Text.h"

#include <tinyxml.h>

#include <cstring>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace Orchid {
namespace Serialization {

namespace {

const char kNameAttribute[] = "name";

// The copy comes from new[], so whoever receives it must release it with delete[]. text must not
// be null.
char* CopyText(const char* text)
{
  const std::size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

// Formats with "C" rules at the given precision (general notation for floating values).
template <class T>
bool FormatNumber(const T& value, int precision, std::string& text)
{
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(precision);
  out << value;
  if (out.fail())
    return false;
  text = out.str();
  return true;
}

}  // namespace

CXmlBaseDataObject::CXmlBaseDataObject(TiXmlElement* element, int mode) : m_element(element), m_mode(mode) {}

CXmlBaseDataObject::~CXmlBaseDataObject() {}

// Returns the first match in document order. Typed mode compares only the "name" attribute, so an
// INTEGER and a STRING element with the same name count as the same entry; the other modes compare
// the tag.
TiXmlElement* CXmlBaseDataObject::FindChildByName(const char* name) const
{
  if (m_element == nullptr || name == nullptr)
    return nullptr;
  for (TiXmlElement* child = m_element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    if (m_mode == kTyped) {
      const char* entryName = child->Attribute(kNameAttribute);
      if (entryName != nullptr && std::strcmp(entryName, name) == 0)
        return child;
    } else if (std::strcmp(child->Value(), name) == 0) {
      return child;
    }
  }
  return nullptr;
}

// Null means no entry or an entry without text; callers that must tell these apart ask HasEntry as
// well. The text belongs to the document, so it must be copied before the entry is changed. For
// elements, only the first child node is looked at.
const char* CXmlBaseDataObject::GetEntryText(const char* name) const
{
  if (m_element == nullptr || name == nullptr)
    return nullptr;
  if (m_mode == kAttributes)
    return m_element->Attribute(name);
  const TiXmlElement* child = FindChildByName(name);
  if (child == nullptr || child->FirstChild() == nullptr)
    return nullptr;
  const TiXmlText* text = child->FirstChild()->ToText();
  return text != nullptr ? text->Value() : nullptr;
}

bool CXmlBaseDataObject::HasEntry(const char* name) const
{
  if (m_element == nullptr || name == nullptr)
    return false;
  if (m_mode == kAttributes && m_element->Attribute(name) != nullptr)
    return true;
  // Objects are child elements in attribute mode too, so a missing attribute does not settle the
  // question.
  return FindChildByName(name) != nullptr;
}

bool CXmlBaseDataObject::RemoveEntry(const char* name)
{
  if (m_element == nullptr)
    return false;
  if (name == nullptr)
    return true;
  if (m_mode == kAttributes)
    m_element->RemoveAttribute(name);
  if (TiXmlElement* child = FindChildByName(name))
    m_element->RemoveChild(child);
  return true;
}

void CXmlBaseDataObject::Clear()
{
  if (m_element == nullptr)
    return;
  // This deletes the child nodes only; attributes have to be removed separately.
  m_element->Clear();
  if (m_mode == kAttributes) {
    while (const TiXmlAttribute* attribute = m_element->FirstAttribute()) {
      // The name belongs to the attribute that the next call deletes, hence the copy.
      const std::string attributeName = attribute->Name();
      m_element->RemoveAttribute(attributeName.c_str());
    }
  }
}

bool CXmlBaseDataObject::ReadObject(const char* name, IDeSerialize& target) const
{
  TiXmlElement* child = FindChildByName(name);
  if (child == nullptr)
    return false;
  CXmlBaseDataObject nested(child, m_mode);
  return target.DeSerializeFrom(nested);
}

bool CXmlBaseDataObject::ReadData(const char* name, unsigned char*& data, int& size) const
{
  if (!HasEntry(name))
    return false;
  std::vector<unsigned char> bytes;
  // The size limit keeps the later cast to int in range. data and size are assigned only after
  // decoding succeeded; the caller then owns the array, which is allocated even for zero bytes.
  if (!DecodeBase64(GetEntryText(name), bytes) || bytes.size() > static_cast<std::size_t>(0x7FFFFFFF))
    return false;
  data = new unsigned char[bytes.size()];
  if (!bytes.empty())
    std::memcpy(data, bytes.data(), bytes.size());
  size = static_cast<int>(bytes.size());
  return true;
}

bool CXmlBaseDataObject::ReadString(const char* name, char*& text) const
{
  if (!HasEntry(name))
    return false;
  const char* entryText = GetEntryText(name);
  // An entry that exists without text reads as an empty string, not as a failure.
  text = CopyText(entryText != nullptr ? entryText : "");
  return true;
}

template <class T>
bool CXmlBaseDataObject::ReadNumber(const char* name, T& value) const
{
  const char* text = GetEntryText(name);
  if (text == nullptr)
    return false;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  // Extraction can overwrite its target even when it fails, so it goes to a local first. For an
  // int, "12abc" gives 12, while "abc" or the overflowing "99999999999" leaves value as it was;
  // all three return true.
  T parsed{};
  in >> parsed;
  if (!in.fail())
    value = parsed;
  return true;
}

bool CXmlBaseDataObject::ReadDouble(const char* name, double& value) const { return ReadNumber(name, value); }

bool CXmlBaseDataObject::ReadFloat(const char* name, float& value) const { return ReadNumber(name, value); }

bool CXmlBaseDataObject::ReadInt(const char* name, int& value) const { return ReadNumber(name, value); }

bool CXmlBaseDataObject::ReadBool(const char* name, bool& value) const { return ReadNumber(name, value); }

bool CXmlBaseDataObject::WriteObject(const char* name, const ISerialize& object)
{
  if (m_element == nullptr || name == nullptr)
    return false;
  // The new child goes to the end, so an old one left in place would be found first by later
  // reads.
  RemoveEntry(name);
  TiXmlElement* child = new TiXmlElement(m_mode == kTyped ? "OBJECT" : name);
  if (m_mode == kTyped)
    child->SetAttribute(kNameAttribute, name);
  // The element takes ownership of child, so nothing is deleted here even when the object's own
  // write fails.
  m_element->LinkEndChild(child);
  CXmlBaseDataObject nested(child, m_mode);
  return object.SerializeTo(nested);
}

bool CXmlBaseDataObject::WriteText(const char* name, const char* text, const char* typedTag)
{
  if (m_element == nullptr || name == nullptr)
    return false;
  RemoveEntry(name);
  // Saved text is UTF-8 whatever the caller holds, so that it always parses again.
  const std::string utf8 = text != nullptr ? ToWellFormedUtf8(text, std::strlen(text)) : std::string();
  text = utf8.c_str();
  if (m_mode == kAttributes) {
    m_element->SetAttribute(name, text);
    return true;
  }
  TiXmlElement* child = new TiXmlElement(m_mode == kTyped ? typedTag : name);
  if (m_mode == kTyped)
    child->SetAttribute(kNameAttribute, name);
  child->LinkEndChild(new TiXmlText(text));
  m_element->LinkEndChild(child);
  return true;
}

bool CXmlBaseDataObject::WriteString(const char* name, const char* text) { return WriteText(name, text, "STRING"); }

bool CXmlBaseDataObject::WriteData(const char* name, const unsigned char* data, int size)
{
  // Refused before WriteText runs, so an existing entry survives a negative size.
  if (size < 0)
    return false;
  // The encoded temporary lives until the end of this full expression, which keeps its c_str()
  // valid throughout the call.
  return WriteText(name, EncodeBase64(data, size).c_str(), "DATA");
}

bool CXmlBaseDataObject::WriteDouble(const char* name, const double& value)
{
  std::string text;
  // 17 significant digits are enough to restore a double exactly, so 20 lose nothing: 0.1 is
  // written as 0.10000000000000000555.
  return FormatNumber(value, 20, text) && WriteText(name, text.c_str(), "DOUBLE");
}

bool CXmlBaseDataObject::WriteFloat(const char* name, const float& value)
{
  std::string text;
  // Widening to double is exact, and 11 digits exceed the 9 a float needs: 0.1f is written as
  // 0.10000000149.
  return FormatNumber(static_cast<double>(value), 11, text) && WriteText(name, text.c_str(), "FLOAT");
}

bool CXmlBaseDataObject::WriteInt(const char* name, const int& value)
{
  std::string text;
  // The precision affects floating values only; an int is written with all its digits.
  return FormatNumber(value, 14, text) && WriteText(name, text.c_str(), "INTEGER");
}

bool CXmlBaseDataObject::WriteBool(const char* name, const bool& value)
{
  std::string text;
  // Without boolalpha the text is "1" or "0", the form ReadBool parses; a stored "true" would
  // leave its output unchanged.
  return FormatNumber(value, 5, text) && WriteText(name, text.c_str(), "BOOL");
}

}  // namespace Serialization
}  // namespace Orchid
