#pragma once
// Names the game shows about itself.
namespace game {
inline constexpr const char* kGameTitle = "Siren City";
const char* versionText();
}  // namespace game
