// halyard-host snapshot: the plug-in's editor as a host shows it through the filter's property
// page, written to a PNG file.
#pragma once

#include "PageHost.h"
#include "PluginHost.h"

#include <string>
#include <vector>

namespace HalyardHost {

struct CSnapshotRequest
{
  std::string out;
  // A skin file to try (empty: the editor's own choice).
  std::string skin;
};

struct CSnapshotResult
{
  int width = 0;
  int height = 0;
  // The message boxes the plug-in showed, "caption: text", in order.
  std::vector<std::string> messages;
  // One of them was an error.
  bool failed = false;
};

// Runs the page sequence on the filter (GetPages, the page from the module's class factory,
// SetPageSite, SetObjects, GetPageInfo, a frame window of that size, Activate, idle ticks until
// the picture is steady, Deactivate, release) and writes the frame window's pixels. False with a
// message when the filter has no page or the page gives no editor.
bool TakeSnapshot(CPluginModule& module, IBaseFilter* filter, CSnapshotRequest const& request, CSnapshotResult* result,
                  std::string* error);

}  // namespace HalyardHost
