// Windows Error Reporting would write a dump of a crashed process, its memory and so any
// message or password in it, to disk. A crash here ends the process at once instead, before
// the system's handler runs, and no fault dialog offers a debugger.
#include <windows.h>

#include "platform/core_dumps.h"

namespace platform {
namespace {

LONG WINAPI EndWithoutReport(EXCEPTION_POINTERS*) {
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void DisableCoreDumps() {
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(&EndWithoutReport);
}

}  // namespace platform
