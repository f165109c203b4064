// printf-style formats for one double that may come from skin files. Only a format made of
// literal text, "%%" and exactly one floating-point conversion (f F e E g G, with optional
// flags "-+ #0", width and precision of at most two digits each) is ever handed to snprintf.
#pragma once

#include <cstddef>

namespace Orchid {
namespace DataModel {
namespace Objects {

// True when `format` is safe to print one double with (see above). Null is not.
bool IsValidNumberFormat(char const* format);

// Where the one conversion of a valid format starts and ends (one past its letter); false for
// an invalid format.
bool FindNumberConversion(char const* format, std::size_t& begin, std::size_t& end);

// Prints `value` with a valid format into `buffer` (at most size - 1 characters, always
// terminated), with "C" number rules whatever the process locale. `siPrefix` (may be null or
// "") is written right after the digits of the conversion. Returns the number of characters
// written. An invalid format prints nothing.
int FormatNumber(char* buffer, std::size_t size, char const* format, double value, char const* siPrefix);

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
