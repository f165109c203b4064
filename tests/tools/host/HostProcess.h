// For the tests and benchmarks of halyard-host edit: a host process run on the display or
// headless, its output going to a file; waiting for conditions with a deadline; and a skin of
// one knob whose pixels tell where it is and which frame it shows.
#pragma once

#include "PngFile.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace host_test {

// Polls the condition every few milliseconds until it holds or the time runs out.
inline bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (condition())
      return true;
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

inline std::string ReadText(std::string const& path)
{
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A halyard-host process on the display, its output going to a file.
class CHostProcess
{
public:
  CHostProcess() = default;
  CHostProcess(CHostProcess const&) = delete;
  CHostProcess& operator=(CHostProcess const&) = delete;
  ~CHostProcess()
  {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }

  // `headless` runs it with ORCHID_HEADLESS=1, else with the variable removed.
  bool Start(std::vector<std::string> const& arguments, std::string const& log, bool headless)
  {
    m_log = log;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
      if (std::strncmp(*entry, "ORCHID_HEADLESS=", 16) != 0)
        environment.emplace_back(*entry);
    if (headless)
      environment.emplace_back("ORCHID_HEADLESS=1");
    std::vector<std::string> argv{HALYARD_HOST};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args, envp;
    for (std::string& a : argv)
      args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& e : environment)
      envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int failed = posix_spawn(&m_pid, HALYARD_HOST, &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
      m_pid = -1;
    return failed == 0;
  }

  std::string Log() const { return ReadText(m_log); }

  // True once the output holds `text`; false when the process ended or the time ran out first.
  bool WaitForOutput(std::string const& text, int milliseconds)
  {
    return WaitFor([&] { return Log().find(text) != std::string::npos || !Running(); }, milliseconds) &&
           Log().find(text) != std::string::npos;
  }

  bool Running()
  {
    if (m_pid <= 0)
      return false;
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) {
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      m_pid = -1;
      return false;
    }
    return true;
  }

  // The exit status; -1 when the process was still running after the time given (it is killed).
  int Wait(int milliseconds)
  {
    if (!WaitFor([&] { return !Running(); }, milliseconds)) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
      m_pid = -1;
      return -1;
    }
    return m_status;
  }

private:
  pid_t m_pid = -1;
  int m_status = -1;
  std::string m_log;
};

// One knob bound to "Low (1)" on a plain background, its film strip of 32 frames in shades of
// red that no other pixel of the skin has: frame i is 0xF0, i * 8, 0.
constexpr std::uint32_t kBackground = 0x204060;
constexpr int kKnobFrames = 32;
constexpr int kKnobSize = 40;

inline std::uint32_t KnobColour(int frame) { return 0xF00000u | static_cast<std::uint32_t>(frame * 8) << 8; }
inline bool IsKnobPixel(std::uint32_t p) { return (p >> 16) >= 0xF0 && (p & 0xFF) == 0; }

// Writes "knob.xml" and its "knob.png" into the folder.
inline bool WriteKnobSkin(std::string const& folder, std::string* error)
{
  std::vector<std::uint32_t> strip(static_cast<std::size_t>(kKnobSize) * kKnobSize * kKnobFrames);
  for (int frame = 0; frame < kKnobFrames; ++frame)
    std::fill_n(strip.begin() + static_cast<std::ptrdiff_t>(frame) * kKnobSize * kKnobSize, kKnobSize * kKnobSize,
                KnobColour(frame));
  if (!HalyardHost::WritePngFile(folder + "/knob.png", kKnobSize, kKnobSize * kKnobFrames, strip, error))
    return false;
  std::ofstream(folder + "/knob.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<SKIN name=\"Knob test\" width=\"240\" height=\"160\" "
                                         "background_color=\"#204060\">\n"
                                         "  <IMAGE_PARAM_KNOB id=\"low\" param_id=\"dsp.input5\" image=\"knob.png\" "
                                         "images_count=\"32\"/>\n"
                                         "</SKIN>\n";
  return true;
}

}  // namespace host_test
