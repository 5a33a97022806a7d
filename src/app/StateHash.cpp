/*
 * Folds the settings, then the objects, then the clock into one running 64-bit hash. Floats pass
 * through quantise() and enter as integers. Each step depends on the bytes before it, so the same
 * settings or objects listed in another order give another result. text() and parse() carry the
 * number to and from its printed form.
 */
#include "app/StateHash.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <variant>

namespace app {
namespace {

class Fnv1a {
public:
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001b3ull;
    }
  }
  // Little-endian whatever the machine, so the hash is the same everywhere.
  void u64(std::uint64_t v) {
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    bytes(b, 8);
  }
  void i64(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
  // Length first, so "ab"+"c" and "a"+"bc" differ.
  void text(std::string_view s) {
    u64(s.size());
    bytes(s.data(), s.size());
  }
  std::uint64_t value() const { return hash_; }

private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

constexpr double kPositionSteps = 1024.0;  // per metre
constexpr double kUnitSteps = 65536.0;     // rotations (quaternion parts) and scales

void vec3(Fnv1a& h, glm::vec3 v, double steps) {
  for (int i = 0; i < 3; ++i) h.i64(StateHash::quantise(v[i], steps));
}

}  // namespace

std::int64_t StateHash::quantise(double value, double steps) {
  // A NaN or a value past the range still hashes, as markers of its own.
  if (std::isnan(value)) return std::numeric_limits<std::int64_t>::min();
  const double scaled = value * steps;
  // Just under 2^63 (about 9.22e18), so whatever reaches llround fits in 64 bits; infinities stop
  // at the two checks below. The low marker is min() + 1 because min() already stands for NaN.
  constexpr double kLimit = 9.0e18;
  if (scaled >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (scaled <= -kLimit) return std::numeric_limits<std::int64_t>::min() + 1;
  // llround gives 0 for -0 as for 0.
  return std::llround(scaled);
}

std::uint64_t StateHash::of(sc::World& world, const sc::SettingsStore& store) {
  Fnv1a h;
  h.text("store");
  for (const sc::SettingEntry& e : store.entries()) {
    h.text(e.key);
    // The 1 or 2 ahead of the value marks its type, so the number 5 and the text "5" feed
    // different bytes.
    if (const auto* i = std::get_if<std::int32_t>(&e.value)) {
      h.u64(1);
      h.i64(*i);
    } else {
      h.u64(2);
      h.text(std::get<std::string>(e.value));
    }
  }

  h.text("objects");
  const std::vector<sc::GameObject*> objects = world.objects();
  h.u64(objects.size());
  for (const sc::GameObject* o : objects) {
    h.text(o->name());
    h.u64(o->activeSelf() ? 1 : 0);
    // The count goes in before the flags, so a flag cannot pass for part of the pose that follows.
    h.u64(o->components().size());
    for (const auto& c : o->components()) h.u64(c->enabled() ? 1 : 0);
    const sc::Transform& t = o->transform();
    vec3(h, t.localPosition(), kPositionSteps);
    // q and -q are one rotation: the one with w >= 0 stands for both.
    glm::quat q = t.localRotation();
    if (q.w < 0.0f || (q.w == 0.0f && (q.x < 0.0f || (q.x == 0.0f && q.y < 0.0f)))) q = -q;
    for (int i = 0; i < 4; ++i) h.i64(quantise(q[i], kUnitSteps));
    vec3(h, t.localScale(), kUnitSteps);
  }

  h.text("clock");
  const sc::Clock& c = world.clock();
  h.u64(c.frameCount());
  // Times share the position step: 1.5 enters as 1536.
  h.i64(quantise(c.time(), kPositionSteps));
  h.i64(quantise(c.realTime(), kPositionSteps));
  h.i64(quantise(c.timeScale(), kUnitSteps));
  return h.value();
}

std::string StateHash::text(std::uint64_t hash) {
  // Sixteen digits and the terminating zero; the format pads, so 255 prints as 00000000000000ff.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

// Upper-case digits are refused, and out is written only once the whole text has passed. Sixteen
// digits of four bits fill v exactly, so it cannot overflow.
bool StateHash::parse(const std::string& text, std::uint64_t& out) {
  if (text.size() != 16) return false;
  std::uint64_t v = 0;
  for (char ch : text) {
    int d = -1;
    if (ch >= '0' && ch <= '9') d = ch - '0';
    if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
    if (d < 0) return false;
    v = v * 16 + static_cast<std::uint64_t>(d);
  }
  out = v;
  return true;
}

}  // namespace app
