/*
 * Splits text into whole UTF-8 characters and appends them to a label, one per wait.
 */
#include "platform/ui/Typewriter.h"

#include "platform/ui/Widgets.h"

namespace sc {

std::size_t utf8CharLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes.
  const std::size_t n = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 1;
  if (at + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[at + k]) >> 6) != 0x2) return 1;
  return n;
}

Sequence typeInto(Ref<Text> label, std::string text, WaitFor step) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = utf8CharLength(text, i);
    // Looked up again for each character, since the label may go away during a wait.
    if (Text* t = label.get()) t->text.append(text, i, n);
    co_await step;
    i += n;
  }
}

}  // namespace sc
