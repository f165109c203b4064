/*
 * Builds the one table that leads from the skin language's element names to their handlers.
 * SkinUIElementHandlers makes it at the first call and gives every later call the same object, so
 * the handlers are shared by whatever is parsed in the process. They work through const methods
 * and get the running state as an argument; a value kept in a handler would carry over from one
 * element to the next.
 */
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"

#include "Orchid/SkinEngine/UIElements/ActionButtonElements.h"
#include "Orchid/SkinEngine/UIElements/CollectionElements.h"
#include "Orchid/SkinEngine/UIElements/EditBoxElements.h"
#include "Orchid/SkinEngine/UIElements/FilmStripElements.h"
#include "Orchid/SkinEngine/UIElements/GraphElements.h"
#include "Orchid/SkinEngine/UIElements/ImageElement.h"
#include "Orchid/SkinEngine/UIElements/LayoutElements.h"
#include "Orchid/SkinEngine/UIElements/LinearSliderElements.h"
#include "Orchid/SkinEngine/UIElements/LoadFontElement.h"
#include "Orchid/SkinEngine/UIElements/PadElements.h"
#include "Orchid/SkinEngine/UIElements/ParamButtonElements.h"
#include "Orchid/SkinEngine/UIElements/ScaleElements.h"
#include "Orchid/SkinEngine/UIElements/TextElements.h"
#include "Orchid/SkinEngine/UIElements/View3DElements.h"

namespace Orchid {
namespace SkinEngine {

namespace {

// The element table of the skin language, in registration order; a name not in the table is an
// unknown element.
CUIElementTable BuildUIElementTable()
{
  // Add has to build each handler in place from its arguments: CUIElementHandler holds a
  // std::once_flag, which can be neither copied nor moved.
  CUIElementTable table;
  table.Add<CLoadFontHandler>();
  // One class serves four element names: name and kind are constructor arguments, so a further
  // name for an existing kind needs just a line here.
  table.Add<CGroupCellHandler>("COLUMN", CGroupCellHandler::kColumn);
  table.Add<CGroupCellHandler>("ROW", CGroupCellHandler::kRow);
  table.Add<CGroupCellHandler>("CELL", CGroupCellHandler::kFromAttribute);
  table.Add<CGroupCellHandler>("LAYER_STACK", CGroupCellHandler::kStack);
  table.Add<CTableHandler>();
  table.Add<CTableRowHandler>();
  table.Add<CImageHandler>();
  table.Add<CTextHandler>();
  table.Add<CTextFieldHandler>();
  table.Add<CTextEditBoxHandler>();
  table.Add<CImageParamButtonHandler>();
  table.Add<CImageParamToggleSwitchHandler>();
  table.Add<CInvisibleParamToggleSwitchHandler>();
  table.Add<CImageParamSliderHandler>();
  table.Add<CImageParamMeterHandler>();
  table.Add<CImageParamLinearMeterHandler>();
  table.Add<CImageParamKnobHandler>();
  table.Add<CImageParamMenuButtonHandler>();
  table.Add<CInvisibleParamMenuButtonHandler>();
  table.Add<CXYZParamScratchPadHandler>();
  table.Add<CXYZImageParamJoystickHandler>();
  table.Add<CXYParamPadHandler>();
  table.Add<CXYZoomSelectPadHandler>();
  table.Add<CParamTextHandler>();
  table.Add<CParamTextEditBoxHandler>();
  table.Add<CInvisibleParamButtonHandler>();
  table.Add<CParamTextControlHandler>();
  table.Add<CParamTooltipHandler>();
  table.Add<CTooltipHandler>();
  table.Add<CRulerHandler>();
  table.Add<CColorScaleHandler>();
  table.Add<CGridHandler>();
  table.Add<CCurveGraphHandler>();
  table.Add<CXYCurvesGraphHandler>();
  table.Add<CCurveGridHandler>();
  // The same class is registered twice, and the flag is the one thing that tells the two handlers
  // apart.
  table.Add<CCurveScaleHandler>(false);
  table.Add<CCurveScaleHandler>(true);
  table.Add<CImageGroupBoxHandler>();
  table.Add<CSurfaceColorMapHandler>();
  table.Add<CImageActionButtonHandler>();
  table.Add<CInvisibleActionButtonHandler>();
  table.Add<CView3DHandler>();
  table.Add<CXYCurves3DHandler>();
  table.Add<CColorSurface3DHandler>();
  table.Add<CGrid3DHandler>();
  table.Add<CUICollectionHandler>();
  table.Add<CUIForEachHandler>();
  return table;
}

}  // namespace

CUIElementTable const& SkinUIElementHandlers()
{
  // The language makes a second thread wait while the first builds a local static, so threads that
  // ask at the same time still get one table.
  static CUIElementTable const table = BuildUIElementTable();
  return table;
}

}  // namespace SkinEngine
}  // namespace Orchid
