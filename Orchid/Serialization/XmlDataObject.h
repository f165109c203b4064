// The data stream that persists: a whole XML document whose root element holds the entries in
// attribute mode. The state blob is its compact text, preset and settings files its files.
#pragma once

#include "Orchid/Serialization/XmlBaseDataObject.h"

#include <memory>

class TiXmlDocument;

namespace Orchid {
namespace Serialization {

// Owns the document.
class CXmlDocHolder
{
public:
  CXmlDocHolder();
  virtual ~CXmlDocHolder();
  CXmlDocHolder(const CXmlDocHolder&) = delete;
  CXmlDocHolder& operator=(const CXmlDocHolder&) = delete;

  TiXmlDocument& GetDocument() { return *m_document; }
  const TiXmlDocument& GetDocument() const { return *m_document; }

protected:
  // Replaces the held document.
  void TakeDocument(std::unique_ptr<TiXmlDocument> document);

private:
  std::unique_ptr<TiXmlDocument> m_document;
};

class CXmlDataObject : public CXmlDocHolder, public CXmlBaseDataObject
{
public:
  // The declaration (version 1.0, encoding utf-8) and one empty root element of that name.
  explicit CXmlDataObject(const char* rootName);
  ~CXmlDataObject() override;

  // The compact text followed by a NUL, as a new array the caller frees with array delete.
  bool SaveToString(char*& text) const;
  // Parses the block up to its first NUL and makes its first element the root, whatever its
  // tag; plain text after the last element is ignored. Text that does not parse, or nests
  // elements deeper than 256 levels, is refused and leaves the object as it was.
  bool LoadFromMemory(const char* data, int size);
  // The same for a file (of at most 64 MiB), its line ends made LF.
  bool LoadFile(const char* path);
  // The pretty-printed text, after the byte-order mark when the loaded file had one.
  bool SaveFile(const char* path) const;

private:
  bool Adopt(std::unique_ptr<TiXmlDocument> document);
};

}  // namespace Serialization
}  // namespace Orchid
