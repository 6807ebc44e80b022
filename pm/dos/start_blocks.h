// The argument and environment blocks of a program start, as argv and envp.
#pragma once

#include <string>
#include <vector>

namespace pm::dos {

// argv from an argument block "name\0arguments\0\0". The first string is the
// program's own name (argv[0]; `fallbackName` when it is empty or the block is
// null). The second is one argument string, split the way a C runtime splits
// a command line: blanks and tabs separate arguments, double quotes group
// blanks into one, and \" is a literal quote. Nothing goes through a shell.
std::vector<std::string> argumentsFromBlock(const char* block, const std::string& fallbackName);

// The variables of an environment block "VAR=value\0...\0\0", in order.
std::vector<std::string> environmentFromBlock(const char* block);

} // namespace pm::dos
