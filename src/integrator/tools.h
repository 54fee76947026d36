// The tools that the dashboard starts: which skin key draws each button, which program file it runs and on which
// page of the tools notebook it sits.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "foundation/language.h"

namespace integrator {

enum class ToolsPage { kClean = 0, kSpeed = 1, kSecurity = 2 };

struct Tool {
  // The button's name, which is also its key in the skin.
  std::wstring_view button, skinKey;
  std::wstring_view programFile;
  ToolsPage page;
  // Index of the program's name and line among the dashboard's texts.
  int texts;
};

// The buttons of all three pages, page by page in their order on the page.
std::span<const Tool> Tools();
foundation::TextId ToolName(const Tool& tool);
foundation::TextId ToolLine(const Tool& tool);

// Where a tool's program is: the program folder and its file.
std::wstring ToolProgram(std::wstring_view programFolder, const Tool& tool);

}  // namespace integrator
