// Sound files: read through libsndfile block by block, written as WAV front to back (so that
// an output can also be a pipe or a device), in one of the three sample formats the plug-in is
// connected with; and the levels of what passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace HalyardHost {

class COutputFile;
class CLevelMeter;
class CFileSamples;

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

// Frames for the plug-in, block by block, in its sample format.
class IAudioSource
{
public:
  virtual ~IAudioSource() = default;
  virtual int Channels() const = 0;
  virtual int SampleRate() const = 0;
  // The frames there are to read.
  virtual std::int64_t Frames() const = 0;
  // Up to `frames` frames from the current position as the bytes of `format`, at their own level
  // whatever the source holds; the number of frames read, 0 at the end. `measured`, when given,
  // takes the frames read at the source's own resolution, before they are encoded.
  virtual std::int64_t ReadEncoded(ESampleFormat format, std::uint8_t* bytes, std::int64_t frames,
                                   CLevelMeter* measured) = 0;
};

// Where processed frames go, block by block, as the bytes of the format they were made in.
class IAudioSink
{
public:
  virtual ~IAudioSink() = default;
  // False with a message when the frames could not be taken.
  virtual bool WriteEncoded(std::uint8_t const* bytes, std::int64_t frames, std::string* error) = 0;
};

// A sound file opened for reading, any format libsndfile reads.
class CWavReader : public IAudioSource
{
public:
  CWavReader();
  CWavReader(CWavReader const&) = delete;
  CWavReader& operator=(CWavReader const&) = delete;
  ~CWavReader();

  // False with a message when the file cannot be read or has no usable layout.
  bool Open(std::string const& path, std::string* error);
  int Channels() const override { return m_channels; }
  int SampleRate() const override { return m_sampleRate; }
  // The frames the file holds.
  std::int64_t Frames() const override { return m_frames; }
  // The frames a WAV header announces (more than Frames() when the file was cut short); -1 when
  // the file does not say, or cannot be read twice (a pipe: what its header announces is then
  // Frames()). "-" is the standard input.
  std::int64_t AnnouncedFrames() const { return m_announcedFrames; }

  // Up to `frames` frames from the current position, as floats or as the plug-in's bytes in
  // `format`: PCM exactly as stored when the file's resolution is the format's, rounded to the
  // nearest step when it is finer; floating-point files encoded as CMemorySource does. The number
  // of frames read, 0 at the end. The frames of a 32-bit float WAV file in a regular file are
  // read from the file straight into `samples` or `bytes` (CFileSamples).
  std::int64_t ReadFloat(float* samples, std::int64_t frames);
  std::int64_t ReadEncoded(ESampleFormat format, std::uint8_t* bytes, std::int64_t frames,
                           CLevelMeter* measured) override;

private:
  void Close();
  // libsndfile's floats, or the file's own.
  std::int64_t ReadFloats(float* samples, std::int64_t frames);

  void* m_file = nullptr;  // SNDFILE, reading m_descriptor
  int m_descriptor = -1;
  int m_channels = 0;
  int m_sampleRate = 0;
  bool m_floating = false;  // samples stored as floating-point numbers (or decoded to them)
  std::int64_t m_frames = 0;
  std::int64_t m_announcedFrames = -1;
  std::vector<std::int32_t> m_ints;
  std::vector<float> m_floats;
  std::unique_ptr<CFileSamples> m_samples;  // 32-bit float WAV files in regular files
};

// Frames held in memory (a test signal), encoded block by block as they are read.
class CMemorySource : public IAudioSource
{
public:
  // Not copied: `audio` must outlive the source.
  explicit CMemorySource(CAudioData const& audio) : m_audio(audio) {}
  int Channels() const override { return m_audio.channels; }
  int SampleRate() const override { return m_audio.sampleRate; }
  std::int64_t Frames() const override { return m_audio.frames; }
  std::int64_t ReadEncoded(ESampleFormat format, std::uint8_t* bytes, std::int64_t frames,
                           CLevelMeter* measured) override;

private:
  CAudioData const& m_audio;
  std::int64_t m_position = 0;
};

// A WAV file written front to back through COutputFile (OutputFile.h): the header for the frame
// count given to Open first, then the frames as they come. Commit checks that exactly that many
// came; without Commit nothing is left behind (except in a pipe or a device, which take what
// was written). 8-bit files are unsigned PCM.
class CWavWriter : public IAudioSink
{
public:
  CWavWriter();
  ~CWavWriter() override;
  bool Open(std::string const& path, ESampleFormat format, int channels, int sampleRate, std::int64_t frames,
            std::string* error);
  bool WriteEncoded(std::uint8_t const* bytes, std::int64_t frames, std::string* error) override;
  bool Commit(std::string* error);
  void Abort();

private:
  std::string m_path;
  std::unique_ptr<COutputFile> m_file;
  std::size_t m_frameBytes = 0;
  std::int64_t m_announced = 0;
  std::int64_t m_written = 0;
};

// The whole file as floats; false with a message when it cannot be read. `announcedFrames`, when
// given, receives what the header announced (see CWavReader).
bool ReadWav(std::string const& path, CAudioData* audio, std::string* error, std::int64_t* announcedFrames = nullptr);

// The header of a WAV file of `frames` frames; empty when the data would not fit in a WAV file.
std::vector<std::uint8_t> WavHeader(ESampleFormat format, int channels, int sampleRate, std::int64_t frames);
// Writes a whole file through CWavWriter.
bool WriteWav(std::string const& path, CAudioData const& audio, ESampleFormat format, std::string* error);

// The bytes the plug-in sees for these samples in `format`, and back; `count` samples.
void EncodeSamples(float const* samples, std::size_t count, ESampleFormat format, std::uint8_t* bytes);
void DecodeSamples(std::uint8_t const* bytes, std::size_t count, ESampleFormat format, float* samples);
std::vector<std::uint8_t> EncodeSamples(std::vector<float> const& samples, ESampleFormat format);
std::vector<float> DecodeSamples(std::vector<std::uint8_t> const& bytes, ESampleFormat format);

// The RMS level of each channel of the frames that pass, and how many samples were not finite
// numbers (those take no part in the level).
class CLevelMeter
{
public:
  explicit CLevelMeter(int channels);
  void Add(float const* interleaved, std::int64_t frames);
  void AddEncoded(std::uint8_t const* bytes, std::int64_t frames, ESampleFormat format);
  // What was delivered in `format` of the frames measured: a channel that has a level although
  // every sample delivered was zero is named silent in that format ("-60.21 dBFS, silent in
  // pcm8"), never silent itself.
  void NoteDelivered(std::uint8_t const* bytes, std::int64_t frames, ESampleFormat format);

  int Channels() const { return static_cast<int>(m_sums.size()); }
  // dB relative to full scale; -inf when every finite sample was 0 (or none passed).
  double LevelDb(int channel) const;
  std::int64_t NonFinite(int channel) const;
  std::int64_t Frames() const { return m_frames; }
  // "channel 1 -3.01 dBFS  channel 2 silent", with the non-finite samples named and counted.
  std::string Summary() const;

private:
  std::vector<double> m_sums;
  std::vector<std::int64_t> m_nonFinite;
  std::int64_t m_frames = 0;
  std::vector<char> m_deliveredSound;  // per channel: a sample delivered was not zero
  char const* m_deliveredFormat = nullptr;
};

// RMS level of one channel in dB relative to full scale; -inf for silence.
double ChannelLevelDb(CAudioData const& audio, int channel);

}  // namespace HalyardHost
