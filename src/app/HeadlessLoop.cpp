/*
 * Steps the session's world until the limit or a quit, both tested before each frame, so 0 frames
 * runs none.
 */
#include "app/HeadlessLoop.h"

#include "platform/services/App.h"

namespace app {

long runHeadless(Session& session, std::optional<long> frames, double dt,
                 const std::function<double(double)>& frameTime) {
  long n = 0;
  while ((!frames || n < *frames) && !sc::App::quitRequested()) {
    session.world().step(frameTime ? frameTime(dt) : dt);
    ++n;
  }
  return n;
}

}  // namespace app
