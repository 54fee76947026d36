#include "engines/spyware/spyware_scan.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "support/support.h"

namespace engines {
namespace {

using foundation::IssueKind;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr std::wstring_view kHelperObjects =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
constexpr std::wstring_view kToolbars = L"SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";

void MakeKey(HKEY root, std::wstring_view path) { ASSERT_TRUE(platform::RegKey::Create(root, path)); }
void WriteValue(HKEY root, std::wstring_view path, std::wstring_view name, std::wstring_view data) {
  auto key = platform::RegKey::Create(root, path);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->WriteString(name, data));
}

// "root|key|value|kind|description" of a finding, so that a whole list compares at once.
std::wstring Describe(const SpywareData& item) {
  return platform::RootKeyToName(item.root) + L"|" + item.key + L"|" + item.valueName + L"|" +
         std::to_wstring(static_cast<int>(item.kind)) + L"|" + item.description;
}

class Spyware : public testing::Test {
 protected:
  std::vector<std::wstring> Scan(const SpywareRules& rules) {
    std::vector<std::wstring> found;
    EXPECT_TRUE(ScanSpyware(rules, {}, progress, [&](SpywareData item) {
      EXPECT_TRUE(item.checked);
      EXPECT_FALSE(item.flag);
      EXPECT_EQ(item.number, 1);
      found.push_back(Describe(item));
    }));
    return found;
  }

  test::ScratchRegistry user, machine{HKEY_LOCAL_MACHINE}, classes{HKEY_CLASSES_ROOT};
  platform::Progress progress;
};

TEST_F(Spyware, FindsEachKindOfTraceAndLeavesItsTwin) {
  MakeKey(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services\\badsvc");
  MakeKey(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services\\goodsvc");
  MakeKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Pest\\Settings");
  WriteValue(HKEY_CURRENT_USER, L"Software\\Pest", L"Home", L"x");
  WriteValue(HKEY_CURRENT_USER, L"Software\\Pest", L"Kept", L"x");
  MakeKey(HKEY_LOCAL_MACHINE, std::wstring(kHelperObjects) + L"\\{BAD}");
  WriteValue(HKEY_LOCAL_MACHINE, kToolbars, L"{BADBAR}", L"");
  WriteValue(HKEY_LOCAL_MACHINE, kToolbars, L"", L"the default value");

  const auto parsed = ParseSignatures(
      LR"(<?xml version="1.0"?>
    <!-- comments and text between elements are no entries -->
    <list>
      <entry><name>Pest</name>
        <SERVICE>badsvc</SERVICE><service> </service>
        <REGKEY>HKEY_LOCAL_MACHINE\SOFTWARE\Pest</REGKEY>
        <regvalue>HKEY_CURRENT_USER\Software\Pest\Home</regvalue>
        <BHO>{BAD}</BHO><TOOLBAR>{BADBAR}</TOOLBAR><OTHER>ignored</OTHER>
      </entry>
      <entry><name>Damaged rules</name>
        <SERVICE>\</SERVICE><SERVICE>badsvc\..</SERVICE><REGKEY>HKEY_LOCAL_MACHINE\</REGKEY>
        <REGKEY>HKEY_LOCAL_MACHINE\SOFTWARE\</REGKEY><REGKEY>HKEY_LOCAL_MACHINE\SOFTWARE\\Pest</REGKEY>
        <REGKEY>hkey_local_machine\SOFTWARE\Pest</REGKEY><REGKEY>SOFTWARE\Pest</REGKEY>
        <REGVALUE>HKEY_CURRENT_USER\Software\Pest\</REGVALUE><REGVALUE>HKEY_CURRENT_USER\Home</REGVALUE>
        <BHO></BHO><BHO>\</BHO><TOOLBAR></TOOLBAR>
      </entry>
      <entry><name>Absent</name><SERVICE>nosvc</SERVICE><REGKEY>HKEY_LOCAL_MACHINE\SOFTWARE\None</REGKEY></entry>
    </list>)");
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->size(), 3u);
  EXPECT_EQ((*parsed)[0].name, L"Pest");
  EXPECT_THAT(Scan({.signatures = *parsed}),
              UnorderedElementsAre(L"HKEY_LOCAL_MACHINE|SYSTEM\\CurrentControlSet\\Services\\badsvc||1| Pest",
                                   L"HKEY_LOCAL_MACHINE|SOFTWARE\\Pest||1| Pest",
                                   L"HKEY_CURRENT_USER|Software\\Pest|Home|2| Pest",
                                   L"HKEY_LOCAL_MACHINE|" + std::wstring(kHelperObjects) + L"\\{BAD}||1| Pest",
                                   L"HKEY_LOCAL_MACHINE|" + std::wstring(kToolbars) + L"|{BADBAR}|2| Pest"));
  EXPECT_FALSE(ParseSignatures(L"<list><entry><name>x</name></list>"));
  EXPECT_FALSE(ParseSignatures(L""));
}

TEST_F(Spyware, AnAddOnCountsOnlyWhenItsServerIsTheOneNamed) {
  const auto server = [](std::wstring_view classId, std::wstring_view key, std::wstring_view path) {
    WriteValue(HKEY_CLASSES_ROOT, L"CLSID\\" + std::wstring(classId) + L"\\" + std::wstring(key), L"", path);
  };
  server(L"{PEST}", L"InprocServer32", L"\"C:\\Program Files\\Pest\\PestBar.DLL\"");
  server(L"{OTHER}", L"InprocServer32", L"C:\\Windows\\system32\\good.dll");
  server(L"{LOCAL}", L"LocalServer32", L"C:\\Pest\\pestsrv.exe");
  for (const wchar_t* classId : {L"{PEST}", L"{OTHER}", L"{UNREGISTERED}", L"{LOCAL}"}) {
    MakeKey(HKEY_LOCAL_MACHINE, std::wstring(kHelperObjects) + L"\\" + classId);
  }
  // The whole class list must never be taken for one class.
  MakeKey(HKEY_LOCAL_MACHINE, kHelperObjects);
  const std::vector<AddOnRule> helpers = ParseAddOnRules({
      L"; class id=masks=name",
      L"{PEST}= pestbar.dll , pest*.dll =Pest Bar",
      L"{OTHER}=pest.dll=Other",
      L"{UNREGISTERED}=pest.dll=Unregistered",
      L"{LOCAL}=pestsrv.exe=Local",
      L"=x.dll=No class id",
      L"{NOTHING}=x.dll",
  });
  ASSERT_EQ(helpers.size(), 5u);
  EXPECT_THAT(helpers[0].masks, testing::ElementsAre(L"pestbar.dll", L"pest*.dll"));
  const std::wstring bho = L"HKEY_LOCAL_MACHINE|" + std::wstring(kHelperObjects) + L"\\";
  EXPECT_THAT(Scan({.helperObjects = helpers}),
              UnorderedElementsAre(L"HKEY_CLASSES_ROOT|CLSID\\{PEST}||1|Pest Bar", bho + L"{PEST}||1|Pest Bar",
                                   bho + L"{UNREGISTERED}||1|Unregistered",
                                   L"HKEY_CLASSES_ROOT|CLSID\\{LOCAL}||1|Local", bho + L"{LOCAL}||1|Local"));

  // A toolbar rule reports the toolbar's value instead of a helper key.
  WriteValue(HKEY_LOCAL_MACHINE, kToolbars, L"{PEST}", L"");
  WriteValue(HKEY_LOCAL_MACHINE, kToolbars, L"{OTHER}", L"");
  EXPECT_THAT(Scan({.toolbars = ParseAddOnRules({L"{PEST}=pestbar.dll=Pest Bar", L"{OTHER}=pest.dll=Other"})}),
              UnorderedElementsAre(L"HKEY_CLASSES_ROOT|CLSID\\{PEST}||1|Pest Bar",
                                   L"HKEY_LOCAL_MACHINE|" + std::wstring(kToolbars) + L"|{PEST}|2|Pest Bar"));
}

TEST_F(Spyware, AStoppedScanShowsNothingMore) {
  progress.Set(7, L"before");
  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(
      ScanSpyware({.helperObjects = ParseAddOnRules({L"{A}=a.dll=A"})}, stop.get_token(), progress, [](SpywareData) {}),
      error::Cancelled);
  EXPECT_EQ(progress.Read().status, L"before");
}

TEST_F(Spyware, TheShippedRuleListsLoad) {
  SpywareRules rules;
  const foundation::FileStatus loaded = LoadSpywareRules(platform::ProgramFolder() + L"data", rules);
  EXPECT_TRUE(loaded) << formats::ToUtf8(loaded.File());
  const foundation::FileStatus missing = LoadSpywareRules(L"C:\\no such folder", rules);
  EXPECT_FALSE(missing);
  EXPECT_TRUE(missing.Why().NotFound());
  EXPECT_THAT(missing.File(), testing::EndsWith(L"xdata.dat"));
}

}  // namespace
}  // namespace engines
