// Splits a parameter text into program arguments by shell quoting rules, so
// that a start never needs a shell to take the text apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm::shell {

// Words are separated by blanks (space, tab, line breaks). Single quotes keep
// everything up to the next single quote; double quotes keep everything up to
// the next unescaped double quote. Quoted and unquoted pieces next to each
// other make one word, and "" or '' stands for an empty word.
//
// A backslash escapes only a quote character (\" and \', and \" inside double
// quotes); any other backslash is an ordinary character. The parameters
// people type are full of DOS paths such as C:\DATA\ and \\SERVER\SHARE,
// which the full shell rule would quietly mangle.
//
// Nothing else is special: no variables, no globbing, no redirection.
// Returns nothing when a quote is left open.
std::optional<std::vector<std::string>> splitArguments(std::string_view text);

} // namespace pm::shell
