// The user's opinion of a startup program: kept under "startup\comment" of the suite's key, and put into the
// comment page that the user can send to the startup library.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "formats/result.h"

namespace dialogs {

struct CommentEntry {
  std::wstring name, command, filePath, section;
};

// The opinions in the order that the window lists them.
inline constexpr int kOpinionCount = 4;
// The rating that an opinion gives the entry: 50, 0, 100 and -1 (not rated); -1 for any other index.
int OpinionRating(int index);

struct StoredComment {
  int opinion = 0;
  std::wstring text;
};
// The value name of an entry: its trimmed name, "|" and its trimmed command, for writing and reading alike.
std::wstring CommentValueName(const CommentEntry& entry);
// Index 0 and no text when nothing (or nothing readable) is stored.
StoredComment ReadComment(const CommentEntry& entry);
Status WriteComment(const CommentEntry& entry, const StoredComment& comment);

// Where a program other than the startup manager keeps its opinions.
struct CommentStore {
  // The stored opinion, or index 0 and no text.
  std::function<StoredComment()> read;
  std::function<Status(const StoredComment&)> write;
};
// Builds the page that shares the opinion shown and gives its path, for the comment window to open.
using CommentSubmit = std::function<Result<std::wstring>(const StoredComment&)>;

// For text put into HTML, in one pass: & < > " ' become entities.
std::wstring HtmlEscape(std::wstring_view text);
// For text put into a web address: everything but letters, digits and "-_.~" as UTF-8 "%XX".
std::wstring UrlEncode(std::wstring_view text);

// The template with its placeholders filled in one pass, each value escaped, so that no value can add markup or
// be taken for a placeholder itself.
std::wstring FillCommentPage(std::wstring_view page, const CommentEntry& entry, const StoredComment& comment);

// The entry's page of the maker's startup library.
std::wstring StartupLibraryAddress(const CommentEntry& entry);

}  // namespace dialogs
