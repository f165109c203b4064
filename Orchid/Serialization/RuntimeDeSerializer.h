// Reads a runtime-typed member written by CTypeSerializer, creating it through the
// object-factory registry from its "type" and the interface id of I.
#pragma once

#include "Orchid/Runtime/ObjectsFactory.h"
#include "Orchid/Serialization/Serializable.h"

#include <memory>

namespace Orchid {
namespace Serialization {

template <class I>
class TRuntimeDeSerializer : public IDeSerialize
{
public:
  TRuntimeDeSerializer() : m_result(nullptr) {}

  // Reads the nested entry name. out receives the created object (owned by the caller), or
  // null when the entry is missing, is stored as null, or cannot be read; the result is false
  // in every case but a successful read, where a stored null counts as success.
  static bool DeSerialize(const IReadDataStream& stream, const char* name, I*& out)
  {
    TRuntimeDeSerializer reader;
    const bool ok = stream.ReadObject(name, reader);
    if (!ok)
      reader.DeleteResult();
    out = reader.GetResult();
    return ok;
  }

  // The same for a member that must exist: a stored null is a failed read as well.
  static bool DeSerializeRequired(const IReadDataStream& stream, const char* name, I*& out)
  {
    const bool ok = DeSerialize(stream, name, out);
    return ok && out != nullptr;
  }

  bool DeSerializeFrom(const IReadDataStream& stream) override
  {
    m_result = nullptr;
    bool isNull = false;
    if (!stream.ReadBool("isNull", isNull))
      return false;
    if (isNull)
      return true;
    char* typeId = nullptr;
    if (!stream.ReadString("type", typeId))
      return false;
    std::unique_ptr<char[]> typeText(typeId);
    std::unique_ptr<I> object(Runtime::CreateObject<I>(typeText.get()));
    if (object == nullptr)
      return false;
    IDeSerialize& content = *object;
    if (!stream.ReadObject("content", content))
      return false;
    m_result = object.release();
    return true;
  }

  // The object read last, or null; whoever takes it owns it.
  I* GetResult() const { return m_result; }

  // Deletes the object read last, for a caller that drops the read.
  void DeleteResult()
  {
    delete m_result;
    m_result = nullptr;
  }

private:
  I* m_result;  // not owned
};

}  // namespace Serialization
}  // namespace Orchid
