#include "comment_link.h"

#include "engines/startup/startup_locations.h"

// The comment window belongs to the shared dialogs; a build without it leaves the link out.
#if __has_include("dialogs/views/comment_window.h")
#include "dialogs/views/comment_window.h"
#define STARTUP_COMMENT_WINDOW 1
#else
#define STARTUP_COMMENT_WINDOW 0
#endif

namespace startup {

bool CommentWindowBuilt() { return STARTUP_COMMENT_WINDOW; }

std::optional<CommentAnswer> AskComment([[maybe_unused]] ui::Window& owner, [[maybe_unused]] const TStartupItem& item) {
#if STARTUP_COMMENT_WINDOW
  dialogs::Tfrmcomment window(&owner, {.name = item.name,
                                       .command = item.command,
                                       .filePath = item.programPath,
                                       .section = std::wstring(engines::GetStartupKindLabel(item.kind))});
  if (window.ShowModal() != IDOK) return std::nullopt;
  return CommentAnswer{window.Rating(), window.Comment()};
#else
  return std::nullopt;
#endif
}

}  // namespace startup
