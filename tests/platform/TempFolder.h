// Test helpers: a temporary folder removed at the end of the test, and scoped environment changes.
#pragma once

#include <string>

namespace testing_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Paths below the folder; parents must exist.
  void MakeFolder(const std::string& relative) const;
  void MakeFile(const std::string& relative, const std::string& content) const;
  // A symbolic link named `relative` that points at `target` (relative to the link's folder).
  void MakeLink(const std::string& target, const std::string& relative) const;

 private:
  std::string path_;
};

// Sets (or, with null, removes) an environment variable and restores it at the end of scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value);
  ScopedEnvironment(const char* name, const std::string& value) : ScopedEnvironment(name, value.c_str()) {}
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::string old_;
  bool hadValue_;
};

}  // namespace testing_support
