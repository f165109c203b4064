/*
 * Decides which display errors are reported, using one table behind a mutex. NoteDisplayError
 * tests in a fixed order: an open probe swallows the error, the two expected kinds are dropped,
 * and what is left is shown once for each pair of error and request code.
 */
#include "DisplayErrors.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace platform {
namespace present {
namespace {

// The core protocol's numbers (X.h, Xproto.h), kept here so that this file needs no Xlib.
constexpr int kBadWindow = 3;
constexpr int kBadMatch = 8;
constexpr int kSetInputFocus = 42;

struct Table
{
  std::mutex mutex;
  int probes = 0;
  bool probeFailed = false;
  std::set<unsigned long> ownWindows;
  std::set<std::pair<int, int>> shown;
};

// Never deleted, so a thread that meets an error while the process exits still finds a live table.
Table& TheTable()
{
  static Table* table = new Table;
  return *table;
}

// Name "BadMatch" with number 8 gives "BadMatch (8)"; an empty name or "8" gives just "8".
std::string Named(const std::string& name, int number)
{
  const std::string digits = std::to_string(number);
  return name.empty() || name == digits ? digits : name + " (" + digits + ")";
}

}  // namespace

void BeginErrorProbe()
{
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.mutex);
  // Only the outermost probe clears the flag; a nested one would wipe out a failure its outer
  // caller has yet to read.
  if (t.probes++ == 0)
    t.probeFailed = false;
}

bool EndErrorProbe()
{
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.mutex);
  if (t.probes > 0)
    --t.probes;
  return t.probeFailed;
}

void AddOwnWindow(unsigned long xid)
{
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.mutex);
  t.ownWindows.insert(xid);
}

std::string NoteDisplayError(const DisplayError& error)
{
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.mutex);
  if (t.probes > 0) {
    t.probeFailed = true;
    return std::string();
  }
  if (error.request == kSetInputFocus && error.code == kBadMatch)
    return std::string();
  if (error.code == kBadWindow && t.ownWindows.count(error.resource) != 0)
    return std::string();
  // The resource and minor opcode are not part of the key, so the same error on another window
  // stays quiet.
  if (!t.shown.insert({error.code, error.request}).second)
    return std::string();
  char resource[32];
  std::snprintf(resource, sizeof resource, "0x%lx", error.resource);
  return "display error " + Named(error.codeName, error.code) + " in request " +
         Named(error.requestName, error.request) + "." + std::to_string(error.minor) + " on " + resource +
         "; later errors of this kind are not shown";
}

}  // namespace present
}  // namespace platform
