// Reading a typed value back as the value converters write it: a number with an optional unit
// prefix and unit ("1.5 kHz", "2k", "500 m", "-3.5 dB").
#pragma once

#include "Orchid/DataModel/Objects/ParamInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// Spaces, a number ("C" rules), then nothing, the unit, or a unit prefix followed by nothing or
// the unit, spaces allowed between the parts and around them. `lead` (may be null) is literal
// text that may stand before the number ("±"). The unit is compared without regard to case and
// read as a whole first, so that a unit which begins with a prefix letter ("ms") is itself.
// Prefixes: n, u or µ (micro), m (milli), k or K (kilo), M (mega), G, T; "m" and "M" stay
// milli and mega whatever the case the unit is typed in. Anything else after the number, or no
// number, is refused with false and leaves `value` as it was.
bool ParseValueText(char const* text, char const* lead, char const* unit, double& value);

// A value typed for a parameter: its description's converter reads the text, or, when that
// refuses it, the text without the description's unit at its end ("2 kHz" for a converter that
// knows no unit reads as "2 k").
bool ParseParamValueText(IConstParamInfo const& info, char const* text, double& value);

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
