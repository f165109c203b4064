// Formula objects as the formula language builds them, reduced to what the data model uses:
// "a + b" over two number parameters, and "k * c(x)" over a number and a curve parameter.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/ParametrizedFunction.h"

#include <cstring>
#include <memory>
#include <vector>

namespace DataModelTest {

// Keeps the pointers and not the characters, so the names must outlive the list. String literals,
// as used below, do.
class CNames : public Orchid::Containers::IConstValueVector<char const*>
{
public:
  explicit CNames(std::vector<char const*> names) : m_names(std::move(names)) {}
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(m_names.size()); }
  // The index must lie between 0 and GetCount() - 1.
  char const* GetAt(std::int32_t index) const override { return m_names[static_cast<std::size_t>(index)]; }

private:
  std::vector<char const*> m_names;
};

// A null name matches nothing and never reaches strcmp.
inline bool SameName(char const* name, char const* expected) { return name && std::strcmp(name, expected) == 0; }

// a + b.
class CSumFormula : public Orchid::Math::TIParametrizedFunction<Orchid::Math::IConstant>
{
public:
  // Adds a and b on each call, so a result fetched once follows later SetParameter calls without
  // being fetched again.
  class CResult : public Orchid::Math::CConstant
  {
  public:
    explicit CResult(CSumFormula const& formula) : m_formula(formula) {}
    double GetValue() const override { return m_formula.a + m_formula.b; }

  private:
    // Refers to the formula that contains this result, so the result must not be used after the
    // formula is gone.
    CSumFormula const& m_formula;
  };

  CSumFormula() : m_result(*this) {}
  ~CSumFormula() override { ++*destroyed; }

  Orchid::Math::IConstant* GetFormulaFunction() override { return &m_result; }
  bool SetParameter(char const* name, double value) override
  {
    // Counted before the name is looked at, so a call with an unknown name that returns false
    // counts as well.
    ++sets;
    if (SameName(name, "a"))
      a = value;
    else if (SameName(name, "b"))
      b = value;
    else
      return false;
    return true;
  }
  // The sum has no curve or surface parameters, so these overloads refuse every name.
  bool SetParameter(char const*, Orchid::Math::IFunction const&) override { return false; }
  bool SetParameter(char const*, Orchid::Math::IBinaryFunction const&) override { return false; }
  Orchid::Containers::IConstValueVector<char const*> const& GetNumberParameterNames() const override
  {
    return m_numbers;
  }
  Orchid::Containers::IConstValueVector<char const*> const& GetCurveParameterNames() const override { return m_none; }
  Orchid::Containers::IConstValueVector<char const*> const& GetSurfaceParameterNames() const override { return m_none; }

  double a = 0.0;
  double b = 0.0;
  int sets = 0;
  // Shared so that a test can hold its own reference and still read the count after the formula
  // has been destroyed.
  std::shared_ptr<int> destroyed = std::make_shared<int>(0);

private:
  CResult m_result;
  CNames m_numbers{{"a", "b"}};
  CNames m_none{{}};
};

// k * c(x): the curve parameter is held as one clone.
class CScaledCurveFormula : public Orchid::Math::TIParametrizedFunction<Orchid::Math::IFunction>
{
public:
  class CResult : public Orchid::Math::CConstantFunction
  {
  public:
    explicit CResult(CScaledCurveFormula const& formula) : m_formula(formula) {}
    // Until a curve is set it counts as zero, so the product is 0 for any k. With k = 2 and a
    // squaring curve, x = 3 gives 18.
    double Evaluate(double x) const override { return m_formula.k * (m_formula.c ? m_formula.c->Evaluate(x) : 0.0); }

  private:
    CScaledCurveFormula const& m_formula;
  };

  CScaledCurveFormula() : m_result(*this) {}

  Orchid::Math::IFunction* GetFormulaFunction() override { return &m_result; }
  bool SetParameter(char const* name, double value) override
  {
    // Only "k" is a number here. Passing "c" with a number fails, just as "k" with a curve does
    // below.
    if (!SameName(name, "k"))
      return false;
    k = value;
    return true;
  }
  bool SetParameter(char const* name, Orchid::Math::IFunction const& curve) override
  {
    if (!SameName(name, "c"))
      return false;
    // The formula owns its clone, so the caller keeps the curve it passed and may change or
    // destroy it. The new clone is made before reset frees the old one.
    c.reset(curve.Clone());
    return true;
  }
  bool SetParameter(char const*, Orchid::Math::IBinaryFunction const&) override { return false; }
  Orchid::Containers::IConstValueVector<char const*> const& GetNumberParameterNames() const override
  {
    return m_numbers;
  }
  Orchid::Containers::IConstValueVector<char const*> const& GetCurveParameterNames() const override { return m_curves; }
  Orchid::Containers::IConstValueVector<char const*> const& GetSurfaceParameterNames() const override { return m_none; }

  // Starts at 1, so the result equals the curve until a factor is set.
  double k = 1.0;
  std::unique_ptr<Orchid::Math::IFunction> c;

private:
  CResult m_result;
  CNames m_numbers{{"k"}};
  CNames m_curves{{"c"}};
  CNames m_none{{}};
};

}  // namespace DataModelTest
