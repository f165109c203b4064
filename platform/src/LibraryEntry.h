// Entry points of the libraries that are loaded on first use rather than linked.
#pragma once

#include <dlfcn.h>

#include <string>

namespace platform {

// Points `entry` at `name` in `library`; false when it is missing, with `error` naming it and
// `libraries` (what the caller loads).
template <typename F>
bool ResolveEntry(F& entry, void* library, char const* name, char const* libraries, std::string& error)
{
  void* address = dlsym(library, name);
  if (address == nullptr) {
    error = std::string("no ") + name + " in the " + libraries;
    return false;
  }
  entry = reinterpret_cast<F>(address);
  return true;
}

}  // namespace platform
