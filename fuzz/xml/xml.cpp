// Loads arbitrary text into the XML data object, reads every entry of the root (and of its
// child objects, a few levels down) as every type, and checks that the saved text loads again
// with the same root entries.
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/Serialization/XmlDataObject.h"

#include <tinyxml.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using Orchid::Serialization::CXmlBaseDataObject;
using Orchid::Serialization::CXmlDataObject;
using Orchid::Serialization::IDeSerialize;
using Orchid::Serialization::IReadDataStream;

namespace {

void Fail(const char* what)
{
  std::fprintf(stderr, "xml fuzz: %s\n", what);
  std::abort();
}

// Reads each named entry as every type; a successful read of a string or data block hands
// over an array the caller frees.
void ReadEntries(const IReadDataStream& stream, const std::vector<std::string>& names, int depth);

class CNested : public IDeSerialize
{
public:
  CNested(std::vector<std::string> names, int depth) : m_names(std::move(names)), m_depth(depth) {}
  bool DeSerializeFrom(const IReadDataStream& stream) override
  {
    ReadEntries(stream, m_names, m_depth + 1);
    return true;
  }

private:
  std::vector<std::string> m_names;
  int m_depth;
};

void ReadEntries(const IReadDataStream& stream, const std::vector<std::string>& names, int depth)
{
  for (const std::string& name : names) {
    const char* n = name.c_str();
    double d = 0;
    float f = 0;
    int i = 0;
    bool b = false;
    stream.ReadDouble(n, d);
    stream.ReadFloat(n, f);
    stream.ReadInt(n, i);
    stream.ReadBool(n, b);
    char* text = nullptr;
    if (stream.ReadString(n, text)) {
      if (text == nullptr)
        Fail("ReadString succeeded without text");
      (void)std::strlen(text);
      delete[] text;
    }
    unsigned char* data = nullptr;
    int size = -1;
    if (stream.ReadData(n, data, size)) {
      if (size < 0)
        Fail("ReadData gave a negative size");
      volatile unsigned sum = 0;
      for (int k = 0; k < size; ++k)
        sum = sum + data[k];
      delete[] data;
    }
    if (depth < 4) {
      CNested nested(names, depth);
      stream.ReadObject(n, nested);
    }
  }
}

// Attribute and child-element names of an element and of its children, plus a few fixed ones.
std::vector<std::string> EntryNames(const TiXmlElement* root)
{
  std::vector<std::string> names = {"", "name", "value", "DATA"};
  for (const TiXmlElement* e = root; e != nullptr && names.size() < 64;
       e = (e == root ? root->FirstChildElement() : e->NextSiblingElement())) {
    if (e != root && e->Value() != nullptr)
      names.push_back(e->Value());
    for (const TiXmlAttribute* a = e->FirstAttribute(); a != nullptr && names.size() < 64; a = a->Next())
      names.push_back(a->Name());
  }
  return names;
}

// The element's attributes as name, value pairs, in order.
std::vector<std::pair<std::string, std::string>> Attributes(const TiXmlElement* element)
{
  std::vector<std::pair<std::string, std::string>> out;
  for (const TiXmlAttribute* a = element != nullptr ? element->FirstAttribute() : nullptr; a != nullptr; a = a->Next())
    out.emplace_back(a->Name(), a->Value());
  return out;
}

std::string Saved(const CXmlDataObject& object)
{
  char* text = nullptr;
  if (!object.SaveToString(text) || text == nullptr)
    Fail("a loaded document does not save");
  std::string out(text);
  delete[] text;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size > (1u << 20))
    return 0;
  for (int mode : {CXmlBaseDataObject::kAttributes, CXmlBaseDataObject::kElements, CXmlBaseDataObject::kTyped}) {
    CXmlDataObject object("root");
    if (!object.LoadFromMemory(reinterpret_cast<const char*>(data), static_cast<int>(size)))
      return 0;
    const TiXmlElement* root = object.GetDocument().RootElement();
    if (root == nullptr)
      Fail("a loaded document has no root");
    CXmlBaseDataObject view(const_cast<TiXmlElement*>(root), mode);
    ReadEntries(view, EntryNames(root), 0);
    if (mode != CXmlBaseDataObject::kAttributes)
      continue;
    const std::string first = Saved(object);
    CXmlDataObject again("root");
    if (!again.LoadFromMemory(first.data(), static_cast<int>(first.size())))
      Fail("saved text does not load again");
    if (Attributes(again.GetDocument().RootElement()) != Attributes(root))
      Fail("an attribute changes when saved and loaded again");
  }
  return 0;
}
