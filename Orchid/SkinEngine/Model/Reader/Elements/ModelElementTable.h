// The MODEL language's element handlers, in registration order: one table for the pre-parse
// and the main pass of every MODEL reader.
#pragma once

#include "Orchid/SkinEngine/Parser/ElementHandlerTable.h"

namespace Orchid {
namespace SkinEngine {

class CSkinModelFactory;

typedef TElementHandlerTable<CSkinModelFactory> CModelElementTable;

// Built once, on first use, from the ordered list in ModelElementTable.cpp.
CModelElementTable const& ModelElementHandlers();

}  // namespace SkinEngine
}  // namespace Orchid
