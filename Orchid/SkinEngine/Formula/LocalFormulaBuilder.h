// The walk from Formula text to a function object of kind T (a number, a curve of one
// variable or a surface of two). Subclasses decide what names and calls mean through four
// hooks; everything else (operators, numbers, truth values) is the same for every kind.
#pragma once

#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IConstant.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/SkinEngine/Formula/FormulaTree.h"

#include <memory>
#include <string>

// T: Orchid::Math::IConstant, IFunction or IBinaryFunction.
template <class T>
class TLocalFormulaBuilder
{
public:
  TLocalFormulaBuilder() = default;
  TLocalFormulaBuilder(const TLocalFormulaBuilder&) = delete;
  TLocalFormulaBuilder& operator=(const TLocalFormulaBuilder&) = delete;
  virtual ~TLocalFormulaBuilder() = default;

  // A new object owned by the caller, or null when the text is null, has syntax errors, or
  // uses something this builder cannot build ("%", texts, dates, unknown names or calls).
  T* BuildFromString(const char* text);

  // Why the last build gave null, for a message log; "" after a clean build.
  const char* GetErrorText() const { return errorText.c_str(); }

protected:
  using Node = Orchid::SkinEngine::CFormulaNode;

  // Hooks; each returns a new object owned by the caller, or null.
  // A PARAM node: "pi" here.
  virtual T* BuildParameter(const Node& node);
  // Applies `unary` (taken over) to the node's only child, built.
  virtual T* BuildUnaryApplication(const Node& node, Orchid::Math::IFunction* unary);
  // A call of one argument: the library functions exp, log, sin … here.
  virtual T* BuildUnaryCall(const Node& node);
  // A call of two arguments: min and max here.
  virtual T* BuildBinaryCall(const Node& node);

  // Any node, by its type.
  T* Build(const Node& node);
  // op (taken over) applied to the node's two children, built, the first child first.
  T* BuildCombination(const Node& node, Orchid::Math::IBinaryFunction* op);
  // The constant object of this kind.
  static T* NewConstant(double value);

  // The identifier of a PARAM node or the name of a call ("" when there is none).
  static const char* GetName(const Node& node);
  // A new library function of one argument for a call name (exp, log, …), or null.
  static Orchid::Math::IFunction* NewLibraryFunction(const char* name);
  // A new Min or Max for "min" or "max", or null.
  static Orchid::Math::IBinaryFunction* NewLibraryBinaryFunction(const char* name);

private:
  std::string errorText;
};
