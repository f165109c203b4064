/*
 * Sets the named inputs of a built formula by writing to the placeholders inside it, so a new
 * value needs no rebuild. Each overload searches its own table, so in "f+f(x)" the number f and
 * the curve f are set separately; a name missing from that table gives false and changes nothing.
 * Curves and surfaces share one path, Bind.
 */
#include "Orchid/SkinEngine/Formula/ParametrizedFunction.h"

template <class T>
bool TParametrizedFunction<T>::SetParameter(char const* name, double value)
{
  const std::vector<Placeholder*>* list = numbers.Find(name);
  if (!list || list->empty())
    return false;
  // "a*a" holds two placeholders for a; skipping one would mix old and new values.
  for (Placeholder* placeholder : *list)
    placeholder->SetValue(value);
  return true;
}

template <class T>
template <class F, class P>
bool TParametrizedFunction<T>::Bind(const STable<P>& table, const char* name, const F& function)
{
  const std::vector<P*>* list = table.Find(name);
  if (!list || list->empty())
    return false;
  // Cloned only after the name is found, so an unknown name allocates nothing.
  const F* clone = function.Clone();
  if (!clone)
    return false;
  // The first occurrence owns the one clone; binding it deletes the clone it owned before,
  // which the others borrowed and are rebound from just below.
  bool first = true;
  for (P* proxy : *list) {
    proxy->SetValue(clone, first);
    first = false;
  }
  return true;
}

template <class T>
bool TParametrizedFunction<T>::SetParameter(char const* name, Orchid::Math::IFunction const& curve)
{
  return Bind(curves, name, curve);
}

template <class T>
bool TParametrizedFunction<T>::SetParameter(char const* name, Orchid::Math::IBinaryFunction const& surface)
{
  return Bind(surfaces, name, surface);
}

template class TParametrizedFunction<Orchid::Math::IConstant>;
template class TParametrizedFunction<Orchid::Math::IFunction>;
template class TParametrizedFunction<Orchid::Math::IBinaryFunction>;
