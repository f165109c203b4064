/*
 * Reads audio files through libsndfile, builds WAV files itself, and converts samples between
 * floats and the 8-bit, 16-bit and float encodings. CWavReader opens one descriptor, looks up the
 * announced length in the RIFF chunks, then streams frames from CFileSamples or from libsndfile.
 * CWavWriter needs Open, WriteEncoded and Commit in that order: the header states the length up
 * front, so Commit refuses a file whose frame count differs. ReadWav and WriteWav wrap the two for
 * signals held whole in memory.
 */
#include "WavFile.h"

#include "FileSamples.h"

#include "OutputFile.h"

#include "win32/Modules.h"

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>

namespace HalyardHost {

namespace {

static_assert(sizeof(float) == 4, "32-bit float samples");

// libsndfile is loaded when the first file is opened for reading, with the codec libraries it
// brings kept private to it: in the process-wide scope they would lengthen every symbol lookup
// of the plug-in module and the libraries it loads.
struct CSndfile
{
  // Taking the types from sndfile.h keeps each pointer's signature in step with the library's
  // declarations, without a link-time reference to the functions.
  decltype(&::sf_open_fd) openDescriptor = nullptr;
  decltype(&::sf_close) close = nullptr;
  decltype(&::sf_readf_float) readFloat = nullptr;
  decltype(&::sf_readf_int) readInt = nullptr;
  decltype(&::sf_strerror) error = nullptr;
  std::string loadError;
};

// The pointer type is deduced from the field being filled. A missing name gives false, which stops
// the chain of lookups in Sndfile.
template <typename F>
bool Find(HMODULE module, char const* name, F& entry)
{
  entry = reinterpret_cast<F>(GetProcAddress(module, name));
  return entry != nullptr;
}

// Null (with the reason in loadError of the answer's record) when it cannot be loaded whole.
CSndfile const* Sndfile(std::string* why)
{
  static CSndfile functions;
  static bool usable = false;
  static std::once_flag once;
  // Concurrent first callers wait here until the load is finished. A failed load is not retried:
  // usable stays false and later calls report the same loadError.
  std::call_once(once, [] {
    HMODULE module = LoadLibraryA(HALYARD_SNDFILE_LIBRARY);
    if (module == nullptr) {
      functions.loadError = std::string("libsndfile is not available: ") + GetModuleLoadError();
      return;
    }
    usable = Find(module, "sf_open_fd", functions.openDescriptor) && Find(module, "sf_close", functions.close) &&
             Find(module, "sf_readf_float", functions.readFloat) && Find(module, "sf_readf_int", functions.readInt) &&
             Find(module, "sf_strerror", functions.error);
    if (!usable)
      functions.loadError = "libsndfile is not available: " HALYARD_SNDFILE_LIBRARY " lacks a function";
  });
  if (!usable) {
    *why = functions.loadError;
    return nullptr;
  }
  return &functions;
}

// Refuse sizes that would not fit in memory rather than allocate from them.
constexpr std::int64_t kMaxWholeFileSamples = std::int64_t(1) << 31;
constexpr std::int64_t kMaxSamplesPerRead = 1 << 16;

SNDFILE* File(void* file) { return static_cast<SNDFILE*>(file); }

// Assembled byte by byte, so neither alignment nor the machine's byte order matters: 44 AC 00 00
// gives 0xAC44, which is 44100.
std::uint32_t Little32(std::uint8_t const* p)
{
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// `size` bytes at `offset` of a file, without moving its position; false when fewer are there.
bool ReadAt(int descriptor, std::uint64_t offset, void* bytes, std::size_t size)
{
  auto* to = static_cast<std::uint8_t*>(bytes);
  while (size > 0) {
    // pread takes its own offset and leaves the descriptor's position alone, so libsndfile can
    // still start where the descriptor stood. It may return fewer bytes than asked, hence the
    // loop.
    const ssize_t n = ::pread(descriptor, to, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR)
      continue;
    // Zero is the end of the file. It counts as failure because the callers need the full size.
    if (n <= 0)
      return false;
    to += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The frame count in the "data" chunk of a RIFF WAV file open for reading (a regular file: it
// is read where it lies, and its position stays); -1 when the file is not one or does not say
// (a length of 0 or all ones marks a file written as a stream). `dataOffset` gets where the
// chunk's samples begin.
std::int64_t AnnouncedWavFrames(int descriptor, std::uint64_t* dataOffset = nullptr)
{
  std::uint8_t riff[12];
  if (!ReadAt(descriptor, 0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return -1;
  // Stays 0 until a "fmt " chunk has been read, so a "data" chunk that comes first ends in -1
  // instead of a division by zero.
  std::uint32_t blockAlign = 0;
  std::uint64_t at = sizeof riff;
  // A file has a handful of chunks; a crafted one with thousands is not followed.
  for (int chunk = 0; chunk < 1000; ++chunk) {
    std::uint8_t header[8];
    if (!ReadAt(descriptor, at, header, sizeof header))
      return -1;
    const std::uint32_t size = Little32(header + 4);
    if (std::memcmp(header, "fmt ", 4) == 0 && size >= 16) {
      std::uint8_t fmt[16];
      if (!ReadAt(descriptor, at + sizeof header, fmt, sizeof fmt))
        return -1;
      // Bytes 12 and 13 of the format chunk hold the block align, the size of one frame across all
      // channels.
      blockAlign = static_cast<std::uint32_t>(fmt[12]) | static_cast<std::uint32_t>(fmt[13]) << 8;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (blockAlign == 0 || size == 0 || size == 0xFFFFFFFFu)
        return -1;
      if (dataOffset != nullptr)
        *dataOffset = at + sizeof header;
      // The division drops an incomplete last frame: 10 bytes at 4 per frame announce 2 frames.
      return static_cast<std::int64_t>(size / blockAlign);
    }
    // Chunks are padded to an even length that their size field does not count: a size of 5
    // advances by 8 + 5 + 1 = 14. The 64-bit sum keeps a huge size from wrapping back to an
    // earlier offset.
    at += sizeof header + static_cast<std::uint64_t>(size) + (size & 1);
  }
  return -1;
}

// Whether libsndfile holds the samples of this subformat as floating-point numbers: read as
// integers they would come unscaled (a full-scale sine as +/-1) or scaled to the file's peak.
bool IsFloatingSubformat(int format)
{
  switch (format & SF_FORMAT_SUBMASK) {
  case SF_FORMAT_FLOAT:
  case SF_FORMAT_DOUBLE:
  case SF_FORMAT_VORBIS:
  case SF_FORMAT_OPUS:
  case SF_FORMAT_MPEG_LAYER_I:
  case SF_FORMAT_MPEG_LAYER_II:
  case SF_FORMAT_MPEG_LAYER_III: return true;
  default: return false;
  }
}

// A left-justified 32-bit sample rounded to the nearest step of `format` (PCM), as its bytes:
// signed little-endian 16-bit, or unsigned 8-bit with 128 for zero.
void EncodeInteger(std::int32_t sample, ESampleFormat format, std::uint8_t* out)
{
  // Adding half a step before the shift rounds to nearest, in 64 bits so that the sum cannot
  // overflow. For 16 bits, 0x7FFFFFFF becomes 32768 and is capped at 32767; the lowest input gives
  // -32768 and needs no cap. A sample that came from a 16-bit file returns to exactly its stored
  // value.
  const int shift = format == ESampleFormat::Pcm16 ? 16 : 24;
  const std::int64_t top = format == ESampleFormat::Pcm16 ? 32767 : 127;
  const std::int64_t rounded =
      std::min(top, (static_cast<std::int64_t>(sample) + (std::int64_t(1) << (shift - 1))) >> shift);
  if (format == ESampleFormat::Pcm16) {
    const auto s = static_cast<std::uint16_t>(static_cast<std::int16_t>(rounded));
    out[0] = static_cast<std::uint8_t>(s & 0xFF);
    out[1] = static_cast<std::uint8_t>(s >> 8);
  } else {
    out[0] = static_cast<std::uint8_t>(rounded + 128);
  }
}

// Appends the low bytes of the value, lowest first: 0x1234 in 2 bytes becomes 34 12. Higher bytes
// are dropped silently.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, char const* tag) { out.insert(out.end(), tag, tag + 4); }

float ClampUnit(float x)
{
  // The negated comparison is also true for NaN, which becomes 0 so that lround in EncodeSamples
  // gets a number it can convert.
  if (!(x >= -1.0f))
    return x != x ? 0.0f : -1.0f;
  return x > 1.0f ? 1.0f : x;
}

}  // namespace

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

// Accepts exactly the names FormatName returns, case included. On false, *format keeps its value.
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

CWavReader::CWavReader() = default;

CWavReader::~CWavReader() { Close(); }

// Releases in reverse order of use: the direct reader, the libsndfile handle, then the descriptor
// both were opened on. Sndfile cannot return null while m_file is set, because Open needed it to
// succeed and its result does not change. Clearing the fields makes a second call harmless.
void CWavReader::Close()
{
  m_samples.reset();
  std::string unused;
  if (m_file)
    Sndfile(&unused)->close(File(m_file));
  m_file = nullptr;
  if (m_descriptor >= 0)
    ::close(m_descriptor);
  m_descriptor = -1;
}

// The new file is opened and checked in locals, and the previous one is closed only after that, so
// a failed Open leaves the reader on its earlier file. A path of "-" reads a duplicate of standard
// input, which lets Close close its own copy and leave the process's descriptor open.
bool CWavReader::Open(std::string const& path, std::string* error)
{
  std::string why;
  CSndfile const* sf = Sndfile(&why);
  if (sf == nullptr) {
    *error = "cannot read " + path + ": " + why;
    return false;
  }
  // The file is opened once: what its header announces is read from the same descriptor, so
  // that a pipe gives all its audio to the run.
  const int descriptor =
      path == "-" ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0) : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat status
  {};
  const bool known = ::fstat(descriptor, &status) == 0;
  if (known && S_ISDIR(status.st_mode)) {
    ::close(descriptor);
    *error = "cannot read " + path + ": it is a folder";
    return false;
  }
  std::uint64_t dataOffset = 0;
  // Limited to regular files because pread does not work on a pipe; other inputs get -1, an
  // unknown length.
  const std::int64_t announced = known && S_ISREG(status.st_mode) ? AnnouncedWavFrames(descriptor, &dataOffset) : -1;
  SF_INFO info{};
  // SF_FALSE leaves the descriptor owned by this code, so sf_close does not close it and each
  // failure path below has to.
  SNDFILE* file = sf->openDescriptor(descriptor, SFM_READ, &info, SF_FALSE);
  if (!file) {
    ::close(descriptor);
    *error = "cannot read " + path + ": " + sf->error(nullptr);
    return false;
  }
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
    sf->close(file);
    ::close(descriptor);
    *error = "cannot read " + path + ": unsupported size or layout";
    return false;
  }
  Close();
  m_file = file;
  m_descriptor = descriptor;
  m_channels = info.channels;
  m_sampleRate = info.samplerate;
  m_floating = IsFloatingSubformat(info.format);
  m_frames = info.frames;
  m_announcedFrames = announced;
  // A WAV file of 32-bit floats holds the plug-in's bytes as they are: they are read from the
  // file as they are (libsndfile has read the header; its position stays there).
  const int type = info.format & SF_FORMAT_TYPEMASK;
  // An announced length of 0 or more also means that dataOffset was filled in. The samples must be
  // little-endian floats, since the direct path does no conversion.
  if (announced >= 0 && (type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX) &&
      (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT && (info.format & SF_FORMAT_ENDMASK) != SF_ENDIAN_BIG) {
    m_samples = std::make_unique<CFileSamples>();
    // A frame of stereo floats is 2 * 4 = 8 bytes. Failure here is not an error: without
    // m_samples, ReadFloats goes through libsndfile.
    if (!m_samples->Open(descriptor, dataOffset, m_frames, static_cast<std::size_t>(m_channels) * sizeof(float)))
      m_samples.reset();
  }
  return true;
}

// Makes no checks of its own: callers have made sure that a file is open and that frames is
// positive. The direct reader, once set up, serves all reads of that file, because m_samples
// exists only for float files and those never take the readInt path.
std::int64_t CWavReader::ReadFloats(float* samples, std::int64_t frames)
{
  if (m_samples)
    return m_samples->Read(samples, frames);
  std::string unused;
  const sf_count_t read = Sndfile(&unused)->readFloat(File(m_file), samples, frames);
  return read > 0 ? read : 0;
}

std::int64_t CWavReader::ReadFloat(float* samples, std::int64_t frames)
{
  if (!m_file || frames <= 0)
    return 0;
  return ReadFloats(samples, frames);
}

// Returns the frames delivered, fewer than asked at the end of the file or after a read error, and
// 0 when no file is open. The caller's buffer must hold frames * channels * BytesPerSample(format)
// bytes.
std::int64_t CWavReader::ReadEncoded(ESampleFormat format, std::uint8_t* bytes, std::int64_t frames,
                                     CLevelMeter* measured)
{
  if (!m_file || frames <= 0)
    return 0;
  if (format == ESampleFormat::Float) {
    // The file's floats are the plug-in's bytes on this little-endian machine.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "float samples are sent in machine order");
    const std::int64_t read = ReadFloat(reinterpret_cast<float*>(bytes), frames);
    if (measured)
      measured->Add(reinterpret_cast<float const*>(bytes), read);
    return read;
  }
  // Floating-point files are read as floats and encoded here; PCM files as left-justified 32-bit
  // integers, which keeps every stored step of 8, 16, 24 and 32-bit files.
  std::string unused;
  CSndfile const* sf = Sndfile(&unused);
  // Bounds the scratch buffers however many frames are asked for: stereo gives 65536 / 2 = 32768
  // frames per pass. The minimum of 1 keeps the loop advancing with very many channels.
  const std::int64_t perRead = std::max<std::int64_t>(1, kMaxSamplesPerRead / m_channels);
  const std::size_t width = static_cast<std::size_t>(BytesPerSample(format));
  std::int64_t done = 0;
  while (done < frames) {
    const std::int64_t want = std::min(perRead, frames - done);
    const std::size_t samples = static_cast<std::size_t>(want * m_channels);
    // PCM files need this buffer too: the loop below fills it with the float values that the meter
    // takes.
    m_floats.resize(samples);
    sf_count_t read = 0;
    if (m_floating) {
      read = ReadFloats(m_floats.data(), want);
    } else {
      m_ints.resize(samples);
      read = sf->readInt(File(m_file), m_ints.data(), want);
    }
    if (read <= 0)
      break;
    const std::size_t count = static_cast<std::size_t>(read * m_channels);
    // With 16-bit stereo, the second pass starts at byte 32768 * 2 * 2 = 131072.
    std::uint8_t* out = bytes + static_cast<std::size_t>(done * m_channels) * width;
    if (m_floating) {
      EncodeSamples(m_floats.data(), count, format, out);
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        EncodeInteger(m_ints[i], format, out + i * width);
        // Scales by 2^-31, so 0x40000000 is metered as 0.5. The meter thus sees the file's own
        // level, before rounding to the target format.
        m_floats[i] = static_cast<float>(m_ints[i]) * (1.0f / 2147483648.0f);
      }
    }
    if (measured)
      measured->Add(m_floats.data(), read);
    done += read;
    // A short read is taken as the end, which saves another call that would deliver nothing.
    if (read < want)
      break;
  }
  return done;
}

bool ReadWav(std::string const& path, CAudioData* audio, std::string* error, std::int64_t* announcedFrames)
{
  CWavReader reader;
  if (!reader.Open(path, error))
    return false;
  // Comes before the resize below, which trusts the frame count from the header; the limit of 2^31
  // samples is 8 GiB of floats.
  if (reader.Frames() * reader.Channels() > kMaxWholeFileSamples) {
    *error = "cannot read " + path + ": unsupported size or layout";
    return false;
  }
  CAudioData result;
  result.channels = reader.Channels();
  result.sampleRate = reader.SampleRate();
  result.samples.resize(static_cast<std::size_t>(reader.Frames() * reader.Channels()));
  // The frame count becomes what was really read, and the next line trims the samples to match, so
  // a truncated file gives a shorter but consistent result. *audio is assigned only after that.
  result.frames = reader.ReadFloat(result.samples.data(), reader.Frames());
  result.samples.resize(static_cast<std::size_t>(result.frames * result.channels));
  if (announcedFrames)
    *announcedFrames = reader.AnnouncedFrames();
  *audio = std::move(result);
  return true;
}

// Returns an empty vector when the arguments are not usable or the sizes do not fit the 32-bit
// fields of a RIFF file; CWavWriter::Open turns that into its error.
std::vector<std::uint8_t> WavHeader(ESampleFormat format, int channels, int sampleRate, std::int64_t frames)
{
  const bool ieee = format == ESampleFormat::Float;
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * BytesPerSample(format));
  const std::uint32_t fmtSize = ieee ? 18 : 16;
  // Adds up the RIFF header, the format chunk, the fact chunk for floats and the data chunk's
  // header: 44 bytes for PCM, 58 for float.
  const std::uint32_t headerSize = 12 + 8 + fmtSize + (ieee ? 12 : 0) + 8;
  const std::uint64_t dataSize = static_cast<std::uint64_t>(frames) * blockAlign;
  if (channels <= 0 || sampleRate <= 0 || frames < 0 ||
      dataSize + headerSize - 8 + (dataSize & 1) > std::numeric_limits<std::uint32_t>::max())
    return {};
  std::vector<std::uint8_t> h;
  PutTag(h, "RIFF");
  // Counts all that follows this field, including the pad byte. One mono pcm8 frame gives 44 - 8 +
  // 1 + 1 = 38, while the data chunk's own size stays 1.
  PutLittle(h, static_cast<std::uint32_t>(headerSize - 8 + dataSize + (dataSize & 1)), 4);
  PutTag(h, "WAVE");
  PutTag(h, "fmt ");
  PutLittle(h, fmtSize, 4);
  PutLittle(h, ieee ? 3 : 1, 2);  // WAVE_FORMAT_IEEE_FLOAT, WAVE_FORMAT_PCM
  PutLittle(h, static_cast<std::uint32_t>(channels), 2);
  PutLittle(h, static_cast<std::uint32_t>(sampleRate), 4);
  PutLittle(h, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
  PutLittle(h, blockAlign, 2);
  PutLittle(h, static_cast<std::uint32_t>(8 * BytesPerSample(format)), 2);
  if (ieee) {
    // This field is why the float format chunk is 18 bytes long and not 16.
    PutLittle(h, 0, 2);  // no extension
    PutTag(h, "fact");
    PutLittle(h, 4, 4);
    // The fact chunk counts frames, not samples across channels.
    PutLittle(h, static_cast<std::uint32_t>(frames), 4);
  }
  PutTag(h, "data");
  PutLittle(h, static_cast<std::uint32_t>(dataSize), 4);
  return h;
}

std::int64_t CMemorySource::ReadEncoded(ESampleFormat format, std::uint8_t* bytes, std::int64_t frames,
                                        CLevelMeter* measured)
{
  // Limits the request to what is left, so the end of the signal gives 0, as does a negative
  // request.
  const std::int64_t n = std::max<std::int64_t>(0, std::min(frames, m_audio.frames - m_position));
  const std::size_t channels = static_cast<std::size_t>(m_audio.channels);
  float const* from = m_audio.samples.data() + static_cast<std::size_t>(m_position) * channels;
  EncodeSamples(from, static_cast<std::size_t>(n) * channels, format, bytes);
  // The meter gets the source floats, before clamping and rounding.
  if (measured)
    measured->Add(from, n);
  m_position += n;
  return n;
}

CWavWriter::CWavWriter() = default;

CWavWriter::~CWavWriter() = default;

// Discards an unfinished earlier file first. The exact frame count must be known now, because the
// header goes out before any sample and is not rewritten later.
bool CWavWriter::Open(std::string const& path, ESampleFormat format, int channels, int sampleRate, std::int64_t frames,
                      std::string* error)
{
  Abort();
  m_path = path;
  const std::vector<std::uint8_t> header = WavHeader(format, channels, sampleRate, frames);
  if (header.empty()) {
    *error = "cannot write " + path + ": too long for a WAV file";
    return false;
  }
  m_file = std::make_unique<COutputFile>();
  if (!m_file->Open(path, error) || !m_file->Write(header.data(), header.size(), error)) {
    // Clears m_file, so that a WriteEncoded or Commit after a failed Open is refused.
    Abort();
    return false;
  }
  m_frameBytes = static_cast<std::size_t>(channels * BytesPerSample(format));
  m_announced = frames;
  m_written = 0;
  return true;
}

bool CWavWriter::WriteEncoded(std::uint8_t const* bytes, std::int64_t frames, std::string* error)
{
  // Compares with the frames still owed, which avoids a sum that could overflow: with 100
  // announced and 90 written, a call with 20 is refused whole.
  if (!m_file || frames < 0 || frames > m_announced - m_written) {
    *error = "cannot write " + m_path + ": more frames than its header announces";
    return false;
  }
  // The count advances only after a successful write, so a failed one is not counted towards the
  // announced total.
  if (!m_file->Write(bytes, static_cast<std::size_t>(frames) * m_frameBytes, error))
    return false;
  m_written += frames;
  return true;
}

// Ends the writer's work on this file whatever the outcome; further writing needs another Open.
// Too few frames discard the file, since its header would announce audio that is not there.
bool CWavWriter::Commit(std::string* error)
{
  if (!m_file || m_written != m_announced) {
    *error = "cannot write " + m_path + ": " + std::to_string(m_written) + " of its " + std::to_string(m_announced) +
             " frames came";
    Abort();
    return false;
  }
  // The data chunk ends on an even byte.
  const std::uint8_t pad = 0;
  // Three mono pcm8 frames are 3 bytes and get one pad byte, which WavHeader has already counted
  // in the RIFF size but not in the data size.
  const bool odd = (static_cast<std::uint64_t>(m_written) * m_frameBytes) % 2 != 0;
  const bool committed = (!odd || m_file->Write(&pad, 1, error)) && m_file->Commit(error);
  m_file.reset();
  return committed;
}

// Does nothing when no file is open, so Open can call it unconditionally.
void CWavWriter::Abort()
{
  if (m_file)
    m_file->Abort();
  m_file.reset();
}

// The samples must hold at least frames * channels values, because WriteEncoded takes its byte
// count from audio.frames and not from the encoded vector. The chain stops at the first failure
// and keeps that error.
bool WriteWav(std::string const& path, CAudioData const& audio, ESampleFormat format, std::string* error)
{
  CWavWriter writer;
  const std::vector<std::uint8_t> data = EncodeSamples(audio.samples, format);
  return writer.Open(path, format, audio.channels, audio.sampleRate, audio.frames, error) &&
         writer.WriteEncoded(data.data(), audio.frames, error) && writer.Commit(error);
}

// Scaling by 127 and 32767 keeps the range symmetric: in pcm16, 1.0 gives 32767 and -1.0 gives
// -32767; in pcm8 they give the bytes 255 and 1. Floats are copied bit for bit, so values beyond
// full scale and NaN pass through unclamped.
void EncodeSamples(float const* samples, std::size_t count, ESampleFormat format, std::uint8_t* bytes)
{
  for (std::size_t i = 0; i < count; ++i) {
    if (format == ESampleFormat::Pcm8) {
      bytes[i] = static_cast<std::uint8_t>(static_cast<int>(std::lround(ClampUnit(samples[i]) * 127.0)) + 128);
    } else if (format == ESampleFormat::Pcm16) {
      const auto s = static_cast<std::int16_t>(std::lround(ClampUnit(samples[i]) * 32767.0));
      bytes[2 * i] = static_cast<std::uint8_t>(s & 0xFF);
      bytes[2 * i + 1] = static_cast<std::uint8_t>((s >> 8) & 0xFF);
    } else {
      std::memcpy(bytes + 4 * i, samples + i, 4);
    }
  }
}

// Divides by 128 and 32768, so the lowest stored value lands on exactly -1.0 and the highest just
// under 1.0: pcm8 byte 0 gives -1.0 and 255 gives 127 / 128.
void DecodeSamples(std::uint8_t const* bytes, std::size_t count, ESampleFormat format, float* samples)
{
  for (std::size_t i = 0; i < count; ++i) {
    if (format == ESampleFormat::Pcm8) {
      samples[i] = (static_cast<int>(bytes[i]) - 128) / 128.0f;
    } else if (format == ESampleFormat::Pcm16) {
      // The bytes are joined as an int, and the cast to 16 bits restores the sign: FF FF is 65535,
      // then -1.
      const auto s = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
      samples[i] = s / 32768.0f;
    } else {
      std::memcpy(samples + i, bytes + 4 * i, 4);
    }
  }
}

std::vector<std::uint8_t> EncodeSamples(std::vector<float> const& samples, ESampleFormat format)
{
  std::vector<std::uint8_t> bytes(samples.size() * static_cast<std::size_t>(BytesPerSample(format)));
  EncodeSamples(samples.data(), samples.size(), format, bytes.data());
  return bytes;
}

std::vector<float> DecodeSamples(std::vector<std::uint8_t> const& bytes, ESampleFormat format)
{
  // The division drops an incomplete last sample: 5 bytes of pcm16 give 2 samples.
  std::vector<float> samples(bytes.size() / static_cast<std::size_t>(BytesPerSample(format)));
  DecodeSamples(bytes.data(), samples.size(), format, samples.data());
  return samples;
}

}  // namespace HalyardHost
