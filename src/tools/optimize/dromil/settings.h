// Dromil's stores under the suite's key: the visible columns, staying on top, the blocked programs and the user's
// opinions of programs.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/views/comment_page.h"
#include "formats/result.h"
#include "rules.h"

namespace dromil {

inline constexpr int kColumnCount = 10;
using ColumnSet = std::array<bool, kColumnCount>;

struct DromilSettings {
  ColumnSet columns{};
  // Absent: not on top.
  bool alwaysOnTop = false;
  BlockList blocked;
};
// A first run shows Name, Rating, CPU, CPU Time and Memory.
ColumnSet DefaultColumns();
// "0,1,5,6,7," and "89" for the last two: each visible column's digit, in order.
std::wstring ColumnText(const ColumnSet& columns);
ColumnSet ColumnsOf(std::wstring_view text);

DromilSettings LoadSettings();
// The blocked list replaces what was stored. The first failure is returned; the rest is still written.
Status SaveSettings(const DromilSettings& settings);

// The stored opinion of a program ("code|comment"), by its path; empty when there is none.
std::wstring StoredOpinion(std::wstring_view programPath);
Status StoreOpinion(std::wstring_view programPath, int code, std::wstring_view comment);
// The comment window's store for a program: the same value, with an unknown code shown as the first opinion.
dialogs::CommentStore OpinionStore(std::wstring programPath);

// The rules of "data\process.dat" beside the program; none when it is missing or damaged.
RatingRules LoadRatingRules(std::wstring_view programFolder);
// The rules' rating with the user's opinion applied.
int RatingOf(const RatingRules& rules, std::wstring_view programPath);

}  // namespace dromil
