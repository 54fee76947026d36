#include "formats/mask.h"

#include <algorithm>

namespace formats {
namespace {

constexpr size_t npos = std::wstring_view::npos;

bool InSet(std::wstring_view set, wchar_t c) {
  const bool negated = set.starts_with(L'!');
  for (size_t i = negated; i < set.size(); ++i) {
    const wchar_t first = Lower(set[i]);
    if (i + 2 < set.size() && set[i + 1] == L'-') i += 2;
    if (c >= first && c <= Lower(set[i])) return !negated;
  }
  return negated;
}

// The length of the mask's first element when it takes `c`, else 0.
size_t MatchOne(std::wstring_view mask, wchar_t c, bool sets) {
  if (sets && mask[0] == L'[') {
    const size_t close = mask.find(L']', 2);
    if (close != npos) return InSet(mask.substr(1, close - 1), Lower(c)) ? close + 1 : 0;
  }
  return mask[0] == L'?' || Lower(mask[0]) == Lower(c);
}

bool Match(std::wstring_view mask, std::wstring_view text, bool sets) {
  // Most masks are "*" and a tail, such as "*.tmp": the text ends with that tail, compared as the rule below would.
  if (mask.size() > 1 && mask[0] == L'*' && mask.find_first_of(sets ? L"*?[" : L"*?", 1) == npos) {
    const std::wstring_view tail = mask.substr(1);
    return text.size() >= tail.size() && std::equal(tail.begin(), tail.end(), text.end() - tail.size(),
                                                    [](wchar_t a, wchar_t b) { return Lower(a) == Lower(b); });
  }
  // After a mismatch the last "*" takes one more character and matching resumes behind it.
  size_t m = 0, t = 0, afterStar = npos, starEnd = 0;
  while (t < text.size()) {
    if (m < mask.size() && mask[m] == L'*') {
      afterStar = ++m;
      starEnd = t;
    } else if (const size_t length = m < mask.size() ? MatchOne(mask.substr(m), text[t], sets) : 0) {
      m += length;
      ++t;
    } else if (afterStar != npos) {
      m = afterStar;
      t = ++starEnd;
    } else {
      return false;
    }
  }
  return mask.find_first_not_of(L'*', m) == npos;
}

}  // namespace

bool MatchWildcard(std::wstring_view pattern, std::wstring_view text) { return Match(pattern, text, false); }

bool MatchesMask(std::wstring_view text, std::wstring_view mask) { return Match(mask, text, true); }

bool MatchesAnyMask(std::wstring_view text, const Strings& masks) {
  return std::ranges::any_of(masks, [&](const std::wstring& mask) { return MatchesMask(text, mask); });
}

bool MatchesFileMask(std::wstring_view name, std::wstring_view mask) {
  return MatchWildcard(mask, name) || (mask.ends_with(L".*") && MatchWildcard(mask.substr(0, mask.size() - 2), name));
}

}  // namespace formats
