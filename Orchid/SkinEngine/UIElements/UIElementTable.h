// The skin's GUI element handlers, in registration order: one table for both passes of every
// skin and collection item.
#pragma once

#include "Orchid/SkinEngine/Parser/ElementHandlerTable.h"

namespace Orchid {
namespace SkinEngine {

class CSkinUIElementsHandler;

typedef TElementHandlerTable<CSkinUIElementsHandler> CUIElementTable;

// Built once, on first use, from the ordered list in UIElementTable.cpp.
CUIElementTable const& SkinUIElementHandlers();

}  // namespace SkinEngine
}  // namespace Orchid
