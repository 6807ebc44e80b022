// DosExecPgm with EXEC_BACKGROUND: the start of a program that outlives its
// starter (the shutdown process is started this way as the very last action
// of the interactive program).
//
// The child is made a session leader (it loses the starter's terminal and
// process group, so nothing aimed at those reaches it), gets only
// descriptors 0-2, an empty signal mask and default handling of every signal.
// It is not waited for and not reaped: the one caller exits right after the
// start, and the child is then re-parented to init, which reaps it. A caller
// that lives on can reap it by the process id returned in codeTerminate.
// Requires glibc 2.34 or later for posix_spawn_file_actions_addclosefrom_np.
#include "program_lookup.h"
#include "start_blocks.h"

#include "pm/dos.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <vector>

extern char** environ;

namespace {

APIRET spawnError(int error) {
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case ENOEXEC:
    case ELIBBAD:
        return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
    case EAGAIN:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_INVALID_PARAMETER;
    }
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        out.push_back(s.data());
    }
    out.push_back(nullptr);
    return out;
}

void reportFailedModule(PCHAR pObjname, LONG cbObjname, const std::string& name) {
    if (pObjname == nullptr || cbObjname <= 0) {
        return;
    }
    const std::size_t room = static_cast<std::size_t>(cbObjname) - 1;
    const std::size_t n = name.size() < room ? name.size() : room;
    std::memcpy(pObjname, name.data(), n);
    pObjname[n] = '\0';
}

// Holds the spawn attributes and file actions for the time of one start.
class SpawnSetup {
  public:
    SpawnSetup() {
        ok_ = posix_spawnattr_init(&attr_) == 0;
        ok_ = posix_spawn_file_actions_init(&actions_) == 0 && ok_;
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attr_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool detach() {
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        return ok_ &&
               posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                    POSIX_SPAWN_SETSIGDEF) == 0 &&
               posix_spawnattr_setsigmask(&attr_, &none) == 0 &&
               posix_spawnattr_setsigdefault(&attr_, &all) == 0 &&
               posix_spawn_file_actions_addclosefrom_np(&actions_, 3) == 0;
    }
    const posix_spawnattr_t* attr() const { return &attr_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

  private:
    posix_spawnattr_t attr_{};
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

} // namespace

APIRET DosExecPgm(PCHAR pObjname, LONG cbObjname, ULONG execFlag, PCSZ pArg, PCSZ pEnv,
                  RESULTCODES* pRes, PCSZ pName) {
    if (pName == nullptr || *pName == '\0') {
        return ERROR_INVALID_PARAMETER;
    }
    // Only the detached start is ever asked for; a waited-for start would
    // need the platform's wait calls, which the layer does not offer.
    if (execFlag != EXEC_BACKGROUND) {
        return ERROR_INVALID_PARAMETER;
    }
    const std::string name = pName;
    const std::optional<std::string> program = pm::dos::findProgram(name);
    if (!program) {
        reportFailedModule(pObjname, cbObjname, name);
        return ERROR_FILE_NOT_FOUND;
    }

    std::vector<std::string> args = pm::dos::argumentsFromBlock(pArg, name);
    std::vector<char*> argv = pointers(args);
    std::vector<std::string> vars;
    std::vector<char*> envp;
    if (pEnv != nullptr) {
        vars = pm::dos::environmentFromBlock(pEnv);
        envp = pointers(vars);
    }

    SpawnSetup setup;
    if (!setup.detach()) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program->c_str(), setup.actions(), setup.attr(), argv.data(),
                               pEnv != nullptr ? envp.data() : environ);
    if (rc != 0) {
        reportFailedModule(pObjname, cbObjname, *program);
        return spawnError(rc);
    }
    if (pRes != nullptr) {
        pRes->codeTerminate = static_cast<ULONG>(pid);
        pRes->codeResult = 0;
    }
    return NO_ERROR;
}
