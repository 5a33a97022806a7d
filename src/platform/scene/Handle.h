#pragma once
// Versioned handles: the only way a reference to a scene object or component survives across
// frames. A handle to something destroyed resolves to nullptr, never to a dangling pointer.
#include <cstdint>

namespace sc {

struct Handle {
  std::uint32_t index = 0;  // 0 is never used, so a default handle is empty
  std::uint32_t generation = 0;
  friend bool operator==(Handle, Handle) = default;
};

class Tracked;

// Process-wide slot table. Main thread only.
class HandleTable {
public:
  static Handle add(Tracked* target);
  static void remove(Handle h);
  static Tracked* get(Handle h);
  static std::uint32_t liveCount();
};

// Base of everything that can be referred to by handle.
class Tracked {
public:
  Tracked() : handle_(HandleTable::add(this)) {}
  virtual ~Tracked() { HandleTable::remove(handle_); }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  Handle handle() const { return handle_; }

private:
  Handle handle_;
};

// Untyped part of Ref<T>, so the field tables can write any reference through one type.
struct RefBase {
  Handle handle;
  Tracked* resolve() const { return HandleTable::get(handle); }
};

// A weak, typed reference. Reads as empty once the target is destroyed (the live-object test).
template <class T> class Ref : public RefBase {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { handle = target ? target->handle() : Handle{}; }
  Ref(T& target) { handle = target.handle(); }

  T* get() const { return static_cast<T*>(resolve()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { handle = {}; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.handle == b.handle; }
};

}  // namespace sc
