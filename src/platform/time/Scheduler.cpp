/*
 * Runs coroutine sequences and delayed named calls against the game clock. A sequence runs inside
 * start() up to its first wait, which arms its entry; resumeDue() later resumes the entries whose
 * wait is over. An entry owns the root coroutine but resumes the innermost one, which nested
 * awaits keep up to date. Delayed calls wait in a separate list until fireDue() hands them to the
 * caller's function.
 */
#include "platform/time/Scheduler.h"

#include "platform/scene/Assert.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <exception>

namespace sc {
namespace {
Scheduler* g_current = nullptr;
}

Scheduler* Scheduler::current() { return g_current; }
void Scheduler::setCurrent(Scheduler* s) { g_current = s; }

// --- Sequence ------------------------------------------------------------------------------

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    // Leaves one owner, so the coroutine is not destroyed twice.
    o.h_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (h_) h_.destroy();
}

// The child inherits the entry so that a WaitFor inside it can arm the wait, and it becomes the
// handle to resume. Returning it starts it without deepening the stack.
std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  SequenceEntry* e = parent.promise().entry;
  h_.promise().entry = e;
  h_.promise().continuation = parent;
  if (e) e->current = h_;
  return h_;
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.entry) p.entry->current = p.continuation;
    return p.continuation;
  }
  // A root has no parent: control goes back to resumeEntry, which finds it done and destroys it.
  return std::noop_coroutine();
}

// The error ends here, so a parent awaiting the failed sequence still goes on.
void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& ex) {
    log(std::string("sequence: stopped by an error: ") + ex.what());
  } catch (...) {
    log("sequence: stopped by an unknown error");
  }
}

void WaitFor::await_suspend(Sequence::Handle h) const noexcept {
  SequenceEntry* e = h.promise().entry;
  Scheduler* s = Scheduler::current();
  SC_ASSERT(e && s, "a sequence must be started with Component::startSequence");
  e->current = h;
  s->arm(*e, *this);
}

// --- Scheduler -----------------------------------------------------------------------------

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->root) e->root.destroy();
}

void Scheduler::arm(SequenceEntry& e, const WaitFor& w) {
  e.wait = w.kind;
  switch (w.kind) {
    // With the clock at 2.0, a wait of 0.5 seconds is over at 2.5.
    case WaitFor::Kind::Scaled: e.until = clock_.time() + w.seconds; break;
    case WaitFor::Kind::Real: e.until = clock_.realTime() + w.seconds; break;
    case WaitFor::Kind::Frame: break;
  }
  e.frame = clock_.frameCount();
}

bool Scheduler::due(const SequenceEntry& e) const {
  // Never twice in the frame that armed the wait: a wait is at least one frame long.
  if (clock_.frameCount() <= e.frame) return false;
  switch (e.wait) {
    case WaitFor::Kind::Scaled: return clock_.time() + kTimeTolerance >= e.until;
    case WaitFor::Kind::Real: return clock_.realTime() + kTimeTolerance >= e.until;
    case WaitFor::Kind::Frame: return true;
  }
  return true;
}

void Scheduler::resumeEntry(SequenceEntry& e) {
  ++e.running;
  // A sequence may start another while it runs, so the outer scheduler is put back afterwards.
  Scheduler* prev = g_current;
  g_current = this;
  e.current.resume();
  g_current = prev;
  --e.running;
  // A sequence that stopped itself is destroyed only now, once its code is off the stack.
  if ((e.cancelled || e.root.done()) && e.running == 0 && e.root) {
    e.root.destroy();
    e.root = {};
    e.current = {};
  }
}

// Returns 0 for an invalid sequence and for one that ends before its first wait.
std::uint64_t Scheduler::start(Handle owner, Sequence seq) {
  if (!seq.valid()) return 0;
  auto entry = std::make_unique<SequenceEntry>();
  SequenceEntry& e = *entry;
  e.owner = owner;
  e.id = nextId_++;
  e.root = seq.release();
  e.root.promise().entry = &e;
  e.current = e.root;
  e.frame = clock_.frameCount();
  entries_.push_back(std::move(entry));
  resumeEntry(e);
  return e.root ? e.id : 0;
}

void Scheduler::stop(std::uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id && e->root) {
      e->cancelled = true;
      if (e->running == 0) {
        e->root.destroy();
        e->root = {};
      }
    }
}

void Scheduler::stopOwner(Handle owner) {
  for (auto& e : entries_)
    if (e->owner == owner && e->root) {
      e->cancelled = true;
      if (e->running == 0) {
        e->root.destroy();
        e->root = {};
      }
    }
}

bool Scheduler::running(std::uint64_t id) const {
  for (const auto& e : entries_)
    if (e->id == id) return e->root && !e->cancelled && !e->root.done();
  return false;
}

std::size_t Scheduler::runningCount() const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const auto& e) { return e->root && !e->cancelled; }));
}

void Scheduler::resumeDue() {
  // Sequences started during this pass are appended past n and left for a later one.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    SequenceEntry& e = *entries_[i];
    if (!e.root || e.cancelled || e.running) continue;
    if (due(e)) resumeEntry(e);
  }
  sweep();
}

void Scheduler::sweep() {
  std::erase_if(entries_, [](const auto& e) { return !e->root && e->running == 0; });
}

void Scheduler::invoke(Handle owner, std::string op, double delay) {
  delayed_.push_back({owner, std::move(op), clock_.time() + std::max(0.0, delay), nextOrder_++});
}

void Scheduler::cancelInvoke(Handle owner, std::string_view op) {
  // Only marked, because fireDue() may be going through the list by index.
  for (Delayed& d : delayed_)
    if (d.owner == owner && (op.empty() || d.op == op)) d.cancelled = true;
}

bool Scheduler::isInvoking(Handle owner, std::string_view op) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
    return !d.cancelled && d.owner == owner && (op.empty() || d.op == op);
  });
}

void Scheduler::cancelAll(Handle owner) {
  cancelInvoke(owner);
  stopOwner(owner);
}

void Scheduler::fireDue(const std::function<void(Handle, const std::string&)>& call) {
  const double now = clock_.time() + kTimeTolerance;
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < delayed_.size(); ++i)
    if (!delayed_[i].cancelled && delayed_[i].due <= now) due.push_back(i);
  // Earliest first, ties in the order they were made: due times 1.0, 0.5, 1.0 run as second,
  // first, third.
  std::stable_sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
    return delayed_[a].due < delayed_[b].due ||
           (delayed_[a].due == delayed_[b].due && delayed_[a].order < delayed_[b].order);
  });
  // Calls may add or cancel delayed calls: indices stay valid because nothing is erased here,
  // and a call cancelled by an earlier one of this frame does not run.
  for (std::size_t i : due) {
    if (delayed_[i].cancelled) continue;
    // Marked before the call, so the operation can schedule itself again; the new entry waits for
    // the next fireDue(), even with no delay.
    delayed_[i].cancelled = true;
    // Copies, since the call may grow delayed_ and move its elements.
    const Handle owner = delayed_[i].owner;
    const std::string op = delayed_[i].op;
    call(owner, op);
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
}

}  // namespace sc
