// The builder of one skin window's skin: it reads the skin file twice with the skin parser (a
// pre-parse that collects the names the skin refers to, then the main pass that builds the
// widget tree) and owns the element handler that receives the skin's GUI elements. GUI thread.
#pragma once

#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"
#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"

namespace Orchid {
namespace GUI {
class CResourcesManager;
}
namespace SkinEngine {

class ISkinWindow;

class CSkinUIFactory
{
public:
  // Nothing is owned; the window's skin UI receives what the skin builds.
  CSkinUIFactory(ISkinWindow& window, Core::IMessageLog& log, CSkinParser& parser, GUI::CResourcesManager& resources);
  ~CSkinUIFactory();
  CSkinUIFactory(CSkinUIFactory const&) = delete;
  CSkinUIFactory& operator=(CSkinUIFactory const&) = delete;

  // The pre-parse pass: only reference collectors run; true when the file parsed.
  bool PreParseModel(char const* path);
  // The main pass, after a pre-parse of its own unless PreParseModel just succeeded;
  // "Fatal error: skin parsing failed" and false when either fails.
  bool ParseSkin(char const* path);
  // The default root state and nothing pending: after every build and before destruction.
  void ResetHandlerState();

  CSkinUIElementsHandler& GetHandler() { return m_handler; }
  ISkinWindow& GetSkinWindow() const { return m_window; }
  bool IsLightRoot() const { return m_lightRoot; }
  void SetLightRoot(bool lightRoot) { m_lightRoot = lightRoot; }
  // Name -> value pairs the parser gets as variables before every pass.
  Containers::CNamedAttributes& GetVariables() { return m_handler.GetModelFactory().GetVariables(); }

private:
  void PrepareParser();
  void RegisterRoot();

  Core::IMessageLog& m_log;
  CSkinParser& m_parser;
  ISkinWindow& m_window;
  bool m_preParsed = false;
  bool m_lightRoot = false;
  CSkinUIElementsHandler m_handler;
};

}  // namespace SkinEngine
}  // namespace Orchid
