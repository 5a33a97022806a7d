#pragma once
// Where each object of a scene file was written ("scene.json: objects[2] (part City)[5] "Block" >
// children[1] ..."), for messages. Spelt out in full per object they took 2.4 MB of the gameplay
// scene's expanded objects, held through the whole load; each starts with its parent's, so a
// place is kept as its parent's place and the text that follows it, and put together only for a
// message.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class ScenePlaces {
public:
  // A new place: parent's text (none for -1) followed by tail. Returns its number.
  int add(int parent, std::string_view tail);
  // The whole text of a place.
  std::string text(int place) const;
  // Gives back the spare room once every place is added.
  void shrink();

private:
  struct Place {
    int parent;
    std::uint32_t offset, length;  // of its tail in text_
  };
  std::vector<Place> places_;
  std::string text_;
};

}  // namespace sc
