// Real fast Fourier transform of a power-of-two length: a complex FFT of half the length followed
// by a real-spectrum pass, over lazily built trigonometric tables.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/DynamicVector.h"

#include <cmath>
#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

// Forward transform of the n doubles in a, in place (n a power of two; other lengths and n < 2
// leave a untouched). Result, with R[k] = sum a[j] cos(2 pi j k / n) and
// I[k] = sum a[j] sin(2 pi j k / n): a[0] = R[0], a[1] = R[n/2], a[2k] = R[k] and
// a[2k+1] = I[k] for 0 < k < n/2. Not normalised.
//
// Work areas: ip[0] = nw (twiddle entries of w), ip[1] = nc (real-pass entries, from w[nw]),
// ip[2...] the bit-reversal offsets; w needs n/2 doubles and ip 2 + sqrt(n/2) integers. Setting
// ip[0] = 0 makes the call rebuild the tables; tables built for a longer transform are reused.
void RealFFT(std::int32_t n, double* a, std::int32_t* ip, double* w);

// Inverse of RealFFT over the same layout and tables, scaled so that it returns the original
// sequence.
void InverseRealFFT(std::int32_t n, double* a, std::int32_t* ip, double* w);

namespace Algorithm {

// The work state of one transform size: the size and the tables RealFFT builds and reuses.
template <class T>
class TFFT : public Containers::ICount, public virtual Containers::IConstCount
{
public:
  TFFT() = default;
  TFFT(TFFT const& other) : m_size(other.m_size), m_w(other.m_w), m_ip(other.m_ip) {}
  TFFT& operator=(TFFT const& other)
  {
    if (this != &other) {
      m_size = other.m_size;
      m_w = other.m_w;
      m_ip = other.m_ip;
    }
    return *this;
  }

  std::int32_t GetCount() const override { return m_size; }

  // Sizes the work areas for n real values and marks the tables for rebuilding. Allocates:
  // not for the audio thread.
  void SetCount(std::int32_t n) override
  {
    if (n < 0)
      n = 0;
    if (n == m_size)
      return;
    m_size = n;
    m_ip.SetSize(static_cast<std::int32_t>(std::sqrt(static_cast<float>(n))) + 2, true);
    m_w.SetSize(n, true);
    m_ip[0] = 0;
  }

  // In place, GetCount values; allocates nothing.
  void Transform(T* a)
  {
    if (m_size >= 2)
      RealFFT(m_size, a, m_ip.GetData(), m_w.GetData());
  }
  void InverseTransform(T* a)
  {
    if (m_size >= 2)
      InverseRealFFT(m_size, a, m_ip.GetData(), m_w.GetData());
  }

  Core::TDynamicVector<T> const& GetTrigTable() const { return m_w; }
  Core::TDynamicVector<std::int32_t> const& GetWorkArea() const { return m_ip; }

private:
  std::int32_t m_size = 0;
  Core::TDynamicVector<T> m_w;
  Core::TDynamicVector<std::int32_t> m_ip;
};

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
