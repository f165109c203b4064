// The attribute groups that several MODEL elements read through the shared option readers
// (ModelElementOptions.h), for the handlers' attribute lists.
#pragma once

#include "Orchid/SkinEngine/Parser/ElementHandler.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

// list followed by each of more.
std::vector<SElementAttribute> Joined(std::vector<SElementAttribute> list,
                                      std::initializer_list<std::vector<SElementAttribute>> more);
// "persistent", "exposed".
std::vector<SElementAttribute> PersistenceAttributes();
// ParseParamDescription with a prefix ("", "x_", "y_", "z_"): type, max, min, default, unit,
// name, comment, enum_values.
std::vector<SElementAttribute> DescriptionAttributes(std::string const& prefix);
// ParseValueFormat: value_format, content, value_suffix, significant_digits.
std::vector<SElementAttribute> ValueFormatAttributes();
// from, to (identifiers), trigger_condition, enabled.
std::vector<SElementAttribute> LinkEndAttributes();

}  // namespace SkinEngine
}  // namespace Orchid
