#pragma once
// How a lower layer reaches the live component of a higher one that implements its interface T,
// without including it (the ad manager's reward reaches the garage, the director the boarding
// zone). The lookup is installed like a service, with Installed<Seam<T>>: the session installs
// the game's lookups for the run (app/GameSeams), tests install their own. Main thread only.
namespace sc {

template <class T> class Seam {
public:
  using Lookup = T* (*)();

  // The live implementer, or null (no lookup installed, or none is live).
  static T* current() { return lookup_ ? lookup_() : nullptr; }
  // Makes lookup the one in use; returns the one it replaces (null if there was none).
  static Lookup install(Lookup lookup) {
    Lookup previous = lookup_;
    lookup_ = lookup;
    return previous;
  }

private:
  static inline Lookup lookup_ = nullptr;
};

}  // namespace sc
