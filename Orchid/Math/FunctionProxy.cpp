/*
 * Binds, saves and reloads the target that each proxy forwards to. The flag stored beside the
 * pointer is 0 for the shared default and 1 for a target the proxy must delete. The constructors
 * and SetValue always leave a non-null target, which Evaluate relies on because it forwards
 * without a test.
 */
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"
#include "Orchid/Math/FunctionProxy.h"

#include "Orchid/Math/Function.h"
#include "Orchid/Math/MemberReading.h"

namespace Orchid {
namespace Math {

namespace {
const char kValueEntry[] = "value";
}

CFunctionProxy::CFunctionProxy() : value(GetSharedIdentityFunction(), 0) {}

void CFunctionProxy::SetValue(const IFunction* target, bool owned)
{
  // A null target ignores owned: the default is a static object, so it is bound with flag 0 and
  // never deleted.
  if (target)
    value.Set(target, owned ? 1 : 0);
  else
    value.Set(GetSharedIdentityFunction(), 0);
}

bool CFunctionProxy::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  return Serialization::CTypeSerializer::Serialize(stream, kValueEntry, GetValue());
}

bool CFunctionProxy::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
  return ReadMember<IFunction>(
      stream, kValueEntry, value, [] { return GetSharedIdentityFunction(); }, false);
}

// Until it is bound, a surface proxy averages its arguments: (2, 4) gives 3.
CBinaryFunctionProxy::CBinaryFunctionProxy() : value(GetSharedAverageFunction(), 0) {}

void CBinaryFunctionProxy::SetValue(const IBinaryFunction* target, bool owned)
{
  if (target)
    value.Set(target, owned ? 1 : 0);
  else
    value.Set(GetSharedAverageFunction(), 0);
}

bool CBinaryFunctionProxy::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  return Serialization::CTypeSerializer::Serialize(stream, kValueEntry, GetValue());
}

bool CBinaryFunctionProxy::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
  return ReadMember<IBinaryFunction>(
      stream, kValueEntry, value, [] { return GetSharedAverageFunction(); }, false);
}

}  // namespace Math
}  // namespace Orchid
