/*
 * Builds formula objects whose unknown names become settable inputs. NewParametrizedFunction
 * creates the result first and points target at it while the inherited walk runs; the hooks then
 * register unknown names there and return placeholders that become part of the formula. While
 * target is null, the hooks behave as the plain builder's do.
 */
#include "Orchid/SkinEngine/Formula/ParametrizedFunctionFormulaBuilder.h"

#include <memory>
#include <new>

template <class T>
Orchid::Math::TIParametrizedFunction<T>*
TParametrizedFunctionFormulaBuilder<T>::NewParametrizedFunction(const char* text)
{
  std::unique_ptr<TParametrizedFunction<T>> formula;
  try {
    formula = std::make_unique<TParametrizedFunction<T>>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  target = formula.get();
  T* built = this->BuildFromString(text);
  target = nullptr;
  // A failed build drops the new object too, with the names registered so far.
  if (!built)
    return nullptr;
  formula->SetFunction(built);
  return formula.release();
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildParameter(const Node& node)
{
  // The plain builder is asked first, so "pi*a" registers only a.
  if (T* known = Plain::BuildParameter(node))
    return known;
  const char* name = this->GetName(node);
  if (!target || !*name)
    return nullptr;
  return target->AddNumberParameter(name);
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildUnaryCall(const Node& node)
{
  const char* name = this->GetName(node);
  // The plain hook checks the name before it builds the argument, so a library name is built
  // there and nothing else is built twice.
  if (!target || !*name || std::unique_ptr<Orchid::Math::IFunction>(this->NewLibraryFunction(name)))
    return Plain::BuildUnaryCall(node);
  // The application takes the placeholder over; the table in target keeps a bare pointer for later
  // SetParameter calls.
  return this->BuildUnaryApplication(node, target->AddCurveParameter(name));
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildBinaryCall(const Node& node)
{
  const char* name = this->GetName(node);
  // The object made for this test is deleted at once; only whether the name is known matters.
  if (!target || !*name || std::unique_ptr<Orchid::Math::IBinaryFunction>(this->NewLibraryBinaryFunction(name)))
    return Plain::BuildBinaryCall(node);
  Orchid::Math::CBinaryFunctionProxy* surface = target->AddSurfaceParameter(name);
  // A surface used as the operator: first argument x, second y.
  return this->BuildCombination(node, surface);
}

template class TParametrizedFunctionFormulaBuilder<Orchid::Math::IConstant>;
template class TParametrizedFunctionFormulaBuilder<Orchid::Math::IFunction>;
template class TParametrizedFunctionFormulaBuilder<Orchid::Math::IBinaryFunction>;
