// The plain formula builders: a number, a curve of one named variable, a surface of two.
// Each knows "pi", its variables, the library functions and min/max; any other name fails.
#pragma once

#include "Orchid/SkinEngine/Formula/LocalFormulaBuilder.h"

#include <string>

class CConstantFormulaBuilder : public TLocalFormulaBuilder<Orchid::Math::IConstant>
{};

class CFunctionFormulaBuilder : public TLocalFormulaBuilder<Orchid::Math::IFunction>
{
public:
  // A null name is taken as "".
  explicit CFunctionFormulaBuilder(const char* variableName);

protected:
  // The variable is the identity.
  Orchid::Math::IFunction* BuildParameter(const Node& node) override;

private:
  std::string variableName;
};

class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<Orchid::Math::IBinaryFunction>
{
public:
  explicit CBinaryFunctionFormulaBuilder(const char* firstVariableName = "x", const char* secondVariableName = "y");

protected:
  // The first variable is the surface's first argument, the second its second.
  Orchid::Math::IBinaryFunction* BuildParameter(const Node& node) override;

private:
  std::string firstVariableName;
  std::string secondVariableName;
};
