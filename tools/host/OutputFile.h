// An output file of a run, written so that nothing is lost: a symbolic link is followed to
// the file it names; an existing file that is not a regular file (a device, a pipe) is written
// straight into; anything else is written beside its target as "<target>.partial" (or
// "<target>.partial-2" ... when that name is taken) and renamed over it on Commit, so that a
// failed run leaves the old file (or no file) behind. Nothing but that partial file, which the
// run made, is ever removed.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace HalyardHost {

class COutputFile
{
public:
  COutputFile() = default;
  COutputFile(COutputFile const&) = delete;
  COutputFile& operator=(COutputFile const&) = delete;
  // Without Commit, the partial file is removed.
  ~COutputFile();

  bool Open(std::string const& path, std::string* error);
  // False with a message when the bytes could not be written. Small pieces gather in a buffer of
  // 256 KB; the whole pages of the file that one of 64 KB or more fills go to the file after it,
  // from `bytes` itself.
  bool Write(void const* bytes, std::size_t size, std::string* error);
  bool Commit(std::string* error);
  void Abort();

  // The file that is written in the end (the link's target, or the path itself).
  std::string const& Target() const { return m_target; }
  bool IsDirect() const { return m_direct; }

private:
  std::string m_path;
  std::string m_target;
  std::string m_partial;
  std::FILE* m_file = nullptr;
  std::unique_ptr<char[]> m_buffer;  // of m_file; outlives it
  std::size_t m_offset = 0;          // bytes written since Open
  bool Buffer(char const* bytes, std::size_t size, std::string* error);
  bool m_direct = false;
};

// The files one run reads and writes, checked before the run: an output that is the same file
// as an input, or as another output, is refused with a message naming both.
struct CRunFiles
{
  struct CEntry
  {
    std::string what;  // "OUT.wav", "--state-out" ...
    std::string path;
  };
  std::vector<CEntry> inputs;
  std::vector<CEntry> outputs;

  void AddInput(std::string what, std::string const& path);
  void AddOutput(std::string what, std::string const& path);
  bool Check(std::string* error) const;
  // When an output is the standard output (a pipe the run writes into, /dev/stdout), the
  // process's messages go to the standard error from here on, so that they never mix with what
  // the output receives; COutputFile writes that output straight into the standard output.
  void KeepMessagesOffOutputs() const;
};

// Writes `bytes` to `path` through COutputFile.
bool WriteWholeFile(std::string const& path, void const* bytes, std::size_t size, std::string* error);

}  // namespace HalyardHost
