// Small fixtures for tests of the base-system calls: a private temporary
// directory, files written into it, and environment variables set for the
// length of one test.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pm::dos::test {

// A fresh directory under TMPDIR, removed with everything in it at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Writes bytes to a file (created or truncated) with the given mode.
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes,
               unsigned mode = 0644);
void writeFile(const std::string& path, const std::string& text, unsigned mode = 0644);
// The whole content of a file; nullopt when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

// Sets (or, with nullopt, unsets) a variable and puts the old state back.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// The directory of the running test program.
std::string ownDirectory();

} // namespace pm::dos::test
