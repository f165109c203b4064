/*
 * Builds a skin by running one parser over the same file twice, with a different set of element
 * handlers registered each time. Both passes start from PrepareParser, then register their
 * elements, hand over the variables and parse. m_preParsed carries the result of the pre-parse
 * into ParseSkin, which uses it up.
 */
#include "Orchid/SkinEngine/UIElements/SkinUIFactory.h"

#include "Orchid/SkinEngine/UIElements/SkinRootElement.h"
#include "Orchid/SkinEngine/Window/ISkinWindow.h"

namespace Orchid {
namespace SkinEngine {

namespace {

TElementHandlerTable<CSkinUIElementsHandler> const& RootHandlers()
{
  static TElementHandlerTable<CSkinUIElementsHandler> const table = [] {
    TElementHandlerTable<CSkinUIElementsHandler> made;
    made.Add<CSkinRootHandler>();
    return made;
  }();
  return table;
}

}  // namespace

CSkinUIFactory::CSkinUIFactory(ISkinWindow& window, Core::IMessageLog& log, CSkinParser& parser,
                               GUI::CResourcesManager& resources)
    : m_log(log), m_parser(parser), m_window(window), m_handler(*window.GetSkinUI(), parser, &log, resources)
{
  m_handler.SetFactory(this);
  ResetHandlerState();
  RegisterRoot();
}

CSkinUIFactory::~CSkinUIFactory() { ResetHandlerState(); }

void CSkinUIFactory::RegisterRoot()
{
  RootHandlers().RegisterInto(m_parser, m_handler, EReadPass::kMain, CSkinUIElementsHandler::ReportUnreadAttribute,
                              CSkinUIElementsHandler::ReportWrongValue);
}

void CSkinUIFactory::PrepareParser()
{
  // The parser serves both passes, so the handlers of the last pass go first; otherwise the
  // pre-parse collectors would still be registered in the main pass.
  m_parser.ClearElementHandlers();
  m_parser.RegisterPreprocessorElements();
  m_parser.SetRootElementName("SKIN");
}

void CSkinUIFactory::ResetHandlerState()
{
  m_handler.RestoreState(CHandlerState());
  m_handler.ResetPendingState();
}

bool CSkinUIFactory::PreParseModel(char const* path)
{
  m_preParsed = true;
  PrepareParser();
  m_log.AddMessage(CSkinModelFactory::kInformation, "Pre-Parsing the model...", 0);
  m_handler.RegisterPreParseElements();
  m_handler.GetModelFactory().ApplyVariables();
  // Elements without a pre-parse step are told of in the main pass.
  m_parser.SetUnknownElementsReported(false);
  m_preParsed = m_parser.ParseFile(path);
  m_parser.SetUnknownElementsReported(true);
  return m_preParsed;
}

bool CSkinUIFactory::ParseSkin(char const* path)
{
  // A pre-parse that succeeded is not repeated. The flag holds no path, so PreParseModel and
  // ParseSkin must be given the same file.
  bool ok = m_preParsed || PreParseModel(path);
  if (ok) {
    m_log.AddMessage(CSkinModelFactory::kInformation, "Parsing the skin...", 0);
    PrepareParser();
    RegisterRoot();
    m_handler.RegisterElements();
    m_handler.GetModelFactory().ApplyVariables();
    ok = m_parser.ParseFile(path);
  }
  // Used up whatever the outcome, so the next ParseSkin pre-parses again.
  m_preParsed = false;
  if (!ok)
    m_log.AddMessage(CSkinModelFactory::kError, "Fatal error: skin parsing failed", 0);
  return ok;
}

}  // namespace SkinEngine
}  // namespace Orchid
