// The way to the suite's comment window, where the user rates a startup program and comments on it.
#pragma once

#include <optional>
#include <string>

#include "startup_item.h"
#include "ui/window.h"

namespace startup {

struct CommentAnswer {
  int rating;
  std::wstring comment;
};
// Whether this build holds the comment window.
bool CommentWindowBuilt();
// The rating and comment chosen with OK; nothing when the window was cancelled.
std::optional<CommentAnswer> AskComment(ui::Window& owner, const TStartupItem& item);

}  // namespace startup
