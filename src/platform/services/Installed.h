#pragma once
// The one way a service is put in place: a service class X is reached with X::current() and
// swapped with X::install(thing), which returns what it replaces. Installed<X> installs its
// thing for its own lifetime and then puts back the one before, so installs nest. The session
// owns one per service for the run (app/Session); tests hold their own the same way.
#include <utility>

namespace sc {

template <class Slot> class Installed {
public:
  // What X::install takes and gives back: a std::unique_ptr for services, a lookup for seams.
  using Held = decltype(Slot::install({}));

  explicit Installed(Held held) : previous_(Slot::install(std::move(held))) {}
  ~Installed() { Slot::install(std::move(previous_)); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;

private:
  Held previous_;
};

}  // namespace sc
