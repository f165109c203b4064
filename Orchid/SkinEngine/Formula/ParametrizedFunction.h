// A built formula together with its named inputs: every free name of the formula text is a
// number parameter, a curve parameter (a call of one argument) or a surface parameter (a call
// of two). Each occurrence of a name has its own placeholder inside the formula, and setting
// the name writes all of them.
#pragma once

#include "Orchid/Containers/ValueVector.h"
#include "Orchid/Math/FunctionProxy.h"
#include "Orchid/Math/ParametrizedFunction.h"
#include "Orchid/SkinEngine/Formula/FormulaKind.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// T: Orchid::Math::IConstant, IFunction or IBinaryFunction.
template <class T>
class TParametrizedFunction : public Orchid::Math::TIParametrizedFunction<T>
{
public:
  // Number placeholders: CConstant, CConstantFunction or CConstantBinaryFunction, starting at 0.
  using Placeholder = typename TFormulaKind<T>::Constant;

  TParametrizedFunction() = default;
  TParametrizedFunction(const TParametrizedFunction&) = delete;
  TParametrizedFunction& operator=(const TParametrizedFunction&) = delete;
  ~TParametrizedFunction() override = default;

  T* GetFormulaFunction() override { return formula.get(); }
  bool SetParameter(char const* name, double value) override;
  bool SetParameter(char const* name, Orchid::Math::IFunction const& curve) override;
  bool SetParameter(char const* name, Orchid::Math::IBinaryFunction const& surface) override;
  Orchid::Containers::IConstValueVector<char const*> const& GetNumberParameterNames() const override
  {
    return numbers.names;
  }
  Orchid::Containers::IConstValueVector<char const*> const& GetCurveParameterNames() const override
  {
    return curves.names;
  }
  Orchid::Containers::IConstValueVector<char const*> const& GetSurfaceParameterNames() const override
  {
    return surfaces.names;
  }

  // Takes the formula over, deleting the previous one.
  void SetFunction(T* function) { formula.reset(function); }

  // For the builders: a new placeholder for one occurrence of a name, listed under the name.
  // The caller owns it (it becomes part of the formula); the lists only point at it.
  Placeholder* AddNumberParameter(const char* name) { return numbers.Add(name, new Placeholder(0.0)); }
  Orchid::Math::CFunctionProxy* AddCurveParameter(const char* name)
  {
    return curves.Add(name, new Orchid::Math::CFunctionProxy());
  }
  Orchid::Math::CBinaryFunctionProxy* AddSurfaceParameter(const char* name)
  {
    return surfaces.Add(name, new Orchid::Math::CBinaryFunctionProxy());
  }

private:
  // Names in the order of their first occurrence, and every occurrence of each.
  template <class P>
  struct STable
  {
    Orchid::Containers::TValueVector<char const*, Orchid::Core::CCharString> names;
    std::vector<std::vector<P*>> uses;
    std::unordered_map<std::string, size_t> index;

    // Defined here, not in the source file: the explicit instantiations of the class there do
    // not instantiate the members of this nested template.
    P* Add(const char* name, P* placeholder)
    {
      std::unique_ptr<P> owned(placeholder);
      auto found = index.find(name);
      if (found == index.end()) {
        const size_t slot = uses.size();
        uses.emplace_back();
        found = index.emplace(name, slot).first;
        const std::int32_t count = names.GetCount();
        names.SetCount(count + 1);
        names.SetAt(count, name);
      }
      uses[found->second].push_back(owned.get());
      return owned.release();
    }

    const std::vector<P*>* Find(const char* name) const
    {
      if (!name)
        return nullptr;
      const auto found = index.find(name);
      return found == index.end() ? nullptr : &uses[found->second];
    }
  };

  template <class F, class P>
  static bool Bind(const STable<P>& table, const char* name, const F& function);

  STable<Placeholder> numbers;
  STable<Orchid::Math::CFunctionProxy> curves;
  STable<Orchid::Math::CBinaryFunctionProxy> surfaces;
  // Owns every placeholder the tables list.
  std::unique_ptr<T> formula;
};
