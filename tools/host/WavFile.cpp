#include "WavFile.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace HalyardHost {

int BytesPerSample(ESampleFormat format)
{
  switch (format) {
  case ESampleFormat::Pcm8: return 1;
  case ESampleFormat::Pcm16: return 2;
  case ESampleFormat::Float: return 4;
  }
  return 4;
}

char const* FormatName(ESampleFormat format)
{
  switch (format) {
  case ESampleFormat::Pcm8: return "pcm8";
  case ESampleFormat::Pcm16: return "pcm16";
  case ESampleFormat::Float: return "float";
  }
  return "float";
}

bool ParseFormat(std::string const& text, ESampleFormat* format)
{
  if (text == "pcm8")
    *format = ESampleFormat::Pcm8;
  else if (text == "pcm16")
    *format = ESampleFormat::Pcm16;
  else if (text == "float")
    *format = ESampleFormat::Float;
  else
    return false;
  return true;
}

bool ReadWav(std::string const& path, CAudioData* audio, std::string* error)
{
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    *error = "cannot read " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  // Refuse sizes that would not fit in memory rather than allocate from them.
  const std::int64_t limit = std::int64_t(1) << 31;
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0 || info.frames * info.channels > limit) {
    sf_close(file);
    *error = "cannot read " + path + ": unsupported size or layout";
    return false;
  }
  CAudioData result;
  result.channels = info.channels;
  result.sampleRate = info.samplerate;
  result.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  result.frames = sf_readf_float(file, result.samples.data(), info.frames);
  sf_close(file);
  result.samples.resize(static_cast<std::size_t>(result.frames * result.channels));
  *audio = std::move(result);
  return true;
}

bool WriteWav(std::string const& path, CAudioData const& audio, ESampleFormat format, std::string* error)
{
  SF_INFO info{};
  info.channels = audio.channels;
  info.samplerate = audio.sampleRate;
  info.format = SF_FORMAT_WAV | (format == ESampleFormat::Pcm8    ? SF_FORMAT_PCM_U8
                                 : format == ESampleFormat::Pcm16 ? SF_FORMAT_PCM_16
                                                                  : SF_FORMAT_FLOAT);
  const std::string temporary = path + ".partial";
  SNDFILE* file = sf_open(temporary.c_str(), SFM_WRITE, &info);
  if (!file) {
    *error = "cannot write " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  // The samples are already in the file's resolution: no clipping or dither is wanted.
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const sf_count_t written = sf_writef_float(file, audio.samples.data(), audio.frames);
  const int closed = sf_close(file);
  if (written != audio.frames || closed != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

std::vector<std::uint8_t> EncodeSamples(std::vector<float> const& samples, ESampleFormat format)
{
  std::vector<std::uint8_t> bytes(samples.size() * static_cast<std::size_t>(BytesPerSample(format)));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float x = samples[i];
    if (!(x >= -1.0f))
      x = x != x ? 0.0f : -1.0f;
    if (x > 1.0f)
      x = 1.0f;
    if (format == ESampleFormat::Pcm8) {
      bytes[i] = static_cast<std::uint8_t>(static_cast<int>(std::lround(x * 127.0)) + 128);
    } else if (format == ESampleFormat::Pcm16) {
      const auto s = static_cast<std::int16_t>(std::lround(x * 32767.0));
      bytes[2 * i] = static_cast<std::uint8_t>(s & 0xFF);
      bytes[2 * i + 1] = static_cast<std::uint8_t>((s >> 8) & 0xFF);
    } else {
      float v = samples[i];
      std::uint8_t const* p = reinterpret_cast<std::uint8_t const*>(&v);
      for (int b = 0; b < 4; ++b)
        bytes[4 * i + b] = p[b];
    }
  }
  return bytes;
}

std::vector<float> DecodeSamples(std::vector<std::uint8_t> const& bytes, ESampleFormat format)
{
  const std::size_t width = static_cast<std::size_t>(BytesPerSample(format));
  std::vector<float> samples(bytes.size() / width);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (format == ESampleFormat::Pcm8) {
      samples[i] = (static_cast<int>(bytes[i]) - 128) / 128.0f;
    } else if (format == ESampleFormat::Pcm16) {
      const auto s = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
      samples[i] = s / 32768.0f;
    } else {
      float v;
      std::uint8_t* p = reinterpret_cast<std::uint8_t*>(&v);
      for (int b = 0; b < 4; ++b)
        p[b] = bytes[4 * i + b];
      samples[i] = v;
    }
  }
  return samples;
}

double ChannelLevelDb(CAudioData const& audio, int channel)
{
  if (audio.frames <= 0 || channel < 0 || channel >= audio.channels)
    return -std::numeric_limits<double>::infinity();
  double sum = 0.0;
  for (std::int64_t f = 0; f < audio.frames; ++f) {
    const double x = audio.samples[static_cast<std::size_t>(f * audio.channels + channel)];
    sum += x * x;
  }
  const double rms = std::sqrt(sum / static_cast<double>(audio.frames));
  return rms > 0.0 ? 20.0 * std::log10(rms) : -std::numeric_limits<double>::infinity();
}

}  // namespace HalyardHost
