// A name and a value stored as the entries "name" and "value": int and double values by their
// typed entries, text values (T = char*) as an owned copy under a String entry.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Serialization/Serializable.h"

#include <memory>

namespace Orchid {
namespace Serialization {

namespace NamedValue {

// Reads "name" into a framework string; a stored null text reads as empty.
inline bool ReadName(const IReadDataStream& stream, Core::CCharString& name)
{
  char* text = nullptr;
  if (!stream.ReadString("name", text))
    return false;
  const std::unique_ptr<char[]> owned(text);
  name = owned.get();
  return true;
}

inline bool WriteValue(IWriteDataStream& stream, const int& value) { return stream.WriteInt("value", value); }

inline bool WriteValue(IWriteDataStream& stream, const double& value) { return stream.WriteDouble("value", value); }

inline bool WriteValue(IWriteDataStream& stream, const Core::CCharString& value)
{
  return stream.WriteString("value", value.CStr());
}

inline bool ReadValue(const IReadDataStream& stream, int& value) { return stream.ReadInt("value", value); }

inline bool ReadValue(const IReadDataStream& stream, double& value) { return stream.ReadDouble("value", value); }

inline bool ReadValue(const IReadDataStream& stream, Core::CCharString& value)
{
  char* text = nullptr;
  if (!stream.ReadString("value", text))
    return false;
  const std::unique_ptr<char[]> owned(text);
  value = owned.get();
  return true;
}

// How each value kind is kept: texts as an owned framework string.
template <class T>
struct TStorage
{
  using Type = T;
  using Argument = const T&;
  static const T& Get(const T& value) { return value; }
};

template <>
struct TStorage<char*>
{
  using Type = Core::CCharString;
  using Argument = const char*;
  static const char* Get(const Core::CCharString& value) { return value.CStr(); }
};

}  // namespace NamedValue

// Both entries are always written. A read replaces name and value only when both were read.
template <class T>
class TSerializableNamedValue : public virtual ISerializable
{
  using Storage = NamedValue::TStorage<T>;

public:
  TSerializableNamedValue() : m_value() {}
  TSerializableNamedValue(const char* name, typename Storage::Argument value) : m_name(name), m_value(value) {}

  const char* GetName() const { return m_name.CStr(); }
  void SetName(const char* name) { m_name = name; }
  auto GetValue() const { return Storage::Get(m_value); }
  void SetValue(typename Storage::Argument value) { m_value = value; }

  bool SerializeTo(IWriteDataStream& stream) const override
  {
    const bool nameWritten = stream.WriteString("name", m_name.CStr());
    const bool valueWritten = NamedValue::WriteValue(stream, m_value);
    return nameWritten && valueWritten;
  }

  bool DeSerializeFrom(const IReadDataStream& stream) override
  {
    Core::CCharString name;
    typename Storage::Type value = m_value;
    if (!NamedValue::ReadName(stream, name) || !NamedValue::ReadValue(stream, value))
      return false;
    m_name = name;
    m_value = value;
    return true;
  }

private:
  Core::CCharString m_name;
  typename Storage::Type m_value;
};

}  // namespace Serialization
}  // namespace Orchid
