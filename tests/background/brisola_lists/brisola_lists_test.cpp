// Brisola as its scheduled task starts it, on a prefix of the years that the shipped rule lists cover: the adware
// traces go, the unwanted startup entries are switched off, and the legitimate add-ons and the needed entries stay
// exactly as they were, as the system's own registry tool writes them out.
#include "engines/backup/catalogue.h"
#include "engines/backup/restorer.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "known_traces.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "support/support.h"

namespace {

using test::RegPlace;

formats::Bytes Export(const std::vector<RegPlace>& keys, const test::ScratchFolder& folder) {
  return test::ExportKeys(keys, platform::RootKeyToName, folder.Path());
}

TEST(BrisolaLists, AScheduledRunTakesOutTheAdwareAndTheUnwantedEntriesAndLeavesTheRest) {
  ASSERT_TRUE(foundation::InitGlobals());
  const test::ScratchFolder exports;
  std::vector<RegPlace> kept = test::SeedAllowedAddOns();
  for (const test::StartupEntry& entry : test::SeedKeptStartup()) kept.push_back(entry.Place());
  const std::vector<RegPlace> keptKeys = test::KeysOf(kept);
  const formats::Bytes keptBefore = Export(keptKeys, exports);

  std::vector<RegPlace> removed = test::SeedSpywareTraces();
  const std::vector<test::StartupEntry> unwanted = test::SeedUnwantedStartup();
  for (const test::StartupEntry& entry : unwanted) removed.push_back(entry.Place());
  std::vector<RegPlace> all = kept;
  all.insert(all.end(), removed.begin(), removed.end());
  const std::vector<RegPlace> allKeys = test::KeysOf(all);
  const formats::Bytes allBefore = Export(allKeys, exports);

  std::wstring line = L"\"" + platform::ProgramFolder() + L"Brisola.exe\" /schedulestart";
  STARTUPINFOW startup{sizeof(startup)};
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started));
  const platform::Handle process(started.hProcess), thread(started.hThread);
  ASSERT_EQ(::WaitForSingleObject(process.Get(), 120'000), WAIT_OBJECT_0);
  DWORD code = 1;
  ::GetExitCodeProcess(process.Get(), &code);
  EXPECT_EQ(code, 0u);

  for (const RegPlace& place : removed) EXPECT_FALSE(test::Exists(place)) << formats::ToUtf8(test::Describe(place));
  EXPECT_EQ(Export(keptKeys, exports), keptBefore);
  // Switched off, not deleted: each waits with its command in the Run key's twin.
  for (const test::StartupEntry& entry : unwanted) {
    const auto disabled = platform::RegKey::Open(entry.root, entry.Place().key + L"-Disabled");
    ASSERT_TRUE(disabled);
    EXPECT_EQ(disabled->ReadString(entry.name).value_or(L"(none)"), entry.command);
  }

  // The pass backed up all that it changed, and the backup brings it back.
  const engines::Catalogue catalogue(foundation::Globals().backupsDir);
  const auto index = catalogue.Read();
  ASSERT_TRUE(index);
  std::vector<std::wstring> sessions;
  for (const std::wstring& section : index->Sections()) {
    if (index->String(section, L"Type") == engines::backup_type::kOneClick) sessions.push_back(section);
  }
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_TRUE(engines::RestoreEntry(catalogue, sessions[0]).Complete());
  EXPECT_EQ(Export(allKeys, exports), allBefore);
}

}  // namespace
