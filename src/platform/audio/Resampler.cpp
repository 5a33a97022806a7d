/*
 * Reads a looping clip at a fractional position, blending each frame with the next and the last
 * with the first, so the seam stays smooth.
 */
#include "platform/audio/Resampler.h"

#include <cmath>

namespace sc {

void Resampler::loop(const std::int16_t* pcm, std::size_t frames, int channels, double& pos,
                     float pitch, std::int16_t* out, std::size_t outFrames) {
  if (!pcm || frames == 0 || channels <= 0 || !std::isfinite(pitch) || pitch <= 0.0f) return;
  const auto ch = std::size_t(channels);
  const double len = double(frames);
  // Written as a negation so that a NaN position also starts over at 0.
  if (!(pos >= 0.0 && pos < len)) pos = 0.0;
  for (std::size_t i = 0; i < outFrames; ++i) {
    const auto a = std::size_t(pos);
    const std::size_t b = a + 1 < frames ? a + 1 : 0;
    const double t = pos - double(a);
    for (std::size_t c = 0; c < ch; ++c)
      out[i * ch + c] =
          std::int16_t(std::lround(pcm[a * ch + c] * (1.0 - t) + pcm[b * ch + c] * t));
    pos += pitch;
    if (pos >= len) pos = std::fmod(pos, len);
  }
}

}  // namespace sc
