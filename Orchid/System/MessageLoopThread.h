// The process-wide message-loop thread shared by all plug-in instances; always running.
#pragma once

#include "Orchid/System/MessageLoop.h"

namespace Orchid {
namespace System {

class CMessageLoopThread : public CMessageLoop
{
public:
  CMessageLoopThread() { Start(); }
};

}  // namespace System
}  // namespace Orchid
