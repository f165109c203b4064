/*
 * Produces a constant by applying a function to another constant, computed afresh on each GetValue
 * call, so a change in either member shows at once. Construction and reading both fill in
 * defaults, the identity and 0, which together give 0.
 */
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"
#include "Orchid/Math/ConstantComposition.h"

#include "Orchid/Math/Constant.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/MemberReading.h"

namespace Orchid {
namespace Math {

namespace {
const char kFunctionEntry[] = "function";
const char kConstFunctionEntry[] = "constFunction";
}  // namespace

// The identity is cloned because the member is owned here; owning the shared object itself would
// delete it for its other users.
CConstantComposition::CConstantComposition()
    : function(GetSharedIdentityFunction()->Clone(), 1), constFunction(new CConstant(0.0), 1)
{
}

// Arguments that are not null become owned, so they must be heap objects that nobody else deletes.
CConstantComposition::CConstantComposition(const IFunction* f, const IConstant* c)
    : function(f ? f : GetSharedIdentityFunction()->Clone(), 1), constFunction(c ? c : new CConstant(0.0), 1)
{
}

const IFunction* CConstantComposition::GetFunction() const { return function.Get(); }

const IConstant* CConstantComposition::GetConstFunction() const { return constFunction.Get(); }

double CConstantComposition::GetValue() const
{
  const double c = GetConstFunction()->GetValue();
  return GetFunction()->Evaluate(c);
}

bool CConstantComposition::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  bool ok = Serialization::CTypeSerializer::Serialize(stream, kFunctionEntry, GetFunction());
  ok = Serialization::CTypeSerializer::Serialize(stream, kConstFunctionEntry, GetConstFunction()) && ok;
  return ok;
}

bool CConstantComposition::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
  bool ok = ReadMember<IFunction>(
      stream, kFunctionEntry, function, [] { return GetSharedIdentityFunction(); }, false);
  // The flag follows the fallback: the constant is newly allocated and therefore owned (true),
  // while the shared identity above is borrowed (false).
  ok = ReadMember<IConstant>(
           stream, kConstFunctionEntry, constFunction, [] { return new CConstant(0.0); }, true) &&
       ok;
  return ok;
}

}  // namespace Math
}  // namespace Orchid
