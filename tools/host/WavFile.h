// WAV files through libsndfile: interleaved samples in one of the three sample formats the
// plug-in is connected with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace HalyardHost {

enum class ESampleFormat
{
  Pcm8,
  Pcm16,
  Float
};

int BytesPerSample(ESampleFormat format);
char const* FormatName(ESampleFormat format);
bool ParseFormat(std::string const& text, ESampleFormat* format);

struct CAudioData
{
  int channels = 0;
  int sampleRate = 0;
  std::int64_t frames = 0;
  std::vector<float> samples;  // interleaved, nominal range [-1, 1]
};

// False with a message when the file cannot be read.
bool ReadWav(std::string const& path, CAudioData* audio, std::string* error);
// Writes into a temporary file beside `path` and renames it over `path`, so that a failure
// never leaves a half-written file. 8-bit files are unsigned PCM.
bool WriteWav(std::string const& path, CAudioData const& audio, ESampleFormat format, std::string* error);

// The bytes the plug-in sees for these samples in `format`, and back.
std::vector<std::uint8_t> EncodeSamples(std::vector<float> const& samples, ESampleFormat format);
std::vector<float> DecodeSamples(std::vector<std::uint8_t> const& bytes, ESampleFormat format);

// RMS level of one channel in dB relative to full scale; -inf for silence.
double ChannelLevelDb(CAudioData const& audio, int channel);

}  // namespace HalyardHost
