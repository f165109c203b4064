// Storage of the function algebra: an ordered list of borrowed or owned functions of x
// (entries may be null), stored as the runtime-typed list "functions" with items "item<i>".
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/DynamicVector.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"
#include "Orchid/Serialization/VectorSerializer.h"

#include <cstdint>

namespace Orchid {
namespace Math {

template <class I>
class TNFunctionsAggregate : public virtual I, public virtual Containers::ICount, public virtual Containers::IConstCount
{
public:
  // `count` null entries; ownership 1 means the aggregate deletes its functions.
  explicit TNFunctionsAggregate(std::int32_t count = 0, std::int32_t ownership = 0)
      : functions(count > 0 ? count : 0), ownership(ownership)
  {
    for (std::int32_t i = 0; i < functions.GetCount(); ++i)
      functions[i] = nullptr;
  }

  // A copy always owns clones of the source's members; null entries stay null.
  TNFunctionsAggregate(const TNFunctionsAggregate& other) : functions(other.functions.GetCount()), ownership(1)
  {
    for (std::int32_t i = 0; i < functions.GetCount(); ++i)
      functions[i] = other.functions[i] ? other.functions[i]->Clone() : nullptr;
  }

  TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

  ~TNFunctionsAggregate() override { DeleteFunctions(); }

  // A new heap object of the concrete class, copy-constructed from this one.
  virtual TNFunctionsAggregate* CreateCopy() const = 0;

  // Deletes the members when owned; the count becomes 0 in every case.
  void DeleteFunctions()
  {
    if (ownership == 1) {
      for (std::int32_t i = 0; i < functions.GetCount(); ++i)
        delete functions[i];
    }
    functions.SetSize(0, true);
  }

  std::int32_t GetCount() const override { return functions.GetCount(); }

  void SetCount(std::int32_t n) override
  {
    if (n < 0)
      n = 0;
    if (n == GetCount())
      return;
    for (std::int32_t i = n; i < GetCount(); ++i) {
      if (functions[i] && ownership == 1)
        delete functions[i];
      functions[i] = nullptr;
    }
    const std::int32_t oldCount = GetCount();
    functions.SetSize(n, false);
    for (std::int32_t i = oldCount; i < n; ++i)
      functions[i] = nullptr;
  }

  const I* GetFunction(std::int32_t index) const
  {
    return index >= 0 && index < GetCount() ? functions[index] : nullptr;
  }

  // An index outside the entries is ignored. The aggregate owns f when its ownership is 1.
  void SetFunction(std::int32_t index, const I* f)
  {
    if (index < 0 || index >= GetCount())
      return;
    if (ownership == 1 && functions[index] != f)
      delete functions[index];
    functions[index] = f;
  }

  std::int32_t GetOwnership() const { return ownership; }

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    Core::TDynamicVector<Serialization::CTypeSerializer> writers(GetCount());
    for (std::int32_t i = 0; i < GetCount(); ++i)
      writers[i].SetObject(functions[i]);
    return Serialization::WriteVector(stream, writers, kFunctionsEntry, kItemPrefix);
  }

  // Replaces the members by the stored ones and ends owning them. A failed read leaves the
  // aggregate empty and owning, and keeps none of the objects it created.
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
  {
    DeleteFunctions();
    ownership = 1;
    Core::TDynamicVector<Serialization::TRuntimeDeSerializer<I>> readers;
    if (!Serialization::ReadVector(readers, stream, kFunctionsEntry, kItemPrefix))
      return false;
    SetCount(readers.GetCount());
    for (std::int32_t i = 0; i < readers.GetCount(); ++i)
      functions[i] = readers[i].GetResult();
    return true;
  }

protected:
  static constexpr const char* kFunctionsEntry = "functions";
  static constexpr const char* kItemPrefix = "item";

  Core::TDynamicVector<const I*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier> functions;
  std::int32_t ownership;
};

}  // namespace Math
}  // namespace Orchid
