// The automation file of the host: a JSON object from parameter label (or index) to a list of
// segments,
//   {"Low (1)": [{"start": 0, "end": 1.5, "from": 0, "to": 9, "curve": "linear"}]}
// with times in seconds, values in the parameter's own unit and curves jump, linear, square,
// inverse-square or sine (default linear). The file is read as a stream, so that memory follows
// the number of segments, not the size of the text.
#pragma once

#include "PluginHost.h"
#include "dxmedia/MediaParams.h"

#include <cstddef>
#include <string>
#include <vector>

namespace HalyardHost {

// The most segments one automation file may hold, over all its parameters.
constexpr std::size_t kMaxAutomationSegments = 1000000;
// The latest time a segment may end at, in seconds.
constexpr double kMaxAutomationSeconds = 1e6;

struct CAutomationTrack
{
  long index;                                 // of the parameter
  std::string name;                           // as the file names it
  std::vector<MP_ENVELOPE_SEGMENT> segments;  // times in 100 ns units, values in the own unit
};

// Reads the file against the parameter table. A segment that breaks a rule is refused with a
// message naming the parameter, the segment (from 1) and the rule: wrong type, negative time,
// end before start, unknown curve, value out of range.
bool ReadAutomationFile(std::string const& path, std::vector<CParamRow> const& rows,
                        std::vector<CAutomationTrack>* tracks, std::string* error);

}  // namespace HalyardHost
