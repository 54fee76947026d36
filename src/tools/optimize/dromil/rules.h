// Which programs Dromil leaves alone, which it ends whenever they appear, and how it rates them.
#pragma once

#include <string>
#include <string_view>

#include "formats/strings.h"

namespace dromil {

// Parts of Windows that are never ended, by file name in any case.
bool IsProtected(std::wstring_view fileName);

// The user's list of programs to end whenever they run, by file name in any case.
class BlockList {
 public:
  BlockList() = default;
  explicit BlockList(formats::Strings names) : names_(std::move(names)) {}
  bool Contains(std::wstring_view fileName) const { return formats::ListsText(names_, fileName); }
  // A name already listed is not added again.
  void Add(std::wstring_view fileName);
  void Remove(std::wstring_view fileName);
  const formats::Strings& Names() const { return names_; }

 private:
  formats::Strings names_;
};

// The rating rules, each "name=rating": a name without a backslash is a file name, one with a backslash the end
// of a program path. The last matching rule counts.
class RatingRules {
 public:
  RatingRules() = default;
  explicit RatingRules(formats::Strings lines) : lines_(std::move(lines)) {}
  // -1 when no rule matches.
  int RatingOf(std::wstring_view path) const;

 private:
  formats::Strings lines_;
};

// The user's opinion, stored as "code|comment": code 0 makes 50, 1 makes 0, 2 makes 100 and 3 unknown (-1).
// Without a "|", or with another code, the rules' rating stays.
int RatingWithOpinion(int ruleRating, std::wstring_view storedOpinion);

}  // namespace dromil
