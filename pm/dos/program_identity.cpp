#include "pm/program.h"

#include <cstdlib>

namespace pm {
namespace {

struct Identity {
    std::string name;
    std::string prefix;
};

Identity& identity() {
    static Identity id;
    return id;
}

} // namespace

void setProgramIdentity(const std::string& name, const std::string& environmentPrefix) {
    identity() = Identity{name, environmentPrefix};
}

const std::string& programName() {
    return identity().name;
}

bool programIdentified() {
    return !identity().prefix.empty();
}

std::optional<std::string> programVariable(const std::string& name) {
    if (!programIdentified()) {
        return std::nullopt;
    }
    const char* value = std::getenv((identity().prefix + name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::string programVariableName(const std::string& name) {
    return identity().prefix + name;
}

} // namespace pm
