/*
 * Creates a uniquely named temporary folder that is removed with its object, fills it with
 * folders, files and links, and changes an environment variable for the length of a scope.
 */
#include "platform/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testing_support {

TempFolder::TempFolder() {
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "orchid-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::MakeFolder(const std::string& relative) const { std::filesystem::create_directory(path_ + "/" + relative); }

void TempFolder::MakeFile(const std::string& relative, const std::string& content) const {
  std::ofstream(path_ + "/" + relative, std::ios::binary) << content;
}

void TempFolder::MakeLink(const std::string& target, const std::string& relative) const {
  std::filesystem::create_symlink(target, path_ + "/" + relative);
}

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) {
  const char* old = std::getenv(name);
  // Tells an unset variable from an empty one.
  hadValue_ = old != nullptr;
  if (old) old_ = old;
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (hadValue_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
}

}  // namespace testing_support
