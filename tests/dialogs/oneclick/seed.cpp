#include "seed.h"

#include <gmock/gmock.h>

#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "support/support.h"

namespace test {
namespace {

constexpr std::wstring_view kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::wstring_view kRunMru = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
constexpr std::wstring_view kPest = L"Software\\PestBar";
constexpr std::wstring_view kSharedDlls = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// A rule list as the build packs it: two bytes, then the zlib stream of the CRLF text.
void WriteRules(const std::wstring& file, const std::string& text) {
  ASSERT_TRUE(platform::WriteWholeFile(file, formats::AsBytes(PackedRuleList(text))));
}

void WriteString(std::wstring_view key, std::wstring_view name, std::wstring_view value) {
  auto opened = platform::RegKey::Create(HKEY_CURRENT_USER, key);
  ASSERT_TRUE(opened);
  ASSERT_TRUE(opened->WriteString(name, value));
}

// "key|name" of HKEY_CURRENT_USER, or of HKEY_LOCAL_MACHINE after "HKLM\".
formats::Bytes ValueBytes(std::wstring_view where) {
  HKEY root = HKEY_CURRENT_USER;
  if (where.starts_with(L"HKLM\\")) {
    root = HKEY_LOCAL_MACHINE;
    where.remove_prefix(5);
  }
  const size_t bar = where.find(L'|');
  auto key = platform::RegKey::Open(root, where.substr(0, bar));
  if (!key) return {};
  auto value = key->Read(where.substr(bar + 1));
  if (!value) return {};
  formats::Bytes bytes = value->data;
  bytes.push_back(static_cast<uint8_t>(value->type));
  return bytes;
}

SeededItem Item(std::wstring area, std::wstring name, std::wstring where) {
  SeededItem item{std::move(area), std::move(name), std::move(where), {}};
  item.before = Current(item);
  return item;
}

}  // namespace

formats::Bytes Current(const SeededItem& item) {
  if (item.where.find(L'|') != std::wstring::npos) return ValueBytes(item.where);
  auto bytes = platform::ReadWholeFile(item.where);
  return bytes ? *bytes : formats::Bytes{};
}

bool StillThere(const SeededItem& item) { return !Current(item).empty(); }

std::vector<SeededItem> SeedProblems() {
  const auto& globals = foundation::Globals();
  const std::wstring data = platform::ProgramFolder() + L"data\\";
  std::vector<SeededItem> items;

  // A shared library that is counted but gone.
  {
    auto shared = platform::RegKey::Create(HKEY_LOCAL_MACHINE, kSharedDlls);
    EXPECT_TRUE(shared && shared->WriteInt(L"C:\\gone\\pest.dll", 1));
  }
  items.push_back(Item(L"registry", L"pest.dll", L"HKLM\\" + std::wstring(kSharedDlls) + L"|C:\\gone\\pest.dll"));

  const std::wstring pest = globals.programsDir + L"Pest Tool.lnk", game = globals.programsDir + L"Old Game.lnk";
  WriteShortcut(pest, L"C:\\gone\\pest.exe");
  WriteShortcut(game, L"C:\\gone\\game.exe");
  items.push_back(Item(L"shortcuts", L"Pest Tool.lnk", pest));
  items.push_back(Item(L"shortcuts", L"Old Game.lnk", game));

  EXPECT_TRUE(platform::CreateFolders(L"C:\\pest"));
  EXPECT_TRUE(platform::WriteWholeFile(L"C:\\pest\\pestload.exe", formats::AsBytes("MZ")));
  WriteString(kRun, L"PestLoad", L"C:\\pest\\pestload.exe -quiet");
  WriteRules(data + L"startup.dat", "pestload|pestload.exe=90\r\n");
  items.push_back(Item(L"startup", L"PestLoad", std::wstring(kRun) + L"|PestLoad"));

  const std::wstring junk = globals.tempDir + L"old-junk.tmp";
  EXPECT_TRUE(platform::WriteWholeFile(junk, formats::Bytes(4096, 7)));
  {
    platform::FileHandle file(
        ::CreateFileW(junk.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER old{{now.dwLowDateTime, now.dwHighDateTime}};
    old.QuadPart -= 30ULL * 24 * 3600 * 10'000'000;
    const FILETIME written{old.LowPart, old.HighPart};
    EXPECT_TRUE(::SetFileTime(file.Get(), &written, &written, &written));
  }
  items.push_back(Item(L"junk", L"old-junk.tmp", junk));

  WriteString(kRunMru, L"a", L"notepad\\1");
  WriteString(kRunMru, L"MRUList", L"a");
  {
    auto sections = platform::RegKey::Create(
        HKEY_CURRENT_USER, std::wstring(foundation::kSettingsRoot) + L"\\OneClick\\Privacy\\Sections");
    EXPECT_TRUE(sections && sections->WriteInt(L"102", 1));
  }
  items.push_back(Item(L"privacy", L"RunMRU", std::wstring(kRunMru) + L"|a"));

  WriteString(kPest, L"Home", L"http://pest.tolvane.example/");
  WriteRules(data + L"xdata.dat",
             "<signatures><spyware><name>Pest Bar</name><REGKEY>HKEY_CURRENT_USER\\Software\\PestBar</REGKEY>"
             "</spyware></signatures>\r\n");
  items.push_back(Item(L"spyware", L"Pest Bar", std::wstring(kPest) + L"|Home"));
  for (const SeededItem& item : items) EXPECT_FALSE(item.before.empty()) << formats::ToUtf8(item.where);
  return items;
}

}  // namespace test
