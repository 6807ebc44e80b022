/*
 * Walks the text once, gathering characters in word until an unquoted blank or the end of the text
 * closes it. A backslash and the quote after it are consumed as a pair, so that quote never
 * reaches the branches that open a quotation.
 */
#include "shell/argument_split.h"

namespace pm::shell {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isQuote(char c) {
    return c == '"' || c == '\'';
}

} // namespace

std::optional<std::vector<std::string>> splitArguments(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false; // a word has begun, even if it is still empty ("")
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isBlank(c)) {
            if (inWord) {
                words.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
            ++i;
        } else if (c == '\\' && i + 1 < text.size() && isQuote(text[i + 1])) {
            word += text[i + 1];
            inWord = true;
            i += 2;
        } else if (c == '\'') {
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            // Appending, not pushing, joins neighbouring pieces: a'b c'd gives the one word ab cd.
            word.append(text.substr(i + 1, close - i - 1));
            inWord = true;
            i = close + 1;
        } else if (c == '"') {
            inWord = true;
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    return std::nullopt;
                }
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
                    word += '"';
                    i += 2;
                } else if (text[i] == '"') {
                    ++i;
                    break;
                } else {
                    word += text[i++];
                }
            }
        } else {
            word += c;
            inWord = true;
            ++i;
        }
    }
    // Testing inWord instead of word.empty() keeps a final "" as an empty word; text of blanks
    // alone gives an empty list, not nullopt.
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace pm::shell
