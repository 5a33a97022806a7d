#include "mission/Timer.h"

#include "core/CurrentLevel.h"
#include "mission/MissionTables.h"
#include "mission/UIManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cstdint>

namespace game {
namespace {

// Seconds as a whole number, the fraction dropped toward zero.
std::int32_t whole(float s) { return static_cast<std::int32_t>(s); }

}  // namespace

void Timer::describe(sc::TypeBuilder<Timer>& t) {
  t.field("min", &Timer::min)
      .field("sec", &Timer::sec)
      .field("level", &Timer::level)
      .field("time", &Timer::time)
      .field("completeTime", &Timer::completeTime)
      .field("FailTme", &Timer::FailTme)
      .field("timeUp", &Timer::timeUp)
      .field("levelno", &Timer::levelno)
      .field("onetime", &Timer::onetime);
}

void Timer::onStart() {
  levelno = CurrentLevel::get();
  settime();
  if (level) level->text = "Level " + std::to_string(levelno);
  onetime = true;
}

void Timer::settime() {
  const int minutes = MissionTables::allowanceMinutes(levelno);
  if (minutes < 0) return;  // not a mission: the scene's values stand
  min = minutes;
  sec = MissionTables::kAllowanceSeconds;
}

void Timer::onUpdate() {
  sec -= static_cast<float>(sc::Time::deltaTime());

  if (min == 0 && whole(sec) == 0 && onetime) {
    if (sc::GameObject* canvas = world().find("Canvas"))
      if (auto* results = canvas->getComponent<UIManager>()) results->GameOver();
    onetime = false;
  }
  if (whole(sec) == 0 && min >= 1) {
    --min;
    sec = 59;
    if (timeUp) timeUp->text = std::to_string(min) + " : 59";
  }

  // Time may run on after the time-up (sec keeps falling below zero); the labels stop at 0
  // instead of showing negative seconds.
  const std::int32_t s = std::max<std::int32_t>(whole(sec), 0);
  if (time)
    if (auto* label = time->getComponent<sc::Text>())
      label->text = "0" + std::to_string(min) + (s > 9 ? " : " : " : 0") + std::to_string(s);
  const std::string left = std::to_string(min) + " : " + std::to_string(s);
  if (completeTime) completeTime->text = left;
  if (FailTme) FailTme->text = left;
}

SC_REGISTER_COMPONENT(Timer)

}  // namespace game
