#pragma once
// Reading JSON that comes from outside the program (scene files, the scene list, scenarios):
// a nesting limit checked before parsing, an error's text as one line, and numbers that fit
// the float they are stored in.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace sc {

// Deeper than this, a file is refused before it is parsed: copying, comparing and printing a
// JSON value recurse once per level. The shipped scenes nest about 20 levels.
inline constexpr int kMaxJsonNesting = 512;

// The byte offset of the first '[' or '{' (outside strings) that opens a level deeper than
// maxDepth, or npos when the text stays within it. Cheap: one pass, no allocation.
std::size_t jsonNestingExceeded(std::string_view text, int maxDepth = kMaxJsonNesting);

// The message of a JSON library error (parse, type, range...) without its "[json.exception...]"
// prefix, on one line.
std::string jsonErrorText(const std::exception& e);

// The text with its control characters written as JSON writes them (a newline as backslash n),
// so that a refusal quoting a name, key or path from a file stays one line.
std::string oneLine(std::string_view text);

// The number as a float, or false when v is not a number or lies outside the float range.
bool jsonFloat(const nlohmann::json& v, float& out);

}  // namespace sc
