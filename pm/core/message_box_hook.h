// Lets the test driver see every message box the program shows.
#pragma once

#include "pm/types.h"

#include <functional>
#include <string>

namespace pm::core {

struct MessageBoxEvent {
    HWND box;
    HWND owner;
    std::string caption;
    std::string text;
    ULONG style;
    ULONG result;
};

using MessageBoxHook = std::function<void(const MessageBoxEvent&)>;
void setMessageBoxHook(MessageBoxHook hook);
void reportMessageBox(const MessageBoxEvent& e);

} // namespace pm::core
