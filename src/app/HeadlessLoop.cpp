#include "app/HeadlessLoop.h"

#include "platform/services/App.h"

namespace app {

long runHeadless(Session& session, std::optional<long> frames, double dt) {
  long n = 0;
  while ((!frames || n < *frames) && !sc::App::quitRequested()) {
    session.world().step(dt);
    ++n;
  }
  return n;
}

}  // namespace app
