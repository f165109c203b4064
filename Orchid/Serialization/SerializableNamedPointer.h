// Named members stored as the entries "name" and "value": an owned runtime-typed object, or an
// existing serialisable object that is read in place.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/SerializableNamedValue.h"
#include "Orchid/Serialization/TypeSerializer.h"

namespace Orchid {
namespace Serialization {

// "value" holds "isNull", "type" and "content". The holder owns its object; it moves but does
// not copy. A read succeeds only when it created an object, and then replaces name and object;
// a failed read keeps both.
template <class I>
class TSerializableNamedTypedPointer : public virtual ISerializable
{
public:
  TSerializableNamedTypedPointer() : m_object(nullptr) {}
  // Takes ownership of object.
  TSerializableNamedTypedPointer(const char* name, I* object) : m_name(name), m_object(object) {}
  TSerializableNamedTypedPointer(TSerializableNamedTypedPointer&& other) noexcept
      : m_name(other.m_name), m_object(other.m_object)
  {
    other.m_object = nullptr;
  }
  TSerializableNamedTypedPointer& operator=(TSerializableNamedTypedPointer&& other) noexcept
  {
    if (this != &other) {
      delete m_object;
      m_name = other.m_name;
      m_object = other.m_object;
      other.m_object = nullptr;
    }
    return *this;
  }
  TSerializableNamedTypedPointer(const TSerializableNamedTypedPointer&) = delete;
  TSerializableNamedTypedPointer& operator=(const TSerializableNamedTypedPointer&) = delete;
  ~TSerializableNamedTypedPointer() override { delete m_object; }

  const char* GetName() const { return m_name.CStr(); }
  void SetName(const char* name) { m_name = name; }
  I* GetObject() const { return m_object; }
  // Deletes the current object and takes ownership of object.
  void SetObject(I* object)
  {
    if (object != m_object)
      delete m_object;
    m_object = object;
  }
  // Hands the object to the caller.
  I* Detach()
  {
    I* object = m_object;
    m_object = nullptr;
    return object;
  }

  bool SerializeTo(IWriteDataStream& stream) const override
  {
    const bool nameWritten = stream.WriteString("name", m_name.CStr());
    const bool valueWritten = CTypeSerializer::Serialize(stream, "value", m_object);
    return nameWritten && valueWritten;
  }

  bool DeSerializeFrom(const IReadDataStream& stream) override
  {
    Core::CCharString name;
    if (!NamedValue::ReadName(stream, name))
      return false;
    I* object = nullptr;
    if (!TRuntimeDeSerializer<I>::DeSerializeRequired(stream, "value", object))
      return false;
    m_name = name;
    SetObject(object);
    return true;
  }

private:
  Core::CCharString m_name;
  I* m_object;  // owned, may be null
};

// The pointed object must exist and outlive the holder; a null pointer fails both directions.
// A read replaces the name only when the object's own read succeeded.
template <class T>
class TSerializableNamedPointer : public virtual ISerializable
{
public:
  TSerializableNamedPointer() : m_object(nullptr) {}
  TSerializableNamedPointer(const char* name, T* object) : m_name(name), m_object(object) {}

  const char* GetName() const { return m_name.CStr(); }
  void SetName(const char* name) { m_name = name; }
  T* GetObject() const { return m_object; }
  void SetObject(T* object) { m_object = object; }

  bool SerializeTo(IWriteDataStream& stream) const override
  {
    const bool nameWritten = stream.WriteString("name", m_name.CStr());
    if (m_object == nullptr)
      return false;
    const ISerialize& object = *m_object;
    return stream.WriteObject("value", object) && nameWritten;
  }

  bool DeSerializeFrom(const IReadDataStream& stream) override
  {
    if (m_object == nullptr)
      return false;
    Core::CCharString name;
    if (!NamedValue::ReadName(stream, name))
      return false;
    IDeSerialize& object = *m_object;
    if (!stream.ReadObject("value", object))
      return false;
    m_name = name;
    return true;
  }

private:
  Core::CCharString m_name;
  T* m_object;  // not owned
};

}  // namespace Serialization
}  // namespace Orchid
