/*
 * Evaluates a surface by passing the result of a two-argument function through a one-argument
 * function. Both members are set on construction and after reading, with shared defaults standing
 * in for absent ones, so Evaluate calls them without a null test.
 */
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"
#include "Orchid/Math/BinaryFunctionComposition.h"

#include "Orchid/Math/Function.h"
#include "Orchid/Math/MemberReading.h"

namespace Orchid {
namespace Math {

namespace {
const char kFunctionEntry[] = "function";
const char kBinaryFunctionEntry[] = "binaryFunction";
}  // namespace

CBinaryFunctionComposition::CBinaryFunctionComposition()
    : function(GetSharedIdentityFunction(), 0), binaryFunction(GetSharedAverageFunction(), 0)
{
}

// A default is held with ownership 0 even when the caller passes 1, because the shared object must
// not be deleted with this one.
CBinaryFunctionComposition::CBinaryFunctionComposition(const IFunction* f, const IBinaryFunction* b,
                                                       std::int32_t ownership)
    : function(f ? f : GetSharedIdentityFunction(), f ? ownership : 0),
      binaryFunction(b ? b : GetSharedAverageFunction(), b ? ownership : 0)
{
}

const IFunction* CBinaryFunctionComposition::GetFunction() const { return function.Get(); }

const IBinaryFunction* CBinaryFunctionComposition::GetBinaryFunction() const { return binaryFunction.Get(); }

double CBinaryFunctionComposition::Evaluate(double x, double y) const
{
  const double c = GetBinaryFunction()->Evaluate(x, y);
  return GetFunction()->Evaluate(c);
}

bool CBinaryFunctionComposition::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  bool ok = Serialization::CTypeSerializer::Serialize(stream, kFunctionEntry, GetFunction());
  // The call stands before "&& ok" so that the second member is written even when the first
  // failed.
  ok = Serialization::CTypeSerializer::Serialize(stream, kBinaryFunctionEntry, GetBinaryFunction()) && ok;
  return ok;
}

bool CBinaryFunctionComposition::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
  // The final false marks the fallback as borrowed, matching the shared object the lambda returns.
  // The second read likewise runs whatever the first gave.
  bool ok = ReadMember<IFunction>(
      stream, kFunctionEntry, function, [] { return GetSharedIdentityFunction(); }, false);
  ok = ReadMember<IBinaryFunction>(
           stream, kBinaryFunctionEntry, binaryFunction, [] { return GetSharedAverageFunction(); }, false) &&
       ok;
  return ok;
}

}  // namespace Math
}  // namespace Orchid
