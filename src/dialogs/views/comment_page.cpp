#include "dialogs/views/comment_page.h"

#include <array>

#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace dialogs {
namespace {

constexpr std::wstring_view kLibrary = L"https://www.tolvane.example/";
constexpr std::array<std::wstring_view, kOpinionCount> kMarkers = {L"$3selected", L"$1selected", L"$5selected",
                                                                   L"$oselected"};
constexpr std::array<int, kOpinionCount> kRatings = {50, 0, 100, -1};

std::wstring CommentKey() { return std::wstring(foundation::kSettingsRoot) + L"\\startup\\comment"; }

}  // namespace

int OpinionRating(int index) { return index >= 0 && index < 3 ? kRatings[index] : -1; }

std::wstring CommentValueName(const CommentEntry& entry) {
  return formats::Trim(entry.name) + L"|" + formats::Trim(entry.command);
}

StoredComment ReadComment(const CommentEntry& entry) {
  const auto key = platform::RegKey::Create(HKEY_CURRENT_USER, CommentKey());
  if (!key) return {};
  const std::wstring value = key->ReadString(CommentValueName(entry)).value_or(L"");
  const size_t bar = value.find(L'|');
  if (bar == std::wstring::npos) return {};
  const auto index = formats::ParseInt(value.substr(0, bar));
  return {index && *index >= 0 && *index < kOpinionCount ? static_cast<int>(*index) : 0, value.substr(bar + 1)};
}

Status WriteComment(const CommentEntry& entry, const StoredComment& comment) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, CommentKey());
  if (!key) return key.Error();
  return key->WriteString(CommentValueName(entry), std::to_wstring(comment.opinion) + L"|" + comment.text);
}

std::wstring HtmlEscape(std::wstring_view text) {
  std::wstring escaped;
  escaped.reserve(text.size());
  for (const wchar_t c : text) {
    switch (c) {
      case L'&': escaped += L"&amp;"; break;
      case L'<': escaped += L"&lt;"; break;
      case L'>': escaped += L"&gt;"; break;
      case L'"': escaped += L"&quot;"; break;
      case L'\'': escaped += L"&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::wstring UrlEncode(std::wstring_view text) {
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring encoded;
  for (const char byte : formats::ToUtf8(text)) {
    const auto c = static_cast<unsigned char>(byte);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      encoded += static_cast<wchar_t>(c);
    } else {
      encoded += L'%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

std::wstring FillCommentPage(std::wstring_view page, const CommentEntry& entry, const StoredComment& comment) {
  struct Placeholder {
    std::wstring_view name;
    std::wstring value;
  };
  std::vector<Placeholder> placeholders = {
      {L"$iname", HtmlEscape(entry.name)},       {L"$fname", HtmlEscape(platform::FileNameOf(entry.filePath))},
      {L"$icommand", HtmlEscape(entry.command)}, {L"$startat", HtmlEscape(entry.section)},
      {L"$comments", HtmlEscape(comment.text)},
  };
  for (int i = 0; i < kOpinionCount; ++i) {
    placeholders.push_back({kMarkers[i], i == comment.opinion ? L"selected=\"selected\"" : L""});
  }
  std::wstring filled;
  filled.reserve(page.size());
  for (size_t at = 0; at < page.size();) {
    const Placeholder* found = nullptr;
    if (page[at] == L'$') {
      for (const Placeholder& placeholder : placeholders) {
        if (page.substr(at).starts_with(placeholder.name)) found = &placeholder;
      }
    }
    if (found) {
      filled += found->value;
      at += found->name.size();
    } else {
      filled += page[at++];
    }
  }
  return filled;
}

std::wstring StartupLibraryAddress(const CommentEntry& entry) {
  return std::wstring(kLibrary) + L"startuplibrary/" + UrlEncode(entry.name) + L"=" +
         UrlEncode(platform::FileNameOf(entry.filePath)) + L".html";
}

}  // namespace dialogs
