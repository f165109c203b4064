// The files mapped into the running process, one path per line, as /proc/self/maps lists
// them: tests that libraries are loaded on first use look for their names here.
#pragma once

#include <fstream>
#include <string>

namespace PlatformTest {

inline std::string MappedFiles()
{
  std::ifstream maps("/proc/self/maps");
  std::string files;
  std::string line;
  while (std::getline(maps, line)) {
    std::string::size_type const slash = line.find('/');
    if (slash != std::string::npos)
      files += line.substr(slash) + "\n";
  }
  return files;
}

}  // namespace PlatformTest
