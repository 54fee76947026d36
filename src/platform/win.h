// The one place that includes <windows.h>, with the settings that every file needs.
#pragma once

#include <windows.h>
// After it, as it needs its types.
#include <commctrl.h>
#include <objbase.h>
