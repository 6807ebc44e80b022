// Whole files and folders by their host paths, for programs that keep small
// text files of their own beside the desktop's (settings, entries of other
// programs). Paths are host paths: no drive map applies.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pm::dos {

// The names of the regular files (links to them included) in a folder,
// sorted bytewise; empty when the folder is missing or unreadable.
std::vector<std::string> filesInFolder(const std::string& folder);

// A file's bytes; nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// Whether a regular file (or a link to one) is there.
bool fileExists(const std::string& path);

// Removes one file; true when it is gone (also when it was not there).
bool removeFile(const std::string& path);

// Makes a folder and every missing folder above it; true when it exists.
bool makeFolders(const std::string& folder);

// The absolute path of the running program's file; empty when unknown.
std::string runningProgramPath();

} // namespace pm::dos
