#include "rules.h"

#include <algorithm>
#include <array>

#include "platform/files.h"

namespace dromil {
namespace {

constexpr std::array<std::wstring_view, 8> kProtected = {L"[system process]", L"system",       L"smss.exe",
                                                         L"csrss.exe",        L"winlogon.exe", L"svchost.exe",
                                                         L"services.exe",     L"lsass.exe"};

}  // namespace

bool IsProtected(std::wstring_view fileName) {
  return std::ranges::any_of(kProtected, [&](std::wstring_view name) { return formats::SameText(name, fileName); });
}

void BlockList::Add(std::wstring_view fileName) {
  if (!Contains(fileName)) names_.emplace_back(fileName);
}

void BlockList::Remove(std::wstring_view fileName) {
  std::erase_if(names_, [&](const std::wstring& name) { return formats::SameText(name, fileName); });
}

int RatingRules::RatingOf(std::wstring_view path) const {
  // File names in the rules are lower case, with "=" written as ">" so that it cannot end the name.
  const std::wstring fileName = formats::ReplaceText(formats::Lower(platform::FileNameOf(path)), L"=", L">");
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    const size_t equals = line->rfind(L'=');
    if (equals == std::wstring::npos || equals == 0) continue;
    const std::wstring_view name = std::wstring_view(*line).substr(0, equals);
    const bool matches =
        name.find(L'\\') == std::wstring_view::npos ? formats::SameText(name, fileName) : formats::EndsText(path, name);
    if (!matches) continue;
    const auto rating = formats::ParseInt(formats::Trim(std::wstring_view(*line).substr(equals + 1)));
    if (rating) return static_cast<int>(std::clamp<int64_t>(*rating, 0, 100));
  }
  return -1;
}

int RatingWithOpinion(int ruleRating, std::wstring_view storedOpinion) {
  const size_t bar = storedOpinion.find(L'|');
  if (bar == std::wstring_view::npos) return ruleRating;
  const auto code = formats::ParseInt(formats::Trim(storedOpinion.substr(0, bar)));
  if (!code) return ruleRating;
  switch (*code) {
    case 0: return 50;
    case 1: return 0;
    case 2: return 100;
    case 3: return -1;
    default: return ruleRating;
  }
}

}  // namespace dromil
