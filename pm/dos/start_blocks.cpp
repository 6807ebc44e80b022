// Argument and environment blocks of a program start.
#include "start_blocks.h"

#include <cstring>

namespace pm::dos {
namespace {

void splitArguments(const char* text, std::vector<std::string>& args) {
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        if (c == '\\' && p[1] == '"') {
            current += '"';
            inArgument = true;
            ++p;
        } else if (c == '"') {
            quoted = !quoted;
            inArgument = true; // "" is an empty argument
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) {
                args.push_back(current);
                current.clear();
                inArgument = false;
            }
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) {
        args.push_back(current);
    }
}

} // namespace

std::vector<std::string> argumentsFromBlock(const char* block, const std::string& fallbackName) {
    if (block == nullptr) {
        return {fallbackName};
    }
    std::vector<std::string> args{*block != '\0' ? std::string(block) : fallbackName};
    const char* rest = block + std::strlen(block) + 1;
    if (*block != '\0' && *rest != '\0') {
        splitArguments(rest, args);
    }
    return args;
}

std::vector<std::string> environmentFromBlock(const char* block) {
    std::vector<std::string> vars;
    for (const char* p = block; p != nullptr && *p != '\0'; p += std::strlen(p) + 1) {
        vars.emplace_back(p);
    }
    return vars;
}

} // namespace pm::dos
