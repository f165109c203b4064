// The skin language's reference of element attributes, printed from the elements' rows: one table
// per element (SKIN first, then the element table's order) with its own attributes and the groups
// it takes, then each group once. docs/skins.md holds it between the markers below;
// halyard-skin-attributes prints it, checks the file against it and rewrites the file's section.
#pragma once

#include <string>

namespace Orchid {
namespace SkinEngine {

// The lines that open and close the section in docs/skins.md.
extern char const kElementReferenceBegin[];
extern char const kElementReferenceEnd[];

// The section, markers included, ending in a newline.
std::string ElementReferenceMarkdown();

// text with its section (the markers and what lies between them) replaced by section; false and
// text unchanged when the markers are not there once each, in order.
bool ReplaceElementReference(std::string& text, std::string const& section);

}  // namespace SkinEngine
}  // namespace Orchid
