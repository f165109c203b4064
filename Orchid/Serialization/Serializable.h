// What a persisted object implements: writing its entries into a stream and reading them back.
#pragma once

#include "Orchid/Serialization/DataStream.h"

namespace Orchid {
namespace Serialization {

class ISerialize
{
public:
  // Writes the object's entries; does not change the object.
  virtual bool SerializeTo(IWriteDataStream& stream) const = 0;
  virtual ~ISerialize() {}
};

class IDeSerialize
{
public:
  // Reads the object's entries. A false result leaves the object as it was.
  virtual bool DeSerializeFrom(const IReadDataStream& stream) = 0;
  virtual ~IDeSerialize() {}
};

class ISerializable : public virtual ISerialize, public virtual IDeSerialize
{
public:
  ~ISerializable() override {}
};

// An object whose concrete class is known only at run time. Its type id is the fixed class id
// under which the class's factory is registered; it is written into stored data.
class ITypeSerializable : public ISerializable
{
public:
  virtual const char* GetTypeId() const = 0;
  ~ITypeSerializable() override {}
};

}  // namespace Serialization
}  // namespace Orchid
