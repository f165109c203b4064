// The plug-in core around an edition's equaliser with its files in a private temporary folder,
// for what a host module does not offer: saving and loading preset files.
#pragma once

#include "ValidationHarness.h"
#include "platform/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {
class CAudioPluginInternalsBase;
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid

namespace validation {

// The XML text of a saved state (the text after its 4-byte length); empty when there is none.
std::string StateText(const std::vector<BYTE>& state);

class CPresetCore
{
public:
  explicit CPresetCore(const CEdition& edition);
  ~CPresetCore();
  CPresetCore(const CPresetCore&) = delete;
  CPresetCore& operator=(const CPresetCore&) = delete;

  bool Created() const { return m_internals != nullptr; }
  // Loads the text as a preset file.
  bool LoadText(const std::string& xml);
  bool Load(const std::string& path);
  // Saves the preset as `name`/state.preset (one file name, so one preset name, in every folder)
  // and returns the file's bytes; empty on failure.
  std::string Save(const std::string& name);
  std::string PathOf(const std::string& name) const;

private:
  struct CConfig;
  class CCaptures;
  class CConstCaptures;
  testing_support::TempFolder m_folder;
  std::unique_ptr<CConfig> m_config;
  std::unique_ptr<CCaptures> m_inputs;
  std::unique_ptr<CCaptures> m_outputs;
  std::unique_ptr<CConstCaptures> m_outputView;
  std::unique_ptr<Orchid::Audio::Plugin::CAudioPluginInternalsBase> m_internals;
};

}  // namespace validation
