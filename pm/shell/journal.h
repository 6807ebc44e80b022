// The system journal through libsystemd: a stream for a program's output,
// structured entries, and reading back what a stream wrote.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pm::shell {

// A new stream to the journal named `identifier`, at informational priority;
// -1 with errno set when the journal does not take it.
int openJournalStream(const std::string& identifier);

bool sendJournalEntry(const std::string& message,
                      const std::vector<std::pair<std::string, std::string>>& fields);

// The last `count` messages of the stream `identifier` opened by process
// `pid`, oldest first.
std::vector<std::string> journalTail(const std::string& identifier, int pid, std::size_t count);

} // namespace pm::shell
