#pragma once
// Plays a looping clip faster or slower (higher or lower), for the engine sound that follows the
// vehicle's speed. Runs on the audio thread: no allocation, no locks.
#include <cstddef>
#include <cstdint>

namespace sc {

class Resampler {
public:
  // Writes outFrames frames of pcm (interleaved, `channels` wide, `frames` long, looping) read
  // from position pos at `pitch` frames per output frame, with linear interpolation; pos moves
  // on and wraps at the end of the clip.
  static void loop(const std::int16_t* pcm, std::size_t frames, int channels, double& pos,
                   float pitch, std::int16_t* out, std::size_t outFrames);
};

}  // namespace sc
