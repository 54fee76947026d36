// Callix.dll: what the suite asks of other processes and of the browser's stores. Both builds export these names
// undecorated, with the Windows calling convention.
#pragma once

#include "platform/win.h"

extern "C" {
#ifdef CALLIX_BUILD
#define CALLIX_EXPORT __declspec(dllexport)
#else
#define CALLIX_EXPORT __declspec(dllimport)
#endif

// The command line of another process, program part included, in the ANSI code page and cut to `maxLength` - 1
// characters (the callers pass 512). Null when it cannot be read. The text stays valid on the calling thread until
// its next call. A 32-bit build reads 32-bit processes and a 64-bit build 64-bit ones (and, through their native
// block, the 32-bit ones too).
CALLIX_EXPORT char* WINAPI GetCmdLine(DWORD processId, int maxLength);

// How many entries of the browser's saved form data Clean would remove. Saved passwords are not form data here.
CALLIX_EXPORT int WINAPI GetCleanCount();
// Removes them, and nothing else.
CALLIX_EXPORT void WINAPI Clean();
}
