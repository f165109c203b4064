// Library functions presented as function objects. They carry no state: the class alone says
// which function it is, so only the type id is stored.
#pragma once

#include "Orchid/Math/FunctionsLibrary.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Math/MathIds.h"

namespace Orchid {
namespace Math {

template <double (*F)(double)>
class TFunction : public virtual IFunction
{
public:
  static constexpr const char* kClassId = TFunctionClassId<F>::value;

  // The one process-wide instance, built on first use; callers borrow it and never delete it.
  static IFunction* GetSharedInstance()
  {
    static TFunction instance;
    return &instance;
  }

  double Evaluate(double x) const override { return F(x); }
  IFunction* Clone() const override { return new TFunction(); }
  const char* GetTypeId() const override { return kClassId; }
  bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return true; }
};

template <double (*F)(double, double)>
class TBinaryFunction : public IBinaryFunction
{
public:
  static constexpr const char* kClassId = TBinaryFunctionClassId<F>::value;

  static IBinaryFunction* GetSharedInstance()
  {
    static TBinaryFunction instance;
    return &instance;
  }

  double Evaluate(double x, double y) const override { return F(x, y); }
  IBinaryFunction* Clone() const override { return new TBinaryFunction(); }
  const char* GetTypeId() const override { return kClassId; }
  bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return true; }
};

// The neutral mapping of combinations, links, connections and viewers (shared, never deleted).
inline IFunction* GetSharedIdentityFunction() { return TFunction<&FunctionsLibrary::Identity>::GetSharedInstance(); }

// The shared (a + b) * 0.5, default combine function and surface.
inline IBinaryFunction* GetSharedAverageFunction()
{
  return TBinaryFunction<&FunctionsLibrary::Average>::GetSharedInstance();
}

}  // namespace Math
}  // namespace Orchid
