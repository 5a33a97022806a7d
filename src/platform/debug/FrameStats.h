#pragma once
// Frame times over the last second, for the debug overlay: the median and the 95th percentile
// (nearest rank) of the frames that ended within the last second of real time.
#include <cstddef>
#include <deque>

namespace sc {

class FrameStats {
public:
  // A frame of frameSeconds that ended at now (seconds on any steady clock).
  void add(double now, double frameSeconds);
  std::size_t count() const { return frames_.size(); }
  // In seconds; 0 while there is no frame.
  double median() const;
  double percentile95() const;

  static constexpr double kWindowSeconds = 1.0;

private:
  double rank(double share) const;
  struct Frame {
    double end, seconds;
  };
  std::deque<Frame> frames_;
};

}  // namespace sc
