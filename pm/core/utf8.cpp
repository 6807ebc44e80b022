/*
 * Converts between UTF-8 and code points, and steps or cuts byte strings at character boundaries.
 * Positions are byte offsets, and a CR LF pair is treated as one character when moving or cutting.
 */
#include "core/utf8.h"

#include <algorithm>

namespace pm::core {

bool isUtf8Continuation(char c) {
    // Continuation bytes have the form 10xxxxxx, that is 0x80 to 0xBF.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string utf8Encode(char32_t ch) {
    std::string s;
    if (ch < 0x80) {
        s += static_cast<char>(ch);
    } else if (ch < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and 0xE9 & 0x3F is 0x29.
        s += static_cast<char>(0xC0 | (ch >> 6));
        s += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        s += static_cast<char>(0xE0 | (ch >> 12));
        s += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (ch >> 18));
        s += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return s;
}

std::size_t previousChar(const std::string& t, std::size_t pos) {
    pos = std::min(pos, t.size());
    if (pos == 0) {
        return 0;
    }
    // In "a\r\nb", position 3 steps back to 1, over both bytes of the line end.
    if (pos >= 2 && t[pos - 1] == '\n' && t[pos - 2] == '\r') {
        return pos - 2;
    }
    std::size_t p = pos - 1;
    while (p > 0 && isUtf8Continuation(t[p])) {
        --p;
    }
    return p;
}

std::size_t nextChar(const std::string& t, std::size_t pos) {
    if (pos >= t.size()) {
        return t.size();
    }
    if (t[pos] == '\r' && pos + 1 < t.size() && t[pos + 1] == '\n') {
        return pos + 2;
    }
    std::size_t p = pos + 1;
    while (p < t.size() && isUtf8Continuation(t[p])) {
        ++p;
    }
    return p;
}

std::size_t wholeCharsWithin(const std::string& t, std::size_t n) {
    if (n >= t.size()) {
        return t.size();
    }
    std::size_t end = n;
    // t[end] is the first byte left out; if it is a continuation byte, the cut splits a character.
    // For the bytes 61 C3 A9 and n = 2, end moves back to 1 and only the "a" is kept.
    while (end > 0 && isUtf8Continuation(t[end])) {
        --end;
    }
    // If the LF does not fit, its CR is left out too.
    if (end > 0 && t[end] == '\n' && t[end - 1] == '\r') {
        --end;
    }
    return end;
}

std::u32string utf8Decode(const std::string& text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t code = lead;
        // The bytes 0xC0, 0xC1 and 0xF5 upwards start no valid sequence, so they keep extra at 0
        // and are taken singly.
        if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3;
            code = lead & 0x07;
        }
        // Checked before the loop so that text[i + k] stays inside the string when a sequence is
        // cut off at the end.
        bool whole = i + extra < text.size();
        for (std::size_t k = 1; whole && k <= extra; ++k) {
            whole = isUtf8Continuation(text[i + k]);
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (extra > 0 && whole) {
            out += code;
            i += extra + 1;
        } else {
            // ASCII comes here, as does a byte that starts no whole sequence: it stands for the
            // code point of the same value, so a lone 0xE9 gives U+00E9. Advancing by one byte
            // lets decoding resume right after it.
            out += static_cast<char32_t>(lead);
            ++i;
        }
    }
    return out;
}

} // namespace pm::core
