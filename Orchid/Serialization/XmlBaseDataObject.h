// A data stream over one element of an XML document: one level of entries. Nested objects are
// child elements, read and written through a temporary data object over the child.
#pragma once

#include "Orchid/Serialization/DataStream.h"

class TiXmlElement;

namespace Orchid {
namespace Serialization {

class CXmlBaseDataObject : public virtual IReadWriteDataStream
{
public:
  // How entries map onto XML; nested objects keep their parent's mode.
  enum EMode
  {
    kAttributes = 0,  // objects as child elements named by the entry, values as attributes
    kElements = 1,    // every entry a child element named by the entry; values as its text
    kTyped = 2        // child elements "OBJECT", "STRING", "DATA", ... with attribute "name"
  };

  // The element is not owned; null gives an object whose every operation fails.
  CXmlBaseDataObject(TiXmlElement* element, int mode);
  ~CXmlBaseDataObject() override;
  CXmlBaseDataObject(const CXmlBaseDataObject&) = delete;
  CXmlBaseDataObject& operator=(const CXmlBaseDataObject&) = delete;

  virtual bool HasEntry(const char* name) const;
  // Removes the attribute (attribute mode) and the first element of the entry; false only
  // without a current element.
  virtual bool RemoveEntry(const char* name);
  virtual void Clear();

  bool ReadObject(const char* name, IDeSerialize& target) const override;
  // False when the text is not valid base64.
  bool ReadData(const char* name, unsigned char*& data, int& size) const override;
  bool ReadString(const char* name, char*& text) const override;
  // The number readers return true whenever the entry has text, and change the output only
  // when the text begins with a number of the kind ("C" rules; trailing characters ignored).
  bool ReadDouble(const char* name, double& value) const override;
  bool ReadFloat(const char* name, float& value) const override;
  bool ReadInt(const char* name, int& value) const override;
  bool ReadBool(const char* name, bool& value) const override;

  bool WriteObject(const char* name, const ISerialize& object) override;
  bool WriteData(const char* name, const unsigned char* data, int size) override;
  bool WriteString(const char* name, const char* text) override;
  bool WriteDouble(const char* name, const double& value) override;
  bool WriteFloat(const char* name, const float& value) override;
  bool WriteInt(const char* name, const int& value) override;
  bool WriteBool(const char* name, const bool& value) override;

  int GetMode() const { return m_mode; }

protected:
  TiXmlElement* GetCurrentElement() const { return m_element; }
  void SetCurrentElement(TiXmlElement* element) { m_element = element; }

private:
  TiXmlElement* FindChildByName(const char* name) const;
  const char* GetEntryText(const char* name) const;
  // Writes a formatted value: an attribute or element with text, or a typed element.
  bool WriteText(const char* name, const char* text, const char* typedTag);
  template <class T>
  bool ReadNumber(const char* name, T& value) const;

  TiXmlElement* m_element;
  int m_mode;
};

}  // namespace Serialization
}  // namespace Orchid
