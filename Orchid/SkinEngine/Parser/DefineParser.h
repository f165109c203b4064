// The table of element definitions made by DEFINE: a new element name standing for an existing
// element ("base_type") with default attributes.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/Serialization/Serializable.h"

#include <memory>
#include <unordered_map>

namespace Orchid {
namespace SkinEngine {

class CDefineParser : public virtual Serialization::ISerializable
{
public:
  // The log is borrowed and may be null (then nothing is reported).
  explicit CDefineParser(Core::IMessageLog* log);
  ~CDefineParser() override;

  CDefineParser(CDefineParser const&) = delete;
  CDefineParser& operator=(CDefineParser const&) = delete;

  // Stores a copy of the attributes as the definition of name, replacing an existing one with
  // an override warning.
  virtual void Define(char const* name, Containers::IConstNamedAttributes const& attributes);
  // Checks and stores a definition; refuses (with an error) one without "base_type" or whose
  // base type is the name itself. True when stored.
  virtual bool AddDefinition(char const* name, Containers::IConstNamedAttributes const& attributes);

  // The definition's "base_type", or null when the name is not defined.
  char const* GetBaseType(char const* name) const;
  // When defined: adds every definition attribute the element lacks and returns the base type;
  // otherwise null and the attributes are untouched.
  char const* ApplyDefinition(char const* name, Containers::INamedAttributes& attributes) const;
  void RemoveDefinition(char const* name);
  void Clear();
  int GetCount() const { return static_cast<int>(m_definitions.size()); }

  // "itemsCount", then "item<i>" objects holding "name" and "value" (the attribute set).
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  // Adds the stored definitions (the table is not emptied first); stops at the first item
  // that cannot be read. Refuses a negative or implausible count.
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

private:
  using Table = std::unordered_map<Core::CCharString, std::unique_ptr<Containers::CNamedAttributes>>;

  void Report(int kind, char const* name, char const* text) const;

  Core::IMessageLog* m_log;
  Table m_definitions;
};

}  // namespace SkinEngine
}  // namespace Orchid
