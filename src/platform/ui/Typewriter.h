#pragma once
// Text typed into a label one character at a time, as the game types its briefs and news: the
// first character at once, each next one after a wait, and the sequence ends one wait after the
// last. A character is a whole UTF-8 sequence, so a multi-byte letter never shows half-typed.
//
//   co_await sc::typeInto(ObjText, brief, sc::seconds(0.02));  // inside a component's sequence
#include "platform/scene/Handle.h"
#include "platform/time/Sequence.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace sc {

class Text;

// Appends text to label's text, one character per step. step is the wait after each character:
// sc::seconds (scaled: stands still while the time scale is 0) or sc::realSeconds. A label that
// is empty or gone types into nothing and keeps the timing. Runs inside a component's sequence
// and ends with it.
Sequence typeInto(Ref<Text> label, std::string text, WaitFor step);

// The bytes of the character that starts at text[at]: a whole UTF-8 sequence, or one byte of a
// broken one (the font draws that byte as a replacement character).
std::size_t utf8CharLength(std::string_view text, std::size_t at);

}  // namespace sc
