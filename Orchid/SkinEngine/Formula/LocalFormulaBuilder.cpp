/*
 * Turns a formula text into a tree of math objects of type T. BuildFromString parses the text, and
 * Build walks the syntax tree recursively, choosing a helper by token type; the helpers build the
 * operands first and join them through TFormulaKind. Raw pointers passed between these methods
 * carry ownership, and null means failure. A null travels up to the root while errorText keeps the
 * message set where it began. Subclasses add names by overriding BuildParameter.
 */
#include "Orchid/SkinEngine/Formula/LocalFormulaBuilder.h"

#include "Orchid/CoreUtilities/TextUtilities.h"
#include "Orchid/Math/Function.h"
#include "Orchid/SkinEngine/Formula/FormulaKind.h"

#include <cstring>
#include <new>

using Orchid::Math::IBinaryFunction;
using Orchid::Math::IFunction;
using Orchid::Math::TBinaryFunction;
using Orchid::Math::TFunction;
namespace Library = Orchid::Math::FunctionsLibrary;
namespace Skin = Orchid::SkinEngine;

namespace {

constexpr double kPi = 3.141592653589793;

// The callers put the result into a unique_ptr, so they must get a clone of their own and not the
// shared instance. Having the function as a template argument gives all instances one signature,
// which lets kLibrary store them as plain pointers.
template <double (*F)(double)>
IFunction* NewFunction()
{
  return TFunction<F>::GetSharedInstance()->Clone();
}

template <double (*F)(double, double)>
IBinaryFunction* NewBinaryFunction()
{
  return TBinaryFunction<F>::GetSharedInstance()->Clone();
}

struct SLibraryEntry
{
  const char* name;
  IFunction* (*create)();
};

// Names are compared exactly, case included. These are the functions of one argument; min and max
// are looked up in NewLibraryBinaryFunction.
const SLibraryEntry kLibrary[] = {
    {"exp", &NewFunction<&Library::Exp>},   {"log", &NewFunction<&Library::Log>},
    {"cosh", &NewFunction<&Library::Cosh>}, {"sinh", &NewFunction<&Library::Sinh>},
    {"tanh", &NewFunction<&Library::Tanh>}, {"sqrt", &NewFunction<&Library::SquareRoot>},
    {"cos", &NewFunction<&Library::Cos>},   {"sin", &NewFunction<&Library::Sin>},
    {"tan", &NewFunction<&Library::Tan>},   {"floor", &NewFunction<&Library::Floor>},
    {"ceil", &NewFunction<&Library::Ceil>}, {"round", &NewFunction<&Library::Round>},
    {"abs", &NewFunction<&Library::Abs>},
};

// The operator function of a two-operand node, or null for other nodes ("%" included).
IBinaryFunction* NewOperatorFunction(int type)
{
  // The caller owns the new object. Null is no error yet: Build passes its remaining node types
  // through here and words the message afterwards.
  switch (type) {
  case Skin::kFormulaOr: return NewBinaryFunction<&Library::Or>();
  case Skin::kFormulaAnd: return NewBinaryFunction<&Library::And>();
  case Skin::kFormulaEquals: return NewBinaryFunction<&Library::Equality>();
  case Skin::kFormulaNotEquals: return NewBinaryFunction<&Library::NotEqual>();
  case Skin::kFormulaLowerThan: return NewBinaryFunction<&Library::LowerThan>();
  case Skin::kFormulaLowerThanEqual: return NewBinaryFunction<&Library::LowerThanEqual>();
  case Skin::kFormulaGreaterThan: return NewBinaryFunction<&Library::GreaterThan>();
  case Skin::kFormulaGreaterThanEqual: return NewBinaryFunction<&Library::GreaterThanEqual>();
  case Skin::kFormulaPlus: return NewBinaryFunction<&Library::Sum>();
  case Skin::kFormulaMinus: return NewBinaryFunction<&Library::Difference>();
  case Skin::kFormulaMult: return NewBinaryFunction<&Library::Product>();
  case Skin::kFormulaDiv: return NewBinaryFunction<&Library::Division>();
  case Skin::kFormulaPow: return NewBinaryFunction<&Library::Power>();
  default: return nullptr;
  }
}

std::string Shown(const char* text)
{
  // Counts bytes. A name can be nearly as long as the whole formula, and this keeps it from
  // filling the message.
  constexpr size_t kMaxShown = 40;
  std::string s(text);
  if (s.size() > kMaxShown)
    s = s.substr(0, kMaxShown) + "...";
  return s;
}

}  // namespace

template <class T>
T* TLocalFormulaBuilder<T>::BuildFromString(const char* text)
{
  // Build records a message only while this is empty, so text left from an earlier call would hide
  // the new cause.
  errorText.clear();
  try {
    const Skin::CFormulaParse parse(text);
    const Node* tree = parse.GetTree();
    if (!tree) {
      errorText = *parse.GetErrorText() ? parse.GetErrorText() : "syntax error";
      return nullptr;
    }
    T* result = Build(*tree);
    // A formula can be built although characters were skipped, so a non-null result may come with
    // the lexical error as a note. On failure the message from Build stays.
    if (result)
      errorText = parse.GetErrorText();
    return result;
  } catch (const std::bad_alloc&) {
    // Operands already built are held by unique_ptrs in the helpers and have been freed by the
    // time control gets here.
    errorText = "out of memory while building the formula";
    return nullptr;
  }
}

template <class T>
T* TLocalFormulaBuilder<T>::Build(const Node& node)
{
  T* result = nullptr;
  const int type = node.GetType();
  switch (type) {
  case Skin::kFormulaParam: result = BuildParameter(node); break;
  case Skin::kFormulaNegate: result = BuildUnaryApplication(node, NewFunction<&Library::Negate>()); break;
  case Skin::kFormulaNot: result = BuildUnaryApplication(node, NewFunction<&Library::Not>()); break;
  case Skin::kFormulaInteger:
  case Skin::kFormulaFloat:
  {
    double value = 0.0;
    // A number that cannot be read leaves the result null and ends as "cannot compute".
    if (Orchid::CoreUtilities::ParseDouble(node.GetText(), value) > 0)
      result = NewConstant(value);
    break;
  }
  case Skin::kFormulaBoolean:
    // Truth values are plain numbers, 1 and 0, so they can be used in arithmetic like other
    // operands.
    if (std::strcmp(node.GetText(), "true") == 0)
      result = NewConstant(1.0);
    else if (std::strcmp(node.GetText(), "false") == 0)
      result = NewConstant(0.0);
    break;
  case Skin::kFormulaIdent:
    // The number of arguments selects the lookup, so sin(1, 2) is searched among the two-argument
    // functions and fails as "unknown function 'sin' of 2 arguments". With none, or more than two,
    // no lookup takes place.
    if (node.GetChildCount() == 1)
      result = BuildUnaryCall(node);
    else if (node.GetChildCount() == 2)
      result = BuildBinaryCall(node);
    break;
  default:
    if (IBinaryFunction* op = NewOperatorFunction(type))
      result = BuildCombination(node, op);
    break;
  }
  // The deepest failing node explains the failure; its parents fail because of it.
  if (!result && errorText.empty()) {
    // In "2 * foo" the parameter node sets "unknown name 'foo'" first; the product then fails too
    // but finds the text already set.
    switch (type) {
    case Skin::kFormulaParam: errorText = "unknown name '" + Shown(GetName(node)) + "'"; break;
    case Skin::kFormulaIdent:
      errorText = "unknown function '" + Shown(GetName(node)) + "' of " + std::to_string(node.GetChildCount()) +
                  (node.GetChildCount() == 1 ? " argument" : " arguments");
      break;
    case Skin::kFormulaMod: errorText = "the operator '%' is not supported"; break;
    case Skin::kFormulaString: errorText = "a text is not a number: " + Shown(node.GetText()); break;
    case Skin::kFormulaDateTime: errorText = "a date is not a number: " + Shown(node.GetText()); break;
    default: errorText = "cannot compute '" + Shown(node.GetText()) + "'"; break;
    }
  }
  return result;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildCombination(const Node& node, IBinaryFunction* op)
{
  // Takes ownership at once, so each early return below frees the operator.
  std::unique_ptr<IBinaryFunction> combine(op);
  if (!combine || node.GetChildCount() != 2)
    return nullptr;
  // Child 0 is the left operand, and the order matters for minus, division and power: 7 - 2 passes
  // 7 as first and 2 as second. When the left side fails, the right one is not built, so the
  // message concerns the left.
  std::unique_ptr<T> first(Build(node.GetChild(0)));
  if (!first)
    return nullptr;
  std::unique_ptr<T> second(Build(node.GetChild(1)));
  if (!second)
    return nullptr;
  return TFormulaKind<T>::Combine(std::move(first), std::move(second), std::move(combine));
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildParameter(const Node& node)
{
  // Subclasses call this before trying their own names, so null here means only that the name is
  // not a built-in constant.
  return std::strcmp(GetName(node), "pi") == 0 ? NewConstant(kPi) : nullptr;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildUnaryApplication(const Node& node, IFunction* unary)
{
  // Owned from here on, so the function is freed when the child count is wrong or the argument
  // fails.
  std::unique_ptr<IFunction> function(unary);
  if (!function || node.GetChildCount() != 1)
    return nullptr;
  std::unique_ptr<T> argument(Build(node.GetChild(0)));
  if (!argument)
    return nullptr;
  return TFormulaKind<T>::Apply(std::move(function), std::move(argument));
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildUnaryCall(const Node& node)
{
  // The name is checked before the argument is built: a subclass that gives unknown names a
  // meaning of its own must not see the argument built twice.
  IFunction* function = NewLibraryFunction(GetName(node));
  return function ? BuildUnaryApplication(node, function) : nullptr;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildBinaryCall(const Node& node)
{
  // A call such as min(a, b) is built exactly like an operator node, with the library function in
  // the operator's place.
  IBinaryFunction* function = NewLibraryBinaryFunction(GetName(node));
  return function ? BuildCombination(node, function) : nullptr;
}

template <class T>
T* TLocalFormulaBuilder<T>::NewConstant(double value)
{
  // TFormulaKind picks the class: a number, a constant curve or a constant surface, so a literal
  // can be combined with other operands of type T.
  return new typename TFormulaKind<T>::Constant(value);
}

template <class T>
const char* TLocalFormulaBuilder<T>::GetName(const Node& node)
{
  // A parameter node keeps its name in its identifier child, while a call carries the name itself.
  // Any other shape gives "", which matches no known name.
  if (node.GetType() == Skin::kFormulaParam)
    return node.GetChildCount() == 1 ? node.GetChild(0).GetText() : "";
  return node.GetText();
}

template <class T>
IFunction* TLocalFormulaBuilder<T>::NewLibraryFunction(const char* name)
{
  for (const SLibraryEntry& entry : kLibrary) {
    if (std::strcmp(entry.name, name) == 0)
      return entry.create();
  }
  return nullptr;
}

template <class T>
IBinaryFunction* TLocalFormulaBuilder<T>::NewLibraryBinaryFunction(const char* name)
{
  if (std::strcmp(name, "min") == 0)
    return NewBinaryFunction<&Library::Min>();
  if (std::strcmp(name, "max") == 0)
    return NewBinaryFunction<&Library::Max>();
  return nullptr;
}

// The member templates are defined only in this source file, so these lines provide the code other
// files link to. Another T needs a line here and a TFormulaKind specialization.
template class TLocalFormulaBuilder<Orchid::Math::IConstant>;
template class TLocalFormulaBuilder<Orchid::Math::IFunction>;
template class TLocalFormulaBuilder<Orchid::Math::IBinaryFunction>;
