#include "submit_page.h"

#include <array>

#include "formats/strings.h"
#include "foundation/data_files.h"
#include "foundation/file_info.h"
#include "foundation/globals.h"
#include "platform/files.h"

namespace dromil {
namespace {

constexpr std::wstring_view kLibrary = L"https://www.tolvane.example/";
// The marker of each opinion, by its index.
constexpr std::array<std::wstring_view, 4> kMarkers = {L"$3selected", L"$1selected", L"$5selected", L"$oselected"};

}  // namespace

std::wstring FillSubmitPage(std::wstring_view page, const ProgramOpinion& opinion) {
  struct Placeholder {
    std::wstring_view name;
    std::wstring value;
  };
  std::vector<Placeholder> placeholders = {
      {L"$iprocess", HtmlEscape(opinion.fileName)}, {L"$iproduct", HtmlEscape(opinion.product)},
      {L"$icompany", HtmlEscape(opinion.company)},  {L"$idesc", HtmlEscape(opinion.description)},
      {L"$comments", HtmlEscape(opinion.comment)},
  };
  for (size_t i = 0; i < kMarkers.size(); ++i) {
    placeholders.push_back({kMarkers[i], static_cast<int>(i) == opinion.opinion ? L"selected=\"selected\"" : L""});
  }
  std::wstring filled;
  for (size_t at = 0; at < page.size();) {
    const Placeholder* found = nullptr;
    if (page[at] == L'$') {
      for (const Placeholder& placeholder : placeholders) {
        if (page.substr(at, placeholder.name.size()) == placeholder.name) found = &placeholder;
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

Result<std::wstring> MakeSubmitPage(std::wstring_view programPath, int opinion, std::wstring_view comment) {
  const std::wstring page = foundation::Globals().tempDir + L"tolvane_process.html";
  if (const Status unpacked = foundation::UnpackDataFile(platform::ProgramFolder() + L"data\\procsubmit.dat", page);
      !unpacked) {
    return unpacked;
  }
  const auto text = platform::ReadTextFile(page);
  if (!text) return text.Error();
  ProgramOpinion values{platform::FileNameOf(programPath), {}, {}, {}, opinion, std::wstring(comment)};
  if (const auto info = foundation::GetFileInfo(programPath)) {
    values.product = info->productName;
    values.company = info->companyName;
    values.description = info->fileDescription;
  }
  // With the byte-order mark, so that the browser reads the names in UTF-8 whatever the template declares.
  const std::string bytes = "\xEF\xBB\xBF" + formats::ToUtf8(FillSubmitPage(*text, values));
  if (const Status written = platform::WriteWholeFile(page, formats::AsBytes(bytes)); !written) {
    return written;
  }
  return page;
}

std::wstring ProcessLibraryAddress(std::wstring_view programPath) {
  return std::wstring(kLibrary) + L"processlibrary/process/" + UrlEncode(platform::FileNameOf(programPath)) + L".html";
}

}  // namespace dromil
