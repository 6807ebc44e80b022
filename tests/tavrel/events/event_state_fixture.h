// Fixtures for the event data tests: every test starts from the state at
// program start and, where files are involved, runs in a fresh directory of
// its own, since the list files and PREF.DAT live in the current directory.
#pragma once

#include "events/event_data.h"
#include "shell/app_state.h"

#include "pm/win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace events_test {

// Puts an event with this title straight into a slot, as a load would.
inline PEVENTDATA Place(int slot, const char* title) {
    auto* event = new EVENTDATA{};
    std::strncpy(event->Description, title, sizeof event->Description - 1);
    delete EventData[slot];
    EventData[slot] = event;
    return event;
}

class EventState : public ::testing::Test {
  protected:
    void SetUp() override { ResetAppState(); }
    void TearDown() override { ResetAppState(); }
};

class InTempDir : public EventState {
  protected:
    void SetUp() override {
        EventState::SetUp();
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrel-events-XXXXXX");
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir_ = name.data();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        EventState::TearDown();
    }

    static void WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<unsigned char> ReadFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

    std::filesystem::path dir_;

  private:
    std::filesystem::path previous_;
};

// A walk over titles in the given order, as the editor's container gives them.
inline NextTitleFn WalkOf(std::vector<std::string> titles) {
    auto state =
        std::make_shared<std::pair<std::vector<std::string>, std::size_t>>(std::move(titles), 0);
    return [state]() -> PCSZ {
        if (state->second >= state->first.size()) {
            return nullptr;
        }
        return state->first[state->second++].c_str();
    };
}

} // namespace events_test
