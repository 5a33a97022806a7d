/*
 * Keeps a sliding window of frame times and answers rank queries by copying and partly sorting
 * them on each call.
 */
#include "platform/debug/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sc {

void FrameStats::add(double now, double frameSeconds) {
  frames_.push_back({now, frameSeconds});
  while (!frames_.empty() && frames_.front().end <= now - kWindowSeconds) frames_.pop_front();
}

double FrameStats::rank(double share) const {
  if (frames_.empty()) return 0.0;
  std::vector<double> v;
  v.reserve(frames_.size());
  for (const Frame& f : frames_) v.push_back(f.seconds);
  // Nearest rank: the smallest time that at least this share of the frames do not exceed.
  const auto n =
      static_cast<std::ptrdiff_t>(std::ceil(share * static_cast<double>(v.size()) - 1e-9));
  // With 60 frames a share of 0.95 gives n = 57 and k = 56; the small subtraction above keeps
  // rounding error from lifting an exact product to the next rank.
  const auto k = std::clamp<std::ptrdiff_t>(n - 1, 0, static_cast<std::ptrdiff_t>(v.size()) - 1);
  std::nth_element(v.begin(), v.begin() + k, v.end());
  return v[static_cast<std::size_t>(k)];
}

double FrameStats::median() const { return rank(0.5); }

double FrameStats::percentile95() const { return rank(0.95); }

}  // namespace sc
