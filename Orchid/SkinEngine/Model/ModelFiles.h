// Model files and the publication of one model's objects into another.
#pragma once

#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/SkinEngine/Model/ISkinModel.h"
#include "Orchid/SkinEngine/Model/ISkinModelExposure.h"

namespace Orchid {
namespace SkinEngine {

// Reads a file whose root element is "MODEL" into the model (pre-parse, parse, link) with a
// parser and a factory that live for this call only; errors go to the log.
bool ParseSkinModelFile(Core::IMessageLog& log, char const* path, ISkinModel& model);

// Adds the source's exposed objects to the target's dictionary under "<source name>.<id>" (the
// bare id when the source has no name), without ownership; with a filter, only the names it
// reports as exposed. False when any add failed; the others are made all the same.
bool RegisterModelObjectsInSkinModel(ISkinModel& target, ISkinModel& source, ISkinModelExposure const* filter);

// Publishes the source's exposed values (surfaces, curves, parameters, strings) into the target
// behind cross-thread proxies owned by the target; actions and collections are left out. The
// filter's flags for a name decide what is added (0 skips it); without a filter every object is
// added with register, info and default. False when any add failed, and with nothing added when
// either model has no thread invoker.
bool ExposeModelObjectsToSkin(ISkinModel& target, ISkinModel& source, ISkinModelExposure const* filter);

// Removes from the target every identifier the source's dictionary holds.
void ForEachModelObject(ISkinModel& source, ISkinModel& target);

}  // namespace SkinEngine
}  // namespace Orchid
