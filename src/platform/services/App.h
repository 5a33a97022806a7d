#pragma once
// The application itself: asking it to quit. The window and headless loops stop at the end of
// the frame in which quit was asked.
namespace sc {

class App {
public:
  static void quit();
  static bool quitRequested();
  static void resetQuit();
};

}  // namespace sc
