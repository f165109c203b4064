// Fixed class ids of the DSP module's registrable classes. They are written into stored data:
// never change them.
#pragma once

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Ids {

inline constexpr char kBiquadGainClassId[] = "{3F6A2C81-5D94-4E0B-A7C3-91B2E4D60F17}";
inline constexpr char kBiquadPhaseShiftClassId[] = "{8B1D7E42-C063-4A95-B2F8-0D4E6A93C528}";
inline constexpr char kMonoQuadGainClassId[] = "{C52E9A13-7B46-4F80-9D1A-E3F705B2864C}";
inline constexpr char kMonoQuadPhaseShiftClassId[] = "{1E94B6D0-28A7-4C53-8F6E-B7A0C3D41952}";
inline constexpr char kFilterCascadeGainResponseClassId[] = "{6D03F8B5-E19C-4278-A4D6-5C82B1E07A3F}";
inline constexpr char kTodBFunctionClassId[] = "{A7C41E69-03BD-4F12-96E8-2B5D7F0C8A34}";

}  // namespace Ids
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
