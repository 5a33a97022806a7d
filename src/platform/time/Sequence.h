#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   sc::Sequence Door::Open() {
//     co_await sc::seconds(1.2);      // scaled: stands still while the time scale is 0
//     co_await sc::realSeconds(1.5);  // real time
//     co_await sc::nextFrame();
//     co_await Close();               // runs another sequence to its end
//   }
//   startSequence(Open());            // runs up to the first wait at once
//
// A sequence ends when its component's object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>

namespace sc {

struct SequenceEntry;

class Sequence {
public:
  struct promise_type {
    SequenceEntry* entry = nullptr;
    std::coroutine_handle<> continuation;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  ~Sequence();

  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

  // co_await on another sequence runs it inside this one until it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

private:
  Handle h_;
};

struct WaitFor {
  enum class Kind { Scaled, Real, Frame } kind;
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

inline WaitFor seconds(double s) { return {WaitFor::Kind::Scaled, s}; }
inline WaitFor realSeconds(double s) { return {WaitFor::Kind::Real, s}; }
inline WaitFor nextFrame() { return {WaitFor::Kind::Frame, 0.0}; }

}  // namespace sc
