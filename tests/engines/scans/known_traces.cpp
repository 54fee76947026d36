#include "known_traces.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "formats/strings.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "support/support.h"

namespace test {
namespace {

constexpr std::wstring_view kMachineRun = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::wstring_view kUserRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::wstring_view kHelperObjects =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
constexpr std::wstring_view kToolbars = L"SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";

void MakeFile(const std::wstring& path) {
  ASSERT_TRUE(platform::CreateFolders(platform::ParentFolder(path))) << formats::ToUtf8(path);
  ASSERT_TRUE(platform::WriteWholeFile(path, formats::AsBytes("MZ"))) << formats::ToUtf8(path);
}

void WriteString(HKEY root, std::wstring_view key, std::wstring_view name, std::wstring_view data) {
  auto opened = platform::RegKey::Create(root, key);
  ASSERT_TRUE(opened) << formats::ToUtf8(key);
  ASSERT_TRUE(opened->WriteString(name, data)) << formats::ToUtf8(key);
}

std::wstring ClassKey(std::wstring_view classId) { return L"CLSID\\" + std::wstring(classId); }
std::wstring HelperKey(std::wstring_view classId) {
  return std::wstring(kHelperObjects) + L"\\" + std::wstring(classId);
}

// A class as its installer registers it, with its server on disk.
void RegisterClass(std::wstring_view classId, std::wstring_view name, const std::wstring& server) {
  WriteString(HKEY_CLASSES_ROOT, ClassKey(classId), L"", name);
  WriteString(HKEY_CLASSES_ROOT, ClassKey(classId) + L"\\InprocServer32", L"", server);
  WriteString(HKEY_CLASSES_ROOT, ClassKey(classId) + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
  MakeFile(server);
}
// A browser add-on as its installer registers it: its class with its server, when it has one, and its helper
// object key or its toolbar value. Returns these places.
std::vector<RegPlace> RegisterAddOn(std::wstring_view classId, std::wstring_view name, std::wstring_view server,
                                    bool toolbar) {
  std::vector<RegPlace> places;
  if (!server.empty()) {
    RegisterClass(classId, name, std::wstring(server));
    places.push_back({HKEY_CLASSES_ROOT, ClassKey(classId), std::nullopt});
  }
  if (toolbar) {
    WriteString(HKEY_LOCAL_MACHINE, kToolbars, classId, L"");
    places.push_back({HKEY_LOCAL_MACHINE, std::wstring(kToolbars), std::wstring(classId)});
  } else {
    EXPECT_TRUE(platform::RegKey::Create(HKEY_LOCAL_MACHINE, HelperKey(classId)));
    places.push_back({HKEY_LOCAL_MACHINE, HelperKey(classId), std::nullopt});
  }
  return places;
}

void Append(std::vector<RegPlace>& to, const std::vector<RegPlace>& places) {
  to.insert(to.end(), places.begin(), places.end());
}

// The file that a command line starts: quoted, or up to the end of its ".exe".
std::wstring ProgramOf(std::wstring_view command) {
  if (command.starts_with(L'"')) return formats::CopyBefore(L"\"", command.substr(1));
  return std::wstring(command.substr(0, formats::FindText(command, L".exe", 0) + 4));
}

std::vector<StartupEntry> SeedStartup(std::vector<StartupEntry> entries) {
  for (const StartupEntry& entry : entries) {
    const std::wstring program = ProgramOf(entry.command);
    // Windows' own programs are there already.
    if (program.find(L'\\') != std::wstring::npos) MakeFile(program);
    WriteString(entry.root, entry.Place().key, entry.name, entry.command);
  }
  return entries;
}

}  // namespace

bool Exists(const RegPlace& place) {
  if (!place.value) return platform::KeyExists(place.root, place.key);
  const auto key = platform::RegKey::Open(place.root, place.key);
  return key && key->HasValue(*place.value);
}

std::wstring Describe(const RegPlace& place) {
  return formats::Lower(platform::RootKeyToName(place.root) + L"\\" + place.key + L"|" + place.value.value_or(L""));
}

RegPlace StartupEntry::Place() const {
  return {root, std::wstring(root == HKEY_LOCAL_MACHINE ? kMachineRun : kUserRun), name};
}

std::vector<RegPlace> SeedAllowedAddOns() {
  struct AddOn {
    std::wstring_view classId, name, server;
    bool toolbar;
  };
  static constexpr AddOn kAddOns[] = {
      {L"{06849E9F-C8D7-4D59-B87D-784B7D6BE0B3}", L"AcroIEHlprObj Class",
       L"C:\\Program Files\\Adobe\\Reader 8.0\\Reader\\ActiveX\\AcroIEHelper.dll", false},
      {L"{18DF081C-E8AD-4283-A596-FA578C2EBDC3}", L"AcroIEHelperStub",
       L"C:\\Program Files\\Common Files\\Adobe\\Acrobat\\ActiveX\\AcroIEHelperShim.dll", false},
      {L"{22BF413B-C6D2-4d91-82A9-A0F997BA588C}", L"Skype add-on (mastermind)",
       L"C:\\Program Files\\Skype\\Toolbars\\Internet Explorer\\SkypeIEPlugin.dll", false},
      {L"{761497BB-D6F0-462C-B6EB-D4DAF1D92D43}", L"SSVHelper Class",
       L"C:\\Program Files\\Java\\jre1.5.0_13\\bin\\ssv.dll", false},
      {L"{DBC80044-A445-435b-BC74-9C25C1C588A9}", L"Java(tm) Plug-In 2 SSV Helper",
       L"C:\\Program Files\\Java\\jre6\\bin\\jp2ssv.dll", false},
      {L"{E7E6F031-17CE-4C07-BC86-EABFE594F69C}", L"JQSIEStartDetectorImpl",
       L"C:\\Program Files\\Java\\jre6\\lib\\deploy\\jqs\\ie\\jqs_plugin.dll", false},
      {L"{7DB2D5A0-7241-4E79-B68D-6309F01C5231}", L"scriptproxy",
       L"C:\\Program Files\\McAfee\\VirusScan Enterprise\\scriptcl.dll", false},
      {L"{AA58ED58-01DD-4d91-8333-CF10577473F7}", L"Google Toolbar Helper",
       L"C:\\Program Files\\Google\\GoogleToolbar1.dll", false},
      {L"{2318C2B1-4965-11d4-9B18-009027A5CD4F}", L"&Google", L"C:\\Program Files\\Google\\GoogleToolbar1.dll", true},
      {L"{9030D464-4C02-4ABF-8ECC-5164760863C6}", L"Windows Live ID Sign-in Helper",
       L"C:\\Program Files\\Common Files\\Microsoft Shared\\Windows Live\\WindowsLiveLogin.dll", false},
      {L"{EF99BD32-C1FB-11D2-892F-0090271D4F88}", L"Yahoo! Toolbar",
       L"C:\\Program Files\\Yahoo!\\Companion\\Installs\\cpn\\yt.dll", true},
      {L"{02478D38-C3F9-4efb-9B51-7695ECA05670}", L"&Yahoo! Toolbar Helper",
       L"C:\\Program Files\\Yahoo!\\Companion\\Installs\\cpn\\yt.dll", false},
      {L"{FDAD4DA1-61A2-4FD8-9C17-86F7AC245081}", L"SingleInstance Class",
       L"C:\\Program Files\\Yahoo!\\Companion\\Installs\\cpn\\YTSingleInstance.dll", false},
      {L"{8E718888-423F-11D2-876E-00A0C9082467}", L"&Radio", L"C:\\windows\\system32\\msdxm.ocx", true},
  };
  std::vector<RegPlace> kept;
  for (const AddOn& addOn : kAddOns)
    Append(kept, RegisterAddOn(addOn.classId, addOn.name, addOn.server, addOn.toolbar));
  // A protocol, not a helper.
  const std::wstring_view skype = L"{FFC8B962-9B40-4DFF-9458-1830C7DD7F5D}";
  RegisterClass(skype, L"skype4com", L"C:\\Program Files\\Common Files\\Skype\\Skype4COM.dll");
  kept.push_back({HKEY_CLASSES_ROOT, ClassKey(skype), std::nullopt});
  WriteString(HKEY_CLASSES_ROOT, L"PROTOCOLS\\Handler\\skype4com", L"CLSID", skype);
  kept.push_back({HKEY_CLASSES_ROOT, L"PROTOCOLS\\Handler\\skype4com", std::nullopt});
  // The browser's own "Related Links", which some scanners took for spyware.
  const std::wstring related =
      L"SOFTWARE\\Microsoft\\Internet Explorer\\Extensions\\{c95fe080-8f5d-11d2-a20b-00aa003c157a}";
  WriteString(HKEY_LOCAL_MACHINE, related, L"MenuText", L"Show &Related Links");
  WriteString(HKEY_LOCAL_MACHINE, related, L"Script", L"C:\\windows\\web\\related.htm");
  MakeFile(L"C:\\windows\\web\\related.htm");
  kept.push_back({HKEY_LOCAL_MACHINE, related, std::nullopt});
  return kept;
}

std::vector<RegPlace> SeedSpywareTraces() {
  std::vector<RegPlace> found;
  // Gator: its vendor key, with the components below it, and its class.
  WriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Gator.com\\AppInfo\\CME", L"Lockfiles", L"\\cmesys.exe;\\gtools.dll");
  found.push_back({HKEY_LOCAL_MACHINE, L"SOFTWARE\\Gator.com", std::nullopt});
  WriteString(HKEY_CLASSES_ROOT, ClassKey(L"{21FFB6C0-0DA1-11D5-A9D5-00500413153C}"), L"", L"Gator");
  found.push_back({HKEY_CLASSES_ROOT, ClassKey(L"{21FFB6C0-0DA1-11D5-A9D5-00500413153C}"), std::nullopt});
  // WhenU SaveNow: its Run value and its key.
  MakeFile(L"C:\\Program Files\\Save\\Save.exe");
  WriteString(HKEY_LOCAL_MACHINE, kMachineRun, L"WhenUSave", L"\"c:\\Program Files\\Save\\Save.exe\"");
  found.push_back({HKEY_LOCAL_MACHINE, std::wstring(kMachineRun), L"WhenUSave"});
  WriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WhenUSave", L"Version", L"3.0");
  found.push_back({HKEY_LOCAL_MACHINE, L"SOFTWARE\\WhenUSave", std::nullopt});
  // SideSearch: a helper object with its server, and the user's affiliate key.
  Append(found, RegisterAddOn(L"{DDFA1356-E6ED-42a5-9D62-93211D424A90}", L"SideBar",
                              L"C:\\windows\\system32\\mysidesearch_sidebar.dll", false));
  WriteString(HKEY_CURRENT_USER, L"Software\\MySidesearch\\affiliate", L"id", L"1042");
  found.push_back({HKEY_CURRENT_USER, L"Software\\MySidesearch\\affiliate", std::nullopt});
  // Puper: a helper object whose server is a temporary file with a random name.
  Append(found,
         RegisterAddOn(L"{724510c3-f3c8-4fb7-879a-d99f29008a2f}", L"", L"C:\\windows\\system32\\hp4F2.tmp", false));
  // FastLook: a toolbar with its server.
  Append(found, RegisterAddOn(L"{0E1230F8-EA50-42A9-983C-D22ABC2EED3B}", L"Stoolbar",
                              L"C:\\Program Files\\FastLook\\stoolbd.dll", true));
  // IETop: a helper object whose class is not registered.
  Append(found, RegisterAddOn(L"{1E1B2879-30C7-11d4-8DDF-525400E483E3}", L"", L"", false));
  // BargainBuddy: its Run value.
  MakeFile(L"C:\\Program Files\\BullsEye Network\\bin\\bargains.exe");
  WriteString(HKEY_LOCAL_MACHINE, kMachineRun, L"BullsEyeNetwork",
              L"C:\\Program Files\\BullsEye Network\\bin\\bargains.exe");
  found.push_back({HKEY_LOCAL_MACHINE, std::wstring(kMachineRun), L"BullsEyeNetwork"});
  // Spyware Guard: a fake scanner's vendor key.
  WriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Spyware Guard", L"Serial", L"0000-0000");
  found.push_back({HKEY_LOCAL_MACHINE, L"SOFTWARE\\Spyware Guard", std::nullopt});
  // PurityScan: the user's key.
  WriteString(HKEY_CURRENT_USER, L"Software\\PurityScan", L"InstallDate", L"2005-03-01");
  found.push_back({HKEY_CURRENT_USER, L"Software\\PurityScan", std::nullopt});
  return found;
}

std::vector<StartupEntry> SeedUnwantedStartup() {
  return SeedStartup({
      {HKEY_LOCAL_MACHINE, L"SunJavaUpdateSched", L"\"C:\\Program Files\\Java\\jre6\\bin\\jusched.exe\""},
      {HKEY_LOCAL_MACHINE, L"Adobe Reader Speed Launcher",
       L"\"C:\\Program Files\\Adobe\\Reader 8.0\\Reader\\Reader_sl.exe\""},
      {HKEY_LOCAL_MACHINE, L"QuickTime Task", L"\"C:\\Program Files\\QuickTime\\qttask.exe\" -atboottime"},
      {HKEY_CURRENT_USER, L"Google Update", L"\"C:\\Program Files\\Google\\Update\\GoogleUpdate.exe\" /c"},
      // An adware loader with a name that says little, known by its file as well.
      {HKEY_LOCAL_MACHINE, L"Ld", L"C:\\windows\\ld.exe"},
  });
}

std::vector<StartupEntry> SeedKeptStartup() {
  return SeedStartup({
      {HKEY_LOCAL_MACHINE, L"iTunesHelper", L"\"C:\\Program Files\\iTunes\\iTunesHelper.exe\""},
      {HKEY_LOCAL_MACHINE, L"NvCplDaemon", L"RUNDLL32.EXE NvQTwk,NvCplDaemon initialize"},
      {HKEY_LOCAL_MACHINE, L"MSC", L"\"c:\\Program Files\\Microsoft Security Client\\msseces.exe\" -hide -runkey"},
      {HKEY_LOCAL_MACHINE, L"SynTPEnh", L"C:\\Program Files\\Synaptics\\SynTP\\SynTPEnh.exe"},
      {HKEY_LOCAL_MACHINE, L"BluetoothAuthenticationAgent", L"rundll32.exe bthprops.cpl,,BluetoothAuthenticationAgent"},
      // The same name as the adware loader's, but another program.
      {HKEY_CURRENT_USER, L"Ld", L"\"C:\\Program Files\\Label Designer\\labeld.exe\" /tray"},
  });
}

std::vector<RegPlace> KeysOf(const std::vector<RegPlace>& places) {
  std::vector<RegPlace> keys;
  for (const RegPlace& place : places) {
    const RegPlace key{place.root, place.key, std::nullopt};
    if (std::ranges::none_of(keys, [&](const RegPlace& known) { return Describe(known) == Describe(key); })) {
      keys.push_back(key);
    }
  }
  return keys;
}

formats::Bytes ExportKeys(const std::vector<RegPlace>& keys, const std::function<std::wstring(HKEY)>& realRoot,
                          const std::wstring& folder) {
  formats::Bytes all;
  for (const RegPlace& key : keys) {
    const formats::Bytes one = SystemExport(realRoot(key.root) + L"\\" + key.key, folder + L"key.reg");
    EXPECT_FALSE(one.empty()) << formats::ToUtf8(key.key);
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

}  // namespace test
