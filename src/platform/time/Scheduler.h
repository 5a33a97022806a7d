#pragma once
// Runs the timed sequences and delayed calls of one world. Both belong to a component (by
// handle): destroying the component ends them, deactivating its object ends its sequences.
#include "platform/scene/Handle.h"
#include "platform/time/Clock.h"
#include "platform/time/Sequence.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

// Waits and delays given as floats (0.1f is 0.100000001) still end on the frame they name.
inline constexpr double kTimeTolerance = 1e-6;

struct SequenceEntry {
  Handle owner;
  std::uint64_t id = 0;
  Sequence::Handle root;
  std::coroutine_handle<> current;
  WaitFor::Kind wait = WaitFor::Kind::Frame;
  double until = 0.0;
  std::uint64_t frame = 0;
  bool cancelled = false;
  int running = 0;  // > 0 while its code is on the call stack
};

class Scheduler {
public:
  explicit Scheduler(Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler of the world whose frame is running (set by the world).
  static Scheduler* current();
  static void setCurrent(Scheduler* s);

  const Clock& clock() const { return clock_; }

  // Runs seq up to its first wait at once; returns its id (0 if it ended already).
  std::uint64_t start(Handle owner, Sequence seq);
  void stop(std::uint64_t id);
  void stopOwner(Handle owner);
  bool running(std::uint64_t id) const;
  std::size_t runningCount() const;
  // Resumes every sequence whose wait is over; one started meanwhile waits for the next frame.
  void resumeDue();

  // Delayed calls: call(owner, op) after delay scaled seconds.
  void invoke(Handle owner, std::string op, double delay);
  void cancelInvoke(Handle owner, std::string_view op = {});
  bool isInvoking(Handle owner, std::string_view op = {}) const;
  void cancelAll(Handle owner);
  // Fires due calls in due order; one added meanwhile waits for the next frame.
  void fireDue(const std::function<void(Handle owner, const std::string& op)>& call);

  // Called by the wait awaiters.
  void arm(SequenceEntry& e, const WaitFor& w);

private:
  void resumeEntry(SequenceEntry& e);
  bool due(const SequenceEntry& e) const;
  void sweep();

  struct Delayed {
    Handle owner;
    std::string op;
    double due;
    std::uint64_t order;
    bool cancelled = false;
  };

  Clock& clock_;
  std::vector<std::unique_ptr<SequenceEntry>> entries_;
  std::vector<Delayed> delayed_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextOrder_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace sc
