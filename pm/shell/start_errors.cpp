/*
 * Turns the errno of a failed start into a STARTERR_ id with one switch, in which several errno
 * values may share an id.
 */
#include "shell/start_errors.h"

#include <cerrno>

namespace pm::shell {

ERRORID startErrorOf(int error) {
    switch (error) {
    case ENOENT:
        return STARTERR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP:
        return STARTERR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
        return STARTERR_ACCESS_DENIED;
    case ENOMEM:
    case EAGAIN:
    case EMFILE:
    case ENFILE:
        return STARTERR_NOT_ENOUGH_MEMORY;
    case ETXTBSY:
        return STARTERR_FILE_BUSY;
    case ENOEXEC:
    case ELIBBAD:
        return STARTERR_BAD_EXE_FORMAT;
    case ENAMETOOLONG:
        return STARTERR_NAME_TOO_LONG;
    case E2BIG:
        return STARTERR_INVALID_PARAMETER;
    // An errno with no case above, 0 included, ends here as the general failure.
    default:
        return STARTERR_GENERAL_FAILURE;
    }
}

} // namespace pm::shell
