// Test helpers: a temporary folder removed at the end of the test, and scoped environment changes.
// Header-only, so that the test programs of every subsystem can use it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class TempFolder
{
public:
  TempFolder()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "orchid-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      std::abort();
    m_path = pattern;
  }
  ~TempFolder()
  {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return m_path; }
  // Paths below the folder; parents must exist.
  void MakeFolder(const std::string& relative) const { std::filesystem::create_directory(m_path + "/" + relative); }
  void MakeFile(const std::string& relative, const std::string& content) const
  {
    std::ofstream(m_path + "/" + relative, std::ios::binary) << content;
  }
  // A symbolic link named `relative` that points at `target` (relative to the link's folder).
  void MakeLink(const std::string& target, const std::string& relative) const
  {
    std::filesystem::create_symlink(target, m_path + "/" + relative);
  }

private:
  std::string m_path;
};

// Sets (or, with null, removes) an environment variable and restores it at the end of scope.
class ScopedEnvironment
{
public:
  ScopedEnvironment(const char* name, const char* value) : m_name(name)
  {
    const char* old = std::getenv(name);
    m_hadValue = old != nullptr;
    if (old)
      m_old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ScopedEnvironment(const char* name, const std::string& value) : ScopedEnvironment(name, value.c_str()) {}
  ~ScopedEnvironment()
  {
    if (m_hadValue)
      setenv(m_name.c_str(), m_old.c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  std::string m_name;
  std::string m_old;
  bool m_hadValue;
};

}  // namespace testing_support
