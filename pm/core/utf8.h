// Text in the layer is UTF-8, the locale's encoding on every current
// desktop: window texts, control texts, container records. Limits on text
// count bytes, since that is what the records hold, and never split a
// character (nor a CR LF line break).
#pragma once

#include "pm/types.h"

#include <cstddef>
#include <string>

namespace pm::core {

bool isUtf8Continuation(char c);
// The UTF-8 bytes of a character code (as WM_CHAR carries it).
std::string utf8Encode(char32_t code);
// The start of the character before `pos` and after it; a CR LF pair is one.
std::size_t previousChar(const std::string& text, std::size_t pos);
std::size_t nextChar(const std::string& text, std::size_t pos);
// The length of the longest start of `text` of at most `maxBytes` bytes that
// ends on a whole character.
std::size_t wholeCharsWithin(const std::string& text, std::size_t maxBytes);
// The character codes of a UTF-8 text; a byte that begins no valid sequence
// stands for itself.
std::u32string utf8Decode(const std::string& text);

} // namespace pm::core
