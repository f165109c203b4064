// Storage of the function algebra: an ordered list of borrowed or owned functions of x
// (entries may be null), stored as the runtime-typed list "functions" with items "item<i>".
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/DynamicVector.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Math/StoredLists.h"

#include <cstdint>
#include <vector>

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
    if (ownership == 1)
    {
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
    for (std::int32_t i = n; i < GetCount(); ++i)
    {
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
    std::vector<const Serialization::ITypeSerializable*> items(static_cast<std::size_t>(GetCount()));
    for (std::int32_t i = 0; i < GetCount(); ++i)
      items[static_cast<std::size_t>(i)] = functions[i];
    return StoredLists::WriteTypedItems(stream, kFunctionsEntry, kItemPrefix, items.data(), GetCount());
  }

  // Replaces the members by the stored ones and ends owning them. A failed read leaves the
  // aggregate empty and owning, and keeps none of the objects it created.
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
  {
    DeleteFunctions();
    ownership = 1;
    std::vector<I*> items;
    if (!StoredLists::ReadTypedItems<I>(stream, kFunctionsEntry, kItemPrefix, items))
      return false;
    SetCount(static_cast<std::int32_t>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i)
      functions[static_cast<std::int32_t>(i)] = items[i];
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
