// The optional engine that runs the script files named by SCRIPT elements.
#pragma once

#include "Orchid/CoreUtilities/MessageLog.h"

namespace Orchid {
namespace SkinEngine {

class ISkinScriptEngine
{
public:
  // Runs the script file, reporting to the log; the answer joins the parse run's result.
  virtual bool RunScript(char const* path, Core::IMessageLog& log) = 0;
  virtual ~ISkinScriptEngine() = default;
};

}  // namespace SkinEngine
}  // namespace Orchid
