#include "Orchid/Audio/DSP/Algorithm/FFT.h"

#include <cmath>
#include <utility>

namespace Orchid {
namespace Audio {
namespace DSP {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool IsPowerOfTwo(std::int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

// Bit-reversal offsets (ip[2...]) for a twiddle table of nw entries.
void MakeBitReversalTable(std::int32_t nw, std::int32_t* ip)
{
  ip[2] = 0;
  ip[3] = 16;
  std::int32_t m = 2;
  for (std::int32_t l = nw; l > 32; l >>= 2) {
    const std::int32_t m2 = m << 1;
    const std::int32_t q = m2 << 3;
    for (std::int32_t j = m; j < m2; ++j) {
      const std::int32_t p = ip[j] << 2;
      ip[m + j] = p;
      ip[m2 + j] = p + q;
    }
    m = m2;
  }
}

// Twiddle table: w[0] = 1, w[1] = cos(pi/4); then either cos/sin of one step (h = 4) or the
// reciprocal-cosine pair and groups (cos t, sin t, cos 3t, -sin 3t); then one shorter copy
// per recursion level.
void MakeTwiddleTable(std::int32_t nw, std::int32_t* ip, double* w)
{
  ip[0] = nw;
  ip[1] = 1;
  if (nw <= 2)
    return;
  std::int32_t h = nw >> 1;
  const double delta = (kPi / 4.0) / h;
  const double cos45 = std::cos(delta * h);
  w[0] = 1.0;
  w[1] = cos45;
  if (h == 4) {
    w[2] = std::cos(delta * 2.0);
    w[3] = std::sin(delta * 2.0);
  } else if (h > 4) {
    MakeBitReversalTable(nw, ip);
    w[2] = 0.5 / std::cos(delta * 2.0);
    w[3] = 0.5 / std::cos(delta * 6.0);
    for (std::int32_t j = 4; j < h; j += 4) {
      w[j] = std::cos(delta * j);
      w[j + 1] = std::sin(delta * j);
      w[j + 2] = std::cos(3.0 * delta * j);
      w[j + 3] = -std::sin(3.0 * delta * j);
    }
  }
  std::int32_t p0 = 0;
  while (h > 2) {
    const std::int32_t p1 = p0 + h;
    h >>= 1;
    w[p1] = 1.0;
    w[p1 + 1] = cos45;
    if (h == 4) {
      w[p1 + 2] = w[p0 + 4];
      w[p1 + 3] = w[p0 + 5];
    } else if (h > 4) {
      w[p1 + 2] = 0.5 / w[p0 + 4];
      w[p1 + 3] = 0.5 / w[p0 + 6];
      for (std::int32_t j = 4; j < h; j += 4) {
        w[p1 + j] = w[p0 + 2 * j];
        w[p1 + j + 1] = w[p0 + 2 * j + 1];
        w[p1 + j + 2] = w[p0 + 2 * j + 2];
        w[p1 + j + 3] = w[p0 + 2 * j + 3];
      }
    }
    p0 = p1;
  }
}

// Real-pass table c (nc entries): c[j] = cos(j d) / 2 and c[nc - j] = sin(j d) / 2 with
// d = (pi/4) / (nc/2), so that c[k] = cos(2 pi k / (4 nc)) / 2 for 0 < k < nc.
void MakeRealTable(std::int32_t nc, std::int32_t* ip, double* c)
{
  ip[1] = nc;
  if (nc <= 1)
    return;
  const std::int32_t m = nc >> 1;
  const double delta = (kPi / 4.0) / m;
  c[0] = std::cos(delta * m);
  c[m] = 0.5 * c[0];
  for (std::int32_t j = 1; j < m; ++j) {
    c[j] = 0.5 * std::cos(delta * j);
    c[nc - j] = 0.5 * std::sin(delta * j);
  }
}

void PrepareTables(std::int32_t n, std::int32_t* ip, double* w, std::int32_t& nw, std::int32_t& nc)
{
  nw = ip[0];
  if (n > 4 * nw) {
    nw = n >> 2;
    MakeTwiddleTable(nw, ip, w);
  }
  nc = ip[1];
  if (n > 4 * nc) {
    nc = n >> 2;
    MakeRealTable(nc, ip, w + nw);
  }
}

// exp(+2 pi i q / mt) for 0 <= q < mt/2, mt = 2 nw complex points, read from the twiddle table:
// the table holds the first octant at even q; odd q come from the neighbours through the
// reciprocal cosine w[2], the other octants by symmetry.
class CTwiddles
{
public:
  CTwiddles(double const* w, std::int32_t nw) : m_w(w), m_points(2 * nw) {}

  void Get(std::int32_t q, double& c, double& s) const
  {
    const std::int32_t quarter = m_points >> 2;
    if (q >= quarter) {
      double oc, os;
      FirstQuadrant(q - quarter, oc, os);
      c = -os;
      s = oc;
      return;
    }
    FirstQuadrant(q, c, s);
  }

private:
  void FirstQuadrant(std::int32_t q, double& c, double& s) const
  {
    const std::int32_t eighth = m_points >> 3;
    if (q <= eighth) {
      Octant(q, c, s);
      return;
    }
    Octant((m_points >> 2) - q, s, c);
  }

  void Octant(std::int32_t q, double& c, double& s) const
  {
    const std::int32_t eighth = m_points >> 3;
    if (q == 0) {
      c = 1.0;
      s = 0.0;
    } else if (q == eighth) {
      c = s = m_w[1];
    } else if ((q & 1) == 0) {
      c = m_w[2 * q];
      s = m_w[2 * q + 1];
    } else if (m_points == 16) {
      // The table of 16 points holds the one odd step directly.
      c = m_w[2];
      s = m_w[3];
    } else {
      double c0, s0, c1, s1;
      Octant(q - 1, c0, s0);
      Octant(q + 1, c1, s1);
      // cos(a - b) + cos(a + b) = 2 cos a cos b, and w[2] = 1 / (2 cos b).
      c = (c0 + c1) * m_w[2];
      s = (s0 + s1) * m_w[2];
    }
  }

  double const* m_w;
  std::int32_t m_points;
};

// In-place complex transform of m = n/2 points (a[2j] real, a[2j+1] imaginary) to
// X[k] = sum x[j] exp(sign 2 pi i j k / m), natural order. Decimation in frequency, then the
// bit-reversal permutation.
void ComplexTransform(std::int32_t n, double* a, std::int32_t nw, double const* w, double sign)
{
  const std::int32_t m = n >> 1;
  if (m == 2) {
    const double x0r = a[0] - a[2];
    const double x0i = a[1] - a[3];
    a[0] += a[2];
    a[1] += a[3];
    a[2] = x0r;
    a[3] = x0i;
    return;
  }
  const CTwiddles twiddles(w, nw);
  // Twiddle index q of a span of l points steps by (table points) / l.
  const std::int32_t tablePoints = 2 * nw;
  // Spans up to this size keep their twiddles on the stack and run block by block, which keeps
  // the late stages in cache; longer spans fetch each twiddle once and sweep the blocks.
  constexpr std::int32_t kCachedHalf = 64;
  double cached[2 * kCachedHalf];
  for (std::int32_t span = m; span >= 2; span >>= 1) {
    const std::int32_t half = span >> 1;
    const std::int32_t qStep = tablePoints / span;
    if (half <= kCachedHalf) {
      for (std::int32_t p = 0; p < half; ++p) {
        twiddles.Get(p * qStep, cached[2 * p], cached[2 * p + 1]);
        cached[2 * p + 1] *= sign;
      }
      for (std::int32_t base = 0; base < m; base += span) {
        double* x = a + 2 * base;
        double* y = x + 2 * half;
        for (std::int32_t p = 0; p < half; ++p, x += 2, y += 2) {
          const double wr = cached[2 * p];
          const double wi = cached[2 * p + 1];
          const double dr = x[0] - y[0];
          const double di = x[1] - y[1];
          x[0] += y[0];
          x[1] += y[1];
          y[0] = dr * wr - di * wi;
          y[1] = dr * wi + di * wr;
        }
      }
      continue;
    }
    for (std::int32_t p = 0; p < half; ++p) {
      double wr, wi;
      twiddles.Get(p * qStep, wr, wi);
      wi *= sign;
      for (std::int32_t base = p; base < m; base += span) {
        double* x = a + 2 * base;
        double* y = x + 2 * half;
        const double dr = x[0] - y[0];
        const double di = x[1] - y[1];
        x[0] += y[0];
        x[1] += y[1];
        y[0] = dr * wr - di * wi;
        y[1] = dr * wi + di * wr;
      }
    }
  }
  for (std::int32_t i = 0, j = 0; i < m; ++i) {
    if (i < j) {
      std::swap(a[2 * i], a[2 * j]);
      std::swap(a[2 * i + 1], a[2 * j + 1]);
    }
    std::int32_t bit = m >> 1;
    while (bit > 0 && (j & bit) != 0) {
      j ^= bit;
      bit >>= 1;
    }
    j |= bit;
  }
}

// Turns the half-length complex spectrum of the even/odd pairs into the real spectrum.
void RealForwardPass(std::int32_t n, double* a, std::int32_t nc, double const* c)
{
  const std::int32_t m = n >> 1;
  const std::int32_t ks = 2 * nc / m;
  std::int32_t kk = 0;
  for (std::int32_t j = 2; j < m; j += 2) {
    const std::int32_t k = n - j;
    kk += ks;
    const double wkr = 0.5 - c[nc - kk];
    const double wki = c[kk];
    const double xr = a[j] - a[k];
    const double xi = a[j + 1] + a[k + 1];
    const double yr = wkr * xr - wki * xi;
    const double yi = wkr * xi + wki * xr;
    a[j] -= yr;
    a[j + 1] -= yi;
    a[k] += yr;
    a[k + 1] -= yi;
  }
}

// Undoes RealForwardPass for bins 0 < k < n/4 and their mirrors: with X the real spectrum,
// E = (X[k] + conj X[m-k]) / 2 and O = (X[k] - conj X[m-k]) / 2 * exp(-i phi),
// phi = 2 pi k / n, the half-length spectrum is Z[k] = E + i O and Z[m-k] = conj E + i conj O.
void RealInversePass(std::int32_t n, double* a, std::int32_t nc, double const* c)
{
  const std::int32_t m = n >> 1;
  const std::int32_t ks = 2 * nc / m;
  std::int32_t kk = 0;
  for (std::int32_t j = 2; j < m; j += 2) {
    const std::int32_t k = n - j;
    kk += ks;
    const double cosPhi = 2.0 * c[kk];
    const double sinPhi = 2.0 * c[nc - kk];
    const double er = 0.5 * (a[j] + a[k]);
    const double ei = 0.5 * (a[j + 1] - a[k + 1]);
    const double dr = 0.5 * (a[j] - a[k]);
    const double di = 0.5 * (a[j + 1] + a[k + 1]);
    const double orr = dr * cosPhi + di * sinPhi;
    const double oi = di * cosPhi - dr * sinPhi;
    a[j] = er - oi;
    a[j + 1] = ei + orr;
    a[k] = er + oi;
    a[k + 1] = orr - ei;
  }
}

}  // namespace

void RealFFT(std::int32_t n, double* a, std::int32_t* ip, double* w)
{
  if (n < 2 || !IsPowerOfTwo(n))
    return;
  std::int32_t nw, nc;
  PrepareTables(n, ip, w, nw, nc);
  if (n >= 4)
    ComplexTransform(n, a, nw, w, 1.0);
  if (n > 4)
    RealForwardPass(n, a, nc, w + nw);
  const double t = a[0] - a[1];
  a[0] += a[1];
  a[1] = t;
}

void InverseRealFFT(std::int32_t n, double* a, std::int32_t* ip, double* w)
{
  if (n < 2 || !IsPowerOfTwo(n))
    return;
  std::int32_t nw, nc;
  PrepareTables(n, ip, w, nw, nc);
  const double sum = a[0];
  a[0] = 0.5 * (sum + a[1]);
  a[1] = 0.5 * (sum - a[1]);
  if (n > 4)
    RealInversePass(n, a, nc, w + nw);
  if (n >= 4)
    ComplexTransform(n, a, nw, w, -1.0);
  const double scale = 2.0 / n;
  for (std::int32_t j = 0; j < n; ++j)
    a[j] *= scale;
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
