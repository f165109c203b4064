/*
 * Measures the RMS level of each channel over any number of blocks, leaving NaN and infinite
 * samples out of the sum and counting them apart. Add and AddEncoded build up squares and frame
 * counts, trying a fast sum first and falling back to one that tests every sample. NoteDelivered
 * separately records whether the encoded output holds anything but silence, and Summary joins both
 * into one line of text.
 */
#include "WavFile.h"

#include "LevelSums.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace HalyardHost {

// A negative channel count is taken as zero, which leaves the arrays empty and Summary without
// text.
CLevelMeter::CLevelMeter(int channels)
    : m_sums(static_cast<std::size_t>(std::max(channels, 0)), 0.0),
      m_nonFinite(static_cast<std::size_t>(std::max(channels, 0)), 0),
      m_deliveredSound(static_cast<std::size_t>(std::max(channels, 0)), 0)
{
}

void CLevelMeter::Add(float const* interleaved, std::int64_t frames)
{
  const std::size_t channels = m_sums.size();
  const std::size_t count = static_cast<std::size_t>(std::max<std::int64_t>(frames, 0));
  // The fast sum adds to m_sums only when it succeeds, so the second pass counts nothing twice.
  // False need not mean a bad sample: it is also the answer for more than two channels or where no
  // vector road can run.
  if (!SumSquaresFinite(LevelRoad(), interleaved, channels, count, m_sums.data()))
    SumSquaresChecked(interleaved, channels, count, m_sums.data(), m_nonFinite.data());
  m_frames += frames;
}

void CLevelMeter::AddEncoded(std::uint8_t const* bytes, std::int64_t frames, ESampleFormat format)
{
  // A few thousand samples at a time, without allocating for each block; float samples are
  // read where they are unless one of them is not finite.
  float samples[4096];
  const std::int64_t channels = static_cast<std::int64_t>(m_sums.size());
  if (channels == 0)
    return;
  // Whole frames only, so every pass starts at the first channel: stereo takes 2048 frames, three
  // channels take 1365 frames or 4095 samples. The return above keeps this from dividing by zero.
  const std::int64_t perPass = static_cast<std::int64_t>(sizeof samples / sizeof samples[0]) / channels;
  const std::size_t width = static_cast<std::size_t>(BytesPerSample(format));
  for (std::int64_t done = 0; done < frames;) {
    const std::int64_t n = std::min(perPass, frames - done);
    std::uint8_t const* pass = bytes + static_cast<std::size_t>(done * channels) * width;
    const std::size_t count = static_cast<std::size_t>(n * channels);
    if (format == ESampleFormat::Float &&
        SumSquaresFinite(LevelRoad(), pass, m_sums.size(), static_cast<std::size_t>(n), m_sums.data())) {
      // Frames are counted here only for samples summed in place; the other branch leaves that to
      // Add.
      m_frames += n;
    } else {
      DecodeSamples(pass, count, format, samples);
      Add(samples, n);
    }
    done += n;
  }
}

// Leaves levels and frame counts alone. A channel's flag, once set, stays set over later blocks,
// and its samples are then no longer scanned.
void CLevelMeter::NoteDelivered(std::uint8_t const* bytes, std::int64_t frames, ESampleFormat format)
{
  m_deliveredFormat = FormatName(format);
  const std::size_t channels = m_sums.size();
  const std::size_t width = static_cast<std::size_t>(BytesPerSample(format));
  // Zero is 128 in 8-bit PCM, and all bytes 0 in the other formats (or a float -0).
  const std::uint8_t zero = format == ESampleFormat::Pcm8 ? 128 : 0;
  for (std::size_t c = 0; c < channels; ++c) {
    if (m_deliveredSound[c])
      continue;
    for (std::int64_t f = 0; f < frames && !m_deliveredSound[c]; ++f) {
      std::uint8_t const* sample = bytes + (static_cast<std::size_t>(f) * channels + c) * width;
      // Byte 3 is the top byte of a little-endian float, where 0x80 alone is the sign of -0. The
      // other bytes must still be zero, so a tiny negative number counts as sound.
      for (std::size_t b = 0; b < width; ++b)
        if (sample[b] != zero && !(format == ESampleFormat::Float && b == 3 && sample[b] == 0x80))
          m_deliveredSound[c] = 1;
    }
  }
}

double CLevelMeter::LevelDb(int channel) const
{
  if (channel < 0 || channel >= Channels())
    return -std::numeric_limits<double>::infinity();
  // The mean is taken over finite samples only: 1000 frames with 10 bad ones divide by 990. With
  // none left the level is minus infinity.
  const std::int64_t finite = m_frames - m_nonFinite[static_cast<std::size_t>(channel)];
  if (finite <= 0)
    return -std::numeric_limits<double>::infinity();
  const double rms = std::sqrt(m_sums[static_cast<std::size_t>(channel)] / static_cast<double>(finite));
  // An RMS of 1.0 is 0 dB and 0.5 is about -6.02 dB; zero is caught before the logarithm.
  return rms > 0.0 ? 20.0 * std::log10(rms) : -std::numeric_limits<double>::infinity();
}

std::int64_t CLevelMeter::NonFinite(int channel) const
{
  return channel >= 0 && channel < Channels() ? m_nonFinite[static_cast<std::size_t>(channel)] : 0;
}

std::string CLevelMeter::Summary() const
{
  std::string text;
  for (int c = 0; c < Channels(); ++c) {
    char level[64];
    const double db = LevelDb(c);
    // Covers a signal that was measurable before encoding but came out as nothing but zeros, as a
    // level near -120 dBFS can in 16-bit. It applies only once NoteDelivered has set a format.
    if (std::isfinite(db) && m_deliveredFormat && !m_deliveredSound[static_cast<std::size_t>(c)])
      std::snprintf(level, sizeof level, "%.2f dBFS, silent in %s", db, m_deliveredFormat);
    else if (std::isfinite(db))
      std::snprintf(level, sizeof level, "%.2f dBFS", db);
    else
      std::snprintf(level, sizeof level, "silent");
    const std::int64_t bad = NonFinite(c);
    char part[160];
    // Without this case a channel of nothing but NaN would read as silent, since LevelDb has no
    // finite sample to measure.
    if (bad > 0 && bad == m_frames)
      std::snprintf(part, sizeof part, "  channel %d not finite (every sample NaN or infinite)", c + 1);
    else if (bad > 0)
      std::snprintf(part, sizeof part, "  channel %d %s, %lld sample%s NaN or infinite", c + 1, level,
                    static_cast<long long>(bad), bad == 1 ? "" : "s");
    else
      std::snprintf(part, sizeof part, "  channel %d %s", c + 1, level);
    text += part;
  }
  return text;
}

// Each call measures all channels of the audio to answer for one, so a caller wanting several
// levels does better to keep one meter.
double ChannelLevelDb(CAudioData const& audio, int channel)
{
  CLevelMeter meter(audio.channels);
  meter.Add(audio.samples.data(), audio.frames);
  return meter.LevelDb(channel);
}

}  // namespace HalyardHost
