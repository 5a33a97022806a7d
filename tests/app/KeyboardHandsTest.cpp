#include "app/KeyWatch.h"
#include "app/KeyboardHands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double kFrame = 0.02;

// The wheel as a vehicle turns it for held keys: in at `rate` of full lock per second, back twice
// as fast; rate 0 is a wheel that follows the keys at once.
struct Wheel {
  float rate = 0.0f;
  float at = 0.0f;
  void follow(float key, double dt) {
    if (rate <= 0.0f) {
      at = key;
      return;
    }
    const bool easing = std::abs(key) < std::abs(at) || key * at < 0;
    const float step = (easing ? 2.0f : 1.0f) * rate * static_cast<float>(dt);
    at += std::clamp(key - at, -step, step);
  }
};

// Runs the hands for `seconds`, frame by frame, with the wish a function of the time, and a watch
// on every frame's keys.
struct Outcome {
  std::vector<sc::DriveState> decisions;  // the keys at each decision
  double wheelMean = 0.0;
  int frames = 0;
  std::string breach;
};

Outcome run(double seconds, const std::function<sc::DriveState(double)>& wish, Wheel wheel = {}) {
  app::KeyboardHands hands;
  app::KeyWatch watch(app::KeyboardHands::kReaction);
  Outcome r;
  double wheelSum = 0.0;
  for (double t = 0.0; t < seconds; t += kFrame) {
    const sc::DriveState k = hands.press(t, wish(t), wheel.at);
    if (!watch.observe(t, k) && r.breach.empty()) r.breach = watch.why();
    if (hands.decisions() > static_cast<int>(r.decisions.size())) r.decisions.push_back(k);
    wheel.follow(k.steer, kFrame);
    wheelSum += wheel.at;
    ++r.frames;
  }
  r.wheelMean = wheelSum / r.frames;
  return r;
}

int count(const std::vector<sc::DriveState>& d, float sc::DriveState::*axis, float v) {
  return static_cast<int>(
      std::count_if(d.begin(), d.end(), [&](const sc::DriveState& s) { return s.*axis == v; }));
}

TEST(KeyboardHands, a_steady_wish_is_met_by_pressing_for_that_share_of_the_decisions) {
  struct Case {
    float steer;
    float throttle;
    float brake;
  } cases[] = {
      {0.0f, 0.0f, 0.0f},   {0.3f, 1.0f, 0.0f}, {-0.3f, 0.5f, 0.0f}, {0.7f, 0.0f, 0.25f},
      {-1.0f, -0.8f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.1f, 0.2f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "steer " << c.steer << " throttle " << c.throttle << " brake " << c.brake);
    const Outcome r = run(32.0, [&](double) {
      return sc::DriveState{c.throttle, c.steer, c.brake};
    });
    EXPECT_EQ(r.breach, "");
    const auto n = static_cast<float>(r.decisions.size());
    ASSERT_GE(n, 190.0f);
    const auto share = [&](float sc::DriveState::*axis, float v) {
      return count(r.decisions, axis, v) / n;
    };
    EXPECT_NEAR(share(&sc::DriveState::steer, c.steer > 0 ? 1.0f : -1.0f), std::abs(c.steer),
                0.02f);
    EXPECT_EQ(count(r.decisions, &sc::DriveState::steer, c.steer > 0 ? -1.0f : 1.0f), 0);
    EXPECT_NEAR(share(&sc::DriveState::throttle, c.throttle >= 0 ? 1.0f : -1.0f),
                std::abs(c.throttle), 0.02f);
    EXPECT_NEAR(share(&sc::DriveState::brake, 1.0f), c.brake, 0.02f);
  }
}

TEST(KeyboardHands, the_wheel_averages_the_wish_however_slowly_it_follows_the_keys) {
  // Full lock in a third of a second, as the on-screen buttons turn it, and slower.
  for (float rate : {3.0f, 1.5f}) {
    for (float steer : {0.15f, 0.3f, -0.6f}) {
      SCOPED_TRACE(testing::Message() << "rate " << rate << " steer " << steer);
      const Outcome r = run(
          30.0,
          [&](double) {
            return sc::DriveState{0.0f, steer, 0.0f};
          },
          Wheel{rate});
      EXPECT_EQ(r.breach, "");
      EXPECT_NEAR(r.wheelMean, steer, 0.03);
    }
  }
}

TEST(KeyboardHands, keys_change_no_sooner_than_a_reaction_time_whatever_the_wish_does) {
  // A wish that jumps every frame, and an out-of-range and a not-a-number one.
  const Outcome jumpy = run(10.0, [](double t) {
    const int f = static_cast<int>(std::lround(t / kFrame));
    return sc::DriveState{f % 2 ? 1.0f : -1.0f, f % 3 ? 0.9f : -0.9f, f % 2 ? 0.0f : 1.0f};
  });
  EXPECT_EQ(jumpy.breach, "");
  const Outcome wild = run(3.0, [](double t) {
    return t < 1.5 ? sc::DriveState{5.0f, -7.0f, 3.0f} : sc::DriveState{NAN, NAN, NAN};
  });
  EXPECT_EQ(wild.breach, "");
  EXPECT_EQ(wild.decisions.front().steer, -1.0f);
  EXPECT_EQ(wild.decisions.back().steer, 0.0f);
}

TEST(KeyboardHands, throttle_pulses_hold_the_speed_the_driver_wants) {
  // The driver's own speed keeping (throttle for a shortfall, brake for an excess) on a car that
  // gains 4.5 m/s^2 on the throttle, or that share of it on a part-open pedal, loses 2 with
  // nothing held, and on the brake loses up to 11 instead. With keys, told those figures, it keeps
  // to a band about the speed the pedals hold, and near their average.
  constexpr float kPull = 4.5f, kCoast = 2.0f, kBrake = 11.0f;
  for (float want : {15.0f, 30.0f, 42.0f}) {
    SCOPED_TRACE(want);
    struct Speeds {
      float low = 1e9f, high = -1e9f;
      double sum = 0.0;
      int n = 0;
    } pedal, keys;
    app::KeyboardHands hands;
    hands.setPedals(kPull, kCoast, kBrake);
    float atPedal = 0.0f, atKeys = 0.0f;
    for (double t = 0.0; t < 40.0; t += kFrame) {
      for (bool usesKeys : {false, true}) {
        float& kmh = usesKeys ? atKeys : atPedal;
        const float throttle = std::clamp((want - kmh) / 6.0f, 0.0f, 1.0f);
        const float brake = kmh > want + 2.0f ? std::clamp((kmh - want) / 8.0f, 0.0f, 1.0f) : 0.0f;
        const sc::DriveState in = usesKeys ? hands.press(t, {throttle, 0.0f, brake}, 0.0f)
                                           : sc::DriveState{throttle, 0.0f, brake};
        if (usesKeys) {
          EXPECT_TRUE(in.throttle == 0.0f || in.throttle == 1.0f);
          EXPECT_TRUE(in.brake == 0.0f || in.brake == 1.0f);
        }
        // The brakes, when on, stand in for the engine's slowing.
        const float accel = in.throttle > 0.01f ? kPull * in.throttle
                            : in.brake > 0.0f   ? -kBrake * in.brake
                                                : -kCoast;
        kmh = std::max(0.0f, kmh + accel * static_cast<float>(kFrame) * 3.6f);
        Speeds& seen = usesKeys ? keys : pedal;
        if (t > 15.0) {
          seen.low = std::min(seen.low, kmh);
          seen.high = std::max(seen.high, kmh);
          seen.sum += kmh;
          ++seen.n;
        }
      }
    }
    EXPECT_GT(keys.low, want - 5.0f);
    EXPECT_LT(keys.high, want + 5.0f);
    EXPECT_NEAR(keys.sum / keys.n, pedal.sum / pedal.n, 0.9);
  }
}

}  // namespace
