#include "mission/TextTyper1.h"

#include "core/CurrentLevel.h"
#include "mission/MissionTables.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/Widgets.h"

namespace game {

void TextTyper1::describe(sc::TypeBuilder<TextTyper1>& t) {
  t.field("letterPause", &TextTyper1::letterPause)
      .field("headline", &TextTyper1::headline)
      .field("message", &TextTyper1::message)
      .field("textComp", &TextTyper1::textComp)
      .op("InvokeStop", &TextTyper1::InvokeStop);
}

void TextTyper1::onEnable() {
  textComp = getComponent<sc::Text>();
  // Outside the missions the headline and brief of the previous enable stand.
  if (const NewsEntry* news = MissionTables::news(CurrentLevel::get())) {
    if (headline) headline->text = news->headline;
    message = news->brief;
  }
  if (textComp) textComp->text.clear();
  startSequence(ObjectiveTextCharbyChar());
  // With no brief ever set there is nothing to type, and no typing sound that nothing stops.
  if (message.empty()) return;
  if (auto* sound = getComponent<sc::AudioSource>()) sound->Play();
}

sc::Sequence TextTyper1::ObjectiveTextCharbyChar() {
  co_await sc::typeInto(textComp, message, sc::realSeconds(0.01));
  InvokeStop();
}

void TextTyper1::InvokeStop() {
  if (auto* sound = getComponent<sc::AudioSource>()) sound->Stop();
}

SC_REGISTER_COMPONENT(TextTyper1)

}  // namespace game
