/*
 * Assembles the one table that maps the model language's elements to their handlers. The build
 * function adds each handler in turn, and the accessor keeps the result in a function-local
 * constant that all callers share. The base handler's pre-parse looks up attribute lists through
 * the same accessor, so a handler has to be registered here to take part.
 */
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementTable.h"

#include "Orchid/SkinEngine/Model/Reader/Elements/ActionElement.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/CollectionElements.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/FormulaElements.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/LinkElements.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ListElements.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelSectionElement.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/MultiLinkElements.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/TimeElements.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ValueElements.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ValueParamElements.h"

namespace Orchid {
namespace SkinEngine {

namespace {

// A new element needs its handler added here. Keep the order deliberate when inserting, since the
// table is defined as being in registration order.
CModelElementTable BuildModelElementTable()
{
  CModelElementTable table;
  table.Add<CModelSectionHandler>();
  table.Add<CParamLinkHandler>();
  table.Add<CParamToStringLinkHandler>();
  table.Add<CParamMultiLinkHandler>();
  table.Add<CParamConnectionHandler>();
  table.Add<CCurveLinkHandler>();
  table.Add<CCurveMultiLinkHandler>();
  table.Add<CStringLinkHandler>();
  table.Add<CStringMultiLinkHandler>();
  table.Add<CParamAnimatedLinkHandler>();
  table.Add<CParamHandler>();
  table.Add<CFormulaParamHandler>();
  table.Add<CParamAnimatorHandler>();
  table.Add<CCurveHandler>();
  table.Add<CFormulaCurveHandler>();
  table.Add<CCurveFromParamOverTimeHandler>();
  table.Add<CCurveValueParamHandler>();
  table.Add<CFormulaSurfaceHandler>();
  table.Add<CSurfaceFromCurveOverTimeHandler>();
  table.Add<CSurfaceValueParamHandler>();
  table.Add<CStringHandler>();
  table.Add<CInvokeActionHandler>();
  // One class serves two elements: the constructor argument becomes the name it answers from
  // GetName, so each element gets its own instance.
  table.Add<CPersistentListHandler>("PERSISTENT_PARAMS");
  table.Add<CPersistentListHandler>("PERSISTENT_OBJECTS");
  table.Add<CExposedListHandler>();
  table.Add<CCollectionHandler>();
  table.Add<CForEachHandler>();
  return table;
}

}  // namespace

CModelElementTable const& ModelElementHandlers()
{
  // Built on the first call, which C++ makes happen once even with concurrent callers, and
  // constant afterwards.
  static CModelElementTable const table = BuildModelElementTable();
  return table;
}

}  // namespace SkinEngine
}  // namespace Orchid
