// How wanted a startup entry is: 0 to 100 from the rule list "startup.dat", overruled by the user's own comment.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "formats/result.h"
#include "formats/strings.h"

namespace engines {

// Ratings of entries that the rules do not know, and of entries the user has marked as not rated.
inline constexpr int kUnknownRating = -1, kUnratedByUser = -2;
// The one-click pass reports an entry from this rating on.
inline constexpr int kUnwantedRating = 61;

// The lower-case entry name, "|" and the program's file name, with every "=" written as ">".
std::wstring StartupRuleKey(std::wstring_view name, std::wstring_view filePath);

class StartupRules {
 public:
  StartupRules() = default;
  // Lines of "key=rating"; blank lines and those starting with ";" are comments.
  explicit StartupRules(const formats::Strings& lines);
  // The rule list in the "data" folder beside the programs. One that is not there gives no rules; one that cannot be
  // read or is damaged gives its reason.
  static Result<StartupRules> Load(std::wstring_view file);

  // The rule's rating (50 when its value is no number), or nothing without a rule.
  std::optional<int> Find(std::wstring_view key) const;

 private:
  std::map<std::wstring, std::wstring, std::less<>> rules_;
};

struct StartupComment {
  int rating;
  std::wstring text;
};
// The user's comment on an entry, from HKCU ...\startup\comment: the value named by the trimmed name, "|" and the
// trimmed command holds a code, "|" and the text. A value without "|" or with a code that is no number is no comment.
std::optional<StartupComment> ReadStartupComment(std::wstring_view name, std::wstring_view command);
// The rating of a comment code chosen in the comment window.
int CommentCodeRating(int64_t code);

struct StartupRating {
  int rating = kUnknownRating;
  std::wstring comment;
};
// A comment, when there is one, decides over the rules.
StartupRating RateStartupEntry(const StartupRules& rules, std::wstring_view name, std::wstring_view command,
                               std::wstring_view filePath);

}  // namespace engines
