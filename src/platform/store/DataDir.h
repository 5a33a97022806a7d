#pragma once
// Where the game keeps what it saves: its own store and analytics (data), the desktop's
// preferences (config), the log (state) and screenshots.
#include <filesystem>
#include <optional>

namespace sc {

// The --data-dir override when given (and not empty), else $XDG_DATA_HOME/sirencity when that
// is an absolute path, else ~/.local/share/sirencity. The folder is not created here.
std::filesystem::path dataDirectory(const std::optional<std::filesystem::path>& override = {});
// Where the log file goes: the --data-dir override when given, else $XDG_STATE_HOME/sirencity
// when that is absolute, else ~/.local/state/sirencity. Not created here either.
std::filesystem::path stateDirectory(const std::optional<std::filesystem::path>& override = {});
// Where the desktop preferences go (window mode, graphics, volumes, controls): the --data-dir
// override when given, else $XDG_CONFIG_HOME/sirencity when absolute, else ~/.config/sirencity.
std::filesystem::path configDirectory(const std::optional<std::filesystem::path>& override = {});
// Where F12 writes: screenshots/ in the data directory (so under --data-dir too).
std::filesystem::path screenshotDirectory(
    const std::optional<std::filesystem::path>& override = {});

}  // namespace sc
