/*
 * Moves equaliser state between two chains' separate histories and one packed pair, and hands
 * blocks of paired channels to the kernels in use. PackChainPair comes first, packed blocks then
 * change only the packed copy, and UnpackChainPairHistory returns the state to the chains. Until
 * that last step the chains' own histories are out of date.
 */
#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

void RestartNonFiniteHistories(CBiquadHistory* first, CBiquadHistory* second, CBiquadHistory* third)
{
  RestartIfNotFinite(*first);
  RestartIfNotFinite(*second);
  RestartIfNotFinite(*third);
}

void RestartNonFiniteHistories(CPackedChainPair& packed)
{
  for (int s = 0; s < kEqualiserSections; ++s)
    for (int lane = 0; lane < 2; ++lane) {
      double(&l)[9][2] = packed.lanes[s];
      // Rows 5 to 8 hold x1, x2, y1 and y2. The check takes a CBiquadHistory, so each lane is
      // gathered into a temporary and written back; the other lane and the coefficient rows stay
      // as they are.
      CBiquadHistory h{l[5][lane], l[6][lane], l[7][lane], l[8][lane]};
      RestartIfNotFinite(h);
      l[5][lane] = h.x1;
      l[6][lane] = h.x2;
      l[7][lane] = h.y1;
      l[8][lane] = h.y2;
    }
}

void PackChainPair(CEqualiserChain const& first, CEqualiserChain const& second, CPackedChainPair& packed)
{
  for (int s = 0; s < kEqualiserSections; ++s) {
    CBiquadCoefficients const& a = *first.coefficients[s];
    CBiquadCoefficients const& b = *second.coefficients[s];
    CBiquadHistory const& ha = *first.history[s];
    CBiquadHistory const& hb = *second.history[s];
    // The row order is a contract with the functions that index rows 5 to 8 directly. For example,
    // hb.x1 is values[5][1], lands in lanes[s][5][1] and is unpacked into the second chain's x1.
    const double values[9][2] = {{a.b0, b.b0},   {a.b1, b.b1},   {a.b2, b.b2},   {a.f1, b.f1},  {a.f2, b.f2},
                                 {ha.x1, hb.x1}, {ha.x2, hb.x2}, {ha.y1, hb.y1}, {ha.y2, hb.y2}};
    for (int k = 0; k < 9; ++k) {
      packed.lanes[s][k][0] = values[k][0];
      packed.lanes[s][k][1] = values[k][1];
    }
  }
  packed.gain[0] = first.gain;
  packed.gain[1] = second.gain;
}

void UnpackChainPairHistory(CPackedChainPair const& packed, CEqualiserChain const& first, CEqualiserChain const& second)
{
  // Only histories go back; coefficients and gains are inputs that the chains still own.
  for (int s = 0; s < kEqualiserSections; ++s) {
    CBiquadHistory* histories[2] = {first.history[s], second.history[s]};
    for (int lane = 0; lane < 2; ++lane) {
      histories[lane]->x1 = packed.lanes[s][5][lane];
      histories[lane]->x2 = packed.lanes[s][6][lane];
      histories[lane]->y1 = packed.lanes[s][7][lane];
      histories[lane]->y2 = packed.lanes[s][8][lane];
    }
  }
}

void ProcessEqualiserChainPair(CEqualiserChain const& first, CStridedSamples const& firstSamples,
                               CEqualiserChain const& second, CStridedSamples const& secondSamples, std::int32_t n,
                               CPairBlend const* blend)
{
  if (blend == nullptr) {
    EqualiserKernels().pair(first, firstSamples, second, secondSamples, n, nullptr);
    return;
  }
  // The prepared blend lives on this stack frame, so the kernel may use its address only during
  // the call.
  const CPreparedPairBlend prepared(*blend);
  EqualiserKernels().pair(first, firstSamples, second, secondSamples, n, &prepared);
}

void ProcessPackedChainPair(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                            CStridedSamples const& secondSamples, std::int32_t n, CPairBlend const* blend)
{
  if (blend == nullptr) {
    EqualiserKernels().packedPair(packed, firstSamples, secondSamples, n, nullptr);
    return;
  }
  // This prepares the blend on every call; the overload taking a CPreparedPairBlend avoids that
  // when one blend lasts many blocks.
  const CPreparedPairBlend prepared(*blend);
  EqualiserKernels().packedPair(packed, firstSamples, secondSamples, n, &prepared);
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
