#pragma once
// Where sound goes. The window build plays it through SDL2_mixer; headless runs and tests use
// the silent backend, which only records what was played.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sc {

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  // voice: a number the caller chooses per source, so that stop() finds the sound again.
  virtual void play(std::uint64_t voice, const std::string& clip, bool loop, float volume) = 0;
  virtual void stop(std::uint64_t voice) = 0;
  virtual void playOneShot(const std::string& clip, float volume) = 0;
  virtual void setVolume(std::uint64_t voice, float volume) = 0;
  // Playback speed of a looping voice, 1 as made; higher is faster and higher in tone.
  virtual void setPitch(std::uint64_t voice, float pitch) {}
  virtual bool playing(std::uint64_t voice) const = 0;
  // The global listener volume, 0..1, applied on top of every sound.
  virtual void setListenerVolume(float volume) = 0;
  // Length of a clip in seconds (0 if unknown).
  virtual double clipLength(const std::string& clip) const = 0;
};

// Records every call as a line: "play CLIP", "loop CLIP", "stop CLIP", "oneshot CLIP", and the
// volume each voice and the last one-shot were given.
class SilentAudio : public AudioBackend {
public:
  void play(std::uint64_t voice, const std::string& clip, bool loop, float volume) override;
  void stop(std::uint64_t voice) override;
  void playOneShot(const std::string& clip, float volume) override;
  void setVolume(std::uint64_t voice, float volume) override;
  bool playing(std::uint64_t voice) const override;
  void setListenerVolume(float volume) override { listenerVolume_ = volume; }
  double clipLength(const std::string&) const override { return 1.0; }

  const std::vector<std::string>& played() const { return played_; }
  float listenerVolume() const { return listenerVolume_; }
  // The volume a playing voice was last given (-1 when it is not playing).
  float volumeOf(std::uint64_t voice) const;
  float lastOneShotVolume() const { return lastOneShotVolume_; }

private:
  struct Voice {
    std::uint64_t id;
    std::string clip;
    float volume;
  };
  std::vector<Voice> voices_;
  std::vector<std::string> played_;
  float listenerVolume_ = 1.0f;
  float lastOneShotVolume_ = -1.0f;
};

// Which of the player's two volume sliders a source follows.
enum class AudioGroup { Effects, Music };

// The backend in use for the process (silent until the window build installs a real one, with
// sc::Installed<Audio> in its AudioSystem).
class Audio {
public:
  static AudioBackend& backend();
  // Makes backend the one in use (null goes back to the silent one); returns the one it replaces.
  static std::unique_ptr<AudioBackend> install(std::unique_ptr<AudioBackend> backend);
  static SilentAudio& silent();
  static float listenerVolume();
  static void setListenerVolume(float volume);
  // The player's volume for a group, 0..1 (1 until set), on top of each source's own volume.
  // Sources pick it up as they start and, in the window build, playing ones the same frame.
  static float groupGain(AudioGroup group);
  static void setGroupGain(AudioGroup group, float gain);
};

}  // namespace sc
