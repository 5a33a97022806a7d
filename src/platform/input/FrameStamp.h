#pragma once
// Frame numbers for input edges: "went down this frame" is a comparison of frame numbers, so no
// one has to clear input flags at the start of each frame, headless or windowed.
#include <cstdint>

namespace sc {

class FrameStamp {
public:
  // The frame that is running, or the last one run when called between frames.
  static std::uint64_t current();
  // The frame a change made now belongs to: this one inside a frame, else the next.
  static std::uint64_t forChange();
};

}  // namespace sc
