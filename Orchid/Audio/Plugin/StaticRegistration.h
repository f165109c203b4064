// The load-time registration of every object factory of a deliverable, in one fixed order,
// and the process-wide registries created among them.
#pragma once

#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {

struct CFactoryRegistration
{
  char const* classId;
  char const* interfaceId;
  bool registered;
};

// Registers all factories the first time it is called (each deliverable calls it from its
// load-time entry, before any instance exists) and returns the registrations in their order.
// Later calls register nothing and return the same list.
std::vector<CFactoryRegistration> const& RegisterStaticFactories();

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
