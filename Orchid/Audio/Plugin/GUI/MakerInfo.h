// The maker of the plug-ins as the editor names it: the company and its web site, whose pages
// the editor opens ("/?plugin", "/Skins/?plugin"). Constants of the product, never settings.
#pragma once

namespace Orchid {
namespace Audio {
namespace Plugin {

inline constexpr char kMakerCompanyName[] = "Morvel Audio";
inline constexpr char kMakerWebSite[] = "https://www.morvel-audio.example";

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
