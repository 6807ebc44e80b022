// DosScanEnv: the process environment is the host's.
#include "pm/dos.h"

#include <cstdlib>

APIRET DosScanEnv(PCSZ pszName, PCSZ* ppszValue) {
    if (pszName == nullptr || ppszValue == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    const char* value = *pszName == '\0' ? nullptr : std::getenv(pszName);
    if (value == nullptr) {
        return ERROR_ENVVAR_NOT_FOUND;
    }
    *ppszValue = value;
    return NO_ERROR;
}
