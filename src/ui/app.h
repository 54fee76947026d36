// What every window shares: the instance, the system's message font at the screen's scale, and the message loop.
#pragma once

#include <chrono>
#include <functional>

#include "platform/win.h"

namespace ui {

// Loads the common controls and initialises OLE on this, the window thread, for the rest of the program; each
// program's main calls it once before its first window. Workers that use COM take a scope of their own.
void Initialise();
// 96-dpi pixels in the screen's pixels.
int Scale(int pixels);
int ScreenDpi();

enum class FontKind { kMessage, kBold, kHeading, kSmall };
HFONT Font(FontKind kind = FontKind::kMessage);
// Width and height of a text in a font, in pixels; lines are broken at "\n".
SIZE MeasureText(std::wstring_view text, HFONT font, int wrapWidth = 0);

// Runs until the last window has gone (PostQuitMessage); returns the exit code.
int RunMessageLoop();
// Serves pending messages once; false when the program is ending.
bool ProcessMessages();
bool Terminating();

}  // namespace ui
