#include "Orchid/Serialization/XmlDataObject.h"

#include <tinyxml.h>

#include <cstring>
#include <sstream>
#include <string>

namespace Orchid {
namespace Serialization {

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

bool CXmlDataObject::Adopt(std::unique_ptr<TiXmlDocument> document)
{
  TiXmlElement* root = document->FirstChildElement();
  if (root == nullptr)
    return false;
  TakeDocument(std::move(document));
  SetCurrentElement(root);
  return true;
}

bool CXmlDataObject::LoadFromMemory(const char* data, int size)
{
  if (data == nullptr || size <= 0)
    return false;
  std::istringstream in(std::string(data, static_cast<std::size_t>(size)));
  std::unique_ptr<TiXmlDocument> document(new TiXmlDocument);
  in >> *document;
  if (in.fail() || document->Error())
    return false;
  return Adopt(std::move(document));
}

bool CXmlDataObject::LoadFile(const char* path)
{
  if (path == nullptr)
    return false;
  std::unique_ptr<TiXmlDocument> document(new TiXmlDocument);
  if (!document->LoadFile(path) || document->Error())
    return false;
  return Adopt(std::move(document));
}

bool CXmlDataObject::SaveFile(const char* path) const { return path != nullptr && GetDocument().SaveFile(path); }

}  // namespace Serialization
}  // namespace Orchid
