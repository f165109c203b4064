// Formula objects with named parameters: a constant, curve or surface whose result depends on
// numbers, curves and surfaces given by name. The formula language builds them; the data model
// binds their parameters to capture objects.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IConstant.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace Math {

// I: IConstant, IFunction or IBinaryFunction.
template <class I>
class TIParametrizedFunction
{
public:
  // The object that computes the formula, owned by the formula object and valid for its life;
  // every evaluation uses the parameter values last given.
  virtual I* GetFormulaFunction() = 0;
  // Each stores the value at every occurrence of the named parameter (a curve or surface as one
  // clone, owned by the first occurrence and shared by the others). False when the name is null
  // or not a parameter of that kind; an unchanged value still gives true.
  virtual bool SetParameter(char const* name, double value) = 0;
  virtual bool SetParameter(char const* name, IFunction const& curve) = 0;
  virtual bool SetParameter(char const* name, IBinaryFunction const& surface) = 0;
  // The names of the number, curve and surface parameters, each once.
  virtual Containers::IConstValueVector<char const*> const& GetNumberParameterNames() const = 0;
  virtual Containers::IConstValueVector<char const*> const& GetCurveParameterNames() const = 0;
  virtual Containers::IConstValueVector<char const*> const& GetSurfaceParameterNames() const = 0;
  virtual ~TIParametrizedFunction() = default;
};

}  // namespace Math
}  // namespace Orchid
