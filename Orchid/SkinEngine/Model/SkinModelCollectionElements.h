// COLLECTION and FOREACH in the MODEL section: their handlers record the element's content,
// create the collection and queue its count and its sources for the linking phases.
#pragma once

namespace Orchid {
namespace SkinEngine {

class CSkinModelFactory;
class CSkinParser;

// Registers the open and close handlers of both elements with the factory's parser: the main
// pass builds collections; the pre-parse replays the content once with "[*]" item names so that
// the names it uses are exposed for every item.
void RegisterCollectionElements(CSkinModelFactory& factory, bool preParse);

}  // namespace SkinEngine
}  // namespace Orchid
