/*
 * Keeps one process-wide quit flag, set until resetQuit clears it.
 */
#include "platform/services/App.h"

namespace sc {
namespace {
bool g_quit = false;
}

void App::quit() { g_quit = true; }
bool App::quitRequested() { return g_quit; }
void App::resetQuit() { g_quit = false; }

}  // namespace sc
