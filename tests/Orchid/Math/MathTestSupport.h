// Shared helpers of the math tests: registry set-up and hand-made streams.
#pragma once

#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/Serializable.h"

#include <functional>
#include <utility>

namespace MathTest {

// Registers every factory of the math library with the process-wide registry (once).
void RegisterMathFactories();

// An object whose stored form is whatever the given writer puts into the stream.
class CSerializeWith : public Orchid::Serialization::ISerialize
{
public:
  explicit CSerializeWith(std::function<bool(Orchid::Serialization::IWriteDataStream&)> write) : write(std::move(write))
  {
  }
  bool SerializeTo(Orchid::Serialization::IWriteDataStream& stream) const override { return write(stream); }

private:
  std::function<bool(Orchid::Serialization::IWriteDataStream&)> write;
};

// Writes `object` into a fresh nested level, then lets `edit` change that level, so that a
// test can remove or replace single entries of a real stored form.
inline bool WriteEdited(Orchid::Serialization::IWriteDataStream& stream, const char* name,
                        const Orchid::Serialization::ISerialize& object,
                        std::function<void(Orchid::Serialization::CMemDataObject&)> edit)
{
  return stream.WriteObject(name, CSerializeWith([&](Orchid::Serialization::IWriteDataStream& level) {
                              const bool ok = object.SerializeTo(level);
                              edit(dynamic_cast<Orchid::Serialization::CMemDataObject&>(level));
                              return ok;
                            }));
}

// Writes a runtime-typed member stored as null ("isNull" true).
inline bool WriteNullMember(Orchid::Serialization::IWriteDataStream& stream, const char* name)
{
  return stream.WriteObject(name, CSerializeWith([](Orchid::Serialization::IWriteDataStream& level) {
                              return level.WriteBool("isNull", true);
                            }));
}

// Writes a runtime-typed member whose type the registry does not know.
inline bool WriteUnknownMember(Orchid::Serialization::IWriteDataStream& stream, const char* name)
{
  return stream.WriteObject(name, CSerializeWith([](Orchid::Serialization::IWriteDataStream& level) {
                              return level.WriteBool("isNull", false) &&
                                     level.WriteString("type", "{00000000-0000-0000-0000-000000000000}") &&
                                     level.WriteObject(
                                         "content",
                                         CSerializeWith([](Orchid::Serialization::IWriteDataStream&) { return true; }));
                            }));
}

}  // namespace MathTest
