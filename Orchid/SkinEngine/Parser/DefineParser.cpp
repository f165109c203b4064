/*
 * Keeps a table of elements defined in terms of another element, each stored as its attributes
 * under its name. Define fills the table, and ApplyDefinition later lends the stored attributes to
 * an element that uses the name and returns the base type. The table can also be written to a
 * stream and read back. An entry enters it only with a base_type that differs from its own name, a
 * rule checked both when defining and when reading.
 */
#include "Orchid/SkinEngine/Parser/DefineParser.h"

#include "Orchid/Serialization/EntryNames.h"
#include "Orchid/Serialization/SerializableNamedPointer.h"
#include "Orchid/SkinEngine/Parser/SerializableNamedAttributes.h"

#include <cstring>
#include <vector>

namespace Orchid {
namespace SkinEngine {

namespace {

constexpr char kBaseType[] = "base_type";

}  // namespace

CDefineParser::CDefineParser(Core::IMessageLog* log) : m_log(log) {}

CDefineParser::~CDefineParser() { Clear(); }

// The text follows the name directly, so callers begin it with ": ". Without a log nothing is
// reported, but the return values of the callers stay the same.
void CDefineParser::Report(int kind, char const* name, char const* text) const
{
  if (m_log == nullptr) {
    return;
  }
  Core::CCharString message(name);
  message.AppendString(text);
  m_log->AddMessage(kind, message.CStr(), 0);
}

void CDefineParser::Define(char const* name, Containers::IConstNamedAttributes const& attributes)
{
  if (name == nullptr) {
    return;
  }
  auto existing = m_definitions.find(Core::CCharString(name));
  if (existing == m_definitions.end()) {
    AddDefinition(name, attributes);
    return;
  }
  m_definitions.erase(existing);
  AddDefinition(name, attributes);
  Report(Core::IMessageLog::kWarning, name,
         ": this element has already been defined. The new definition overrides the previous one.");
}

// The missing base_type is handled first because strcmp must not receive null. The attributes are
// stored as a separate object owned by the table.
bool CDefineParser::AddDefinition(char const* name, Containers::IConstNamedAttributes const& attributes)
{
  if (name == nullptr) {
    return false;
  }
  char const* base = attributes.GetAttribute(kBaseType);
  if (base == nullptr) {
    Report(Core::IMessageLog::kError, name, ": invalid definition, the mandatory 'base_type' attribute is not defined");
    return false;
  }
  if (std::strcmp(base, name) == 0) {
    Report(Core::IMessageLog::kError, name, ": base_type cannot be the same as the defined element name.");
    return false;
  }
  m_definitions[Core::CCharString(name)] = std::make_unique<Containers::CNamedAttributes>(attributes);
  return true;
}

char const* CDefineParser::GetBaseType(char const* name) const
{
  if (name == nullptr) {
    return nullptr;
  }
  auto found = m_definitions.find(Core::CCharString(name));
  return found == m_definitions.end() ? nullptr : found->second->GetAttribute(kBaseType);
}

// The stored attributes act as defaults: with size="12" in the definition, an element giving
// size="20" keeps 20, and one without size gets 12. base_type is handed over in the same way. One
// call applies one level, so a base that is itself defined needs another call with the returned
// name. Null means the name is not defined here.
char const* CDefineParser::ApplyDefinition(char const* name, Containers::INamedAttributes& attributes) const
{
  if (name == nullptr) {
    return nullptr;
  }
  auto found = m_definitions.find(Core::CCharString(name));
  if (found == m_definitions.end()) {
    return nullptr;
  }
  Containers::CNamedAttributes const& defaults = *found->second;
  std::unique_ptr<Containers::IConstValueIterator<char const*>> names(defaults.CreateNamesIterator());
  std::unique_ptr<Containers::IConstValueIterator<char const*>> values(defaults.CreateValuesIterator());
  // Names and values come from two separate iterators moved in step, so this relies on both
  // running in the same order.
  for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next()) {
    if (attributes.GetAttribute(names->GetValue()) == nullptr) {
      attributes.SetAttribute(names->GetValue(), values->GetValue());
    }
  }
  return defaults.GetAttribute(kBaseType);
}

void CDefineParser::RemoveDefinition(char const* name)
{
  if (name != nullptr) {
    m_definitions.erase(Core::CCharString(name));
  }
}

void CDefineParser::Clear() { m_definitions.clear(); }

// Writes the count first and then the items under numbered entry names, which DeSerializeFrom
// rebuilds from the same count and index. A failed write stops at once, leaving what was already
// written in the stream.
bool CDefineParser::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  if (!stream.WriteInt("itemsCount", static_cast<int>(m_definitions.size()))) {
    return false;
  }
  int index = 0;
  for (auto const& entry : m_definitions) {
    Serialization::CSerializableNamedAttributes value(*entry.second);
    Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item(entry.first.CStr(),
                                                                                               &value);
    if (!stream.WriteObject(Serialization::ItemEntryName("item", index).c_str(), item)) {
      return false;
    }
    ++index;
  }
  return true;
}

bool CDefineParser::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  int count = 0;
  // The count comes from the stream, so it is checked before it drives the loop.
  if (!stream.ReadInt("itemsCount", count) || !Serialization::IsPlausibleItemCount(count)) {
    return false;
  }
  // Everything is read first, so that a failed read leaves the table as it was.
  std::vector<std::pair<Core::CCharString, std::unique_ptr<Containers::CNamedAttributes>>> items;
  for (int index = 0; index < count; ++index) {
    auto attributes = std::make_unique<Containers::CNamedAttributes>();
    // The wrapper reads into the object behind attributes, which is why base_type can be looked up
    // there after ReadObject.
    Serialization::CSerializableNamedAttributes value(*attributes);
    Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item(nullptr, &value);
    if (!stream.ReadObject(Serialization::ItemEntryName("item", index).c_str(), item)) {
      return false;
    }
    char const* base = attributes->GetAttribute(kBaseType);
    // The same rule as in AddDefinition, but here one bad item fails the whole read, without a
    // message.
    if (base == nullptr || std::strcmp(base, item.GetName()) == 0) {
      return false;
    }
    items.emplace_back(Core::CCharString(item.GetName()), std::move(attributes));
  }
  // The items are merged into the table: an existing name is replaced, and definitions the stream
  // does not mention stay. Call Clear first when only the stream's entries should remain.
  for (auto& item : items) {
    m_definitions[item.first] = std::move(item.second);
  }
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
