// Builders of formulas with named inputs. A name the plain builder does not know becomes a
// number parameter; an unknown call of one argument a curve parameter applied to the argument;
// an unknown call of two arguments a surface parameter of both.
#pragma once

#include "Orchid/SkinEngine/Formula/FormulaBuilders.h"
#include "Orchid/SkinEngine/Formula/ParametrizedFunction.h"

template <class T>
struct TPlainFormulaBuilder;
template <>
struct TPlainFormulaBuilder<Orchid::Math::IConstant>
{
  using Type = CConstantFormulaBuilder;
};
template <>
struct TPlainFormulaBuilder<Orchid::Math::IFunction>
{
  using Type = CFunctionFormulaBuilder;
};
template <>
struct TPlainFormulaBuilder<Orchid::Math::IBinaryFunction>
{
  using Type = CBinaryFunctionFormulaBuilder;
};

// T: Orchid::Math::IConstant, IFunction or IBinaryFunction.
template <class T>
class TParametrizedFunctionFormulaBuilder : public TPlainFormulaBuilder<T>::Type
{
public:
  using Plain = typename TPlainFormulaBuilder<T>::Type;
  using Node = typename Plain::Node;

  template <class... Names>
  explicit TParametrizedFunctionFormulaBuilder(Names... variableNames) : Plain(variableNames...)
  {
  }

  // A new formula object owned by the caller, or null when the text does not build
  // (GetErrorText says why). Outside this call the builder acts as its plain builder.
  Orchid::Math::TIParametrizedFunction<T>* NewParametrizedFunction(const char* text);

protected:
  T* BuildParameter(const Node& node) override;
  T* BuildUnaryCall(const Node& node) override;
  T* BuildBinaryCall(const Node& node) override;

private:
  TParametrizedFunction<T>* target = nullptr;
};

class CParametrizedFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<Orchid::Math::IFunction>
{
public:
  explicit CParametrizedFunctionFormulaBuilder(const char* variableName)
      : TParametrizedFunctionFormulaBuilder(variableName)
  {
  }
};

class CParametrizedBinaryFunctionFormulaBuilder
    : public TParametrizedFunctionFormulaBuilder<Orchid::Math::IBinaryFunction>
{
public:
  CParametrizedBinaryFunctionFormulaBuilder(const char* firstVariableName, const char* secondVariableName)
      : TParametrizedFunctionFormulaBuilder(firstVariableName, secondVariableName)
  {
  }
};
