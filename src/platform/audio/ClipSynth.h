#pragma once
// Every sound of the game is made here, in code: no audio files ship. A clip name from a scene
// ("SirenSound", "click", "bgMusic") maps to one of a few built-in sounds by the words it
// contains; a name that matches none gets the click.
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class ClipSynth {
public:
  struct Clip {
    std::vector<float> samples;  // mono, -1..1
    int sampleRate = 44100;
    bool loopable = false;  // ends where it starts, so looping it does not click
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
  };

  // The built-in sounds: "siren", "click", "whoosh", "engine", "typing", "fanfare", "music",
  // "rain", "shot".
  static const std::vector<std::string>& builtIns();
  // The built-in sound a clip name plays.
  static std::string canonicalName(std::string_view clipName);
  // Length in seconds of what the name plays, without synthesising it.
  static double length(std::string_view clipName);
  static Clip make(std::string_view clipName, int sampleRate = 44100);
};

}  // namespace sc
