// Kinds of number-valued parameters. The kind is stored as a plain int in descriptions and
// mappers; values outside the table behave as Real.
#pragma once

namespace Orchid {
namespace DataModel {
namespace Objects {

enum EParamKind : int
{
  Boolean = 0,  // two states: min or max
  Integer = 1,  // rounded to the nearest integer, halves away from zero
  Real = 2,     // continuous
  Trigger = 3   // two states, as Boolean (momentary commands)
};

// The value a parameter of this kind can take nearest to `value`. Never clamps to [min, max].
double SnapParamValue(int kind, double value, double min, double max);

// "%.0f" for the discrete kinds (every kind below 2, and 3), "%.2f" for every other kind.
char const* DefaultNumberFormat(int kind);

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
