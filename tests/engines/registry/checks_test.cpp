// Each check, alone on empty registry roots: it finds the broken entry of each seeded pair and leaves the healthy
// twin alone.
#include <functional>

#include "engines/registry/checks.h"
#include "foundation/globals.h"
#include "seed.h"

namespace engines::registry {
namespace {

using namespace seed;

const HKEY kCU = HKEY_CURRENT_USER, kLM = HKEY_LOCAL_MACHINE, kCR = HKEY_CLASSES_ROOT, kU = HKEY_USERS;
constexpr std::wstring_view kVersion = L"\\Software\\Microsoft\\Windows\\CurrentVersion";
const std::wstring kExplorer = std::wstring(kVersion) + L"\\Explorer";

std::wstring V(std::wstring_view rest) { return std::wstring(kVersion) + std::wstring(rest); }

struct Case {
  const char* name;
  void (*check)(CheckContext&);
  // Seeds the roots; `s` is a scratch folder, with a trailing backslash, that holds the files below.
  std::function<void(const std::wstring& s)> seed;
  // "ROOT\key|value|kind" of each broken entry, in any case; %S% stands for the scratch folder.
  std::vector<std::wstring> broken;
  std::function<void(CheckOptions&)> options = {};
};

const Case kCases[] = {
    {"1 shell folders",
     CheckShellFolders,
     [](const std::wstring& s) {
       Text(kCU, kExplorer + L"\\User Shell Folders", L"Good", s + L"folder");
       Text(kCU, kExplorer + L"\\User Shell Folders", L"Profile", L"%USERPROFILE%\\Gone", REG_EXPAND_SZ);
       Text(kCU, kExplorer + L"\\Shell Folders", L"Bad", s + L"gone");
     },
     {L"HKEY_CURRENT_USER" + kExplorer + L"\\Shell Folders|Bad|2"}},
    {"2 machine hive",
     CheckMachineFiles,
     [](const std::wstring& s) {
       Text(kLM, L"\\SOFTWARE\\Vendor\\App", L"Good", s + L"ok.exe");
       Text(kLM, L"\\SOFTWARE\\Vendor\\App", L"Bad", s + L"gone.exe");
       // Locations that checks of their own look after.
       Text(kLM, V(L"\\App Paths\\x.exe"), L"", s + L"gone.exe");
       Text(kLM, L"\\SYSTEM\\Setup", L"Bad", s + L"gone.exe");
     },
     {L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App|Bad|2"}},
    {"3 user hives",
     CheckUserFiles,
     [](const std::wstring& s) {
       Text(kU, L"\\S-1-5-21-7\\Software\\Vendor", L"Good", s + L"ok.exe");
       Text(kU, L"\\S-1-5-21-7\\Software\\Vendor", L"Bad", s + L"gone.exe");
     },
     {L"HKEY_USERS\\S-1-5-21-7\\Software\\Vendor|Bad|2"}},
    {"4 empty software",
     CheckEmptySoftware,
     [](const std::wstring&) {
       Key(kCU, L"\\Software\\Deserted\\Empty\\Below");
       Number(kCU, L"\\Software\\Lived\\Deep\\Down", L"Count", 1);
       Key(kLM, L"\\SOFTWARE\\Hollow");
       Key(kLM, L"\\SOFTWARE\\Policies\\Empty");
     },
     {L"HKEY_CURRENT_USER\\software\\Deserted||1", L"HKEY_LOCAL_MACHINE\\software\\Hollow||1"}},
    {"5 classes, type libraries and interfaces",
     CheckClasses,
     [](const std::wstring& s) {
       Text(kCR, L"\\CLSID\\{A}\\InprocServer32", L"", s + L"gone.dll");
       Text(kCR, L"\\CLSID\\{B}\\InprocServer32", L"", s + L"ok.dll");
       Text(kCR, L"\\CLSID\\{B}\\InprocServer32", L"ThreadingModel", L"Both");
       // One working server: the class keeps it and loses the broken one only.
       Text(kCR, L"\\CLSID\\{C}\\InprocServer32", L"", s + L"ok.dll");
       Text(kCR, L"\\CLSID\\{C}\\LocalServer32", L"", s + L"gone.exe");
       Key(kCR, L"\\CLSID\\{E}\\LocalServer32");
       Text(kCR, L"\\CLSID\\{D}\\DefaultIcon", L"", s + L"gone.dll,1");
       Text(kCR, L"\\CLSID\\{F}\\DefaultIcon", L"", s + L"ok.dll,-2");
       Text(kCR, L"\\Typelib\\{L1}\\1.0\\0\\win32", L"", s + L"gone.dll");
       Text(kCR, L"\\Typelib\\{L2}\\1.0\\0\\win32", L"", s + L"ok.dll");
       Text(kCR, L"\\Typelib\\{L2}\\1.0\\HELPDIR", L"", s);
       // One working version: only the broken version goes.
       Text(kCR, L"\\Typelib\\{L3}\\1.0\\0\\win32", L"", s + L"gone.dll");
       Text(kCR, L"\\Typelib\\{L3}\\2.0\\0\\win32", L"", s + L"ok.dll");
       // The 64-bit file still works: only the 32-bit entry goes.
       Text(kCR, L"\\Typelib\\{L4}\\1.0\\0\\win32", L"", s + L"gone.dll");
       Text(kCR, L"\\Typelib\\{L4}\\1.0\\0\\win64", L"", s + L"ok.dll");
       Text(kCR, L"\\Interface\\{I1}\\TypeLib", L"", L"{L1}");
       Text(kCR, L"\\Interface\\{I2}\\TypeLib", L"", L"{L2}");
       Text(kCR, L"\\Interface\\{I2}\\ProxyStubClsid32", L"", L"{B}");
       Text(kCR, L"\\Interface\\{I3}\\ProxyStubClsid32", L"", L"{A}");
       Text(kCR, L"\\Interface\\{I4}\\ProxyStubClsid32", L"", L"{C}");
       Text(kCR, L"\\Interface\\{I5}\\TypeLib", L"", L"{L3}");
       Text(kCR, L"\\Interface\\{I6}\\ProxyStubClsid", L"", L"{Nowhere}");
     },
     {L"HKEY_CLASSES_ROOT\\CLSID\\{A}||1", L"HKEY_CLASSES_ROOT\\CLSID\\{C}\\LocalServer32||1",
      L"HKEY_CLASSES_ROOT\\CLSID\\{E}||1", L"HKEY_CLASSES_ROOT\\CLSID\\{D}\\DefaultIcon||1",
      L"HKEY_CLASSES_ROOT\\Typelib\\{L1}||1", L"HKEY_CLASSES_ROOT\\Typelib\\{L3}\\1.0||1",
      L"HKEY_CLASSES_ROOT\\Typelib\\{L4}\\1.0\\0\\win32||1", L"HKEY_CLASSES_ROOT\\Interface\\{I1}||1",
      L"HKEY_CLASSES_ROOT\\Interface\\{I3}\\ProxyStubClsid32||1",
      L"HKEY_CLASSES_ROOT\\Interface\\{I6}\\ProxyStubClsid||1"}},
    {"6 file extensions",
     CheckFileExtensions,
     [](const std::wstring&) {
       const std::wstring exts = kExplorer + L"\\FileExts";
       Key(kCU, exts + L"\\.bad\\OpenWithList");
       Text(kCU, exts + L"\\.good\\OpenWithList", L"a", L"notepad.exe");
       Text(kCU, exts + L"\\.mine\\UserChoice", L"Progid", L"txtfile");
       Key(kCU, exts + L"\\OpenWithList");
     },
     {L"HKEY_CURRENT_USER" + kExplorer + L"\\FileExts\\.bad||1"}},
    {"7 file types",
     CheckFileTypes,
     [](const std::wstring& s) {
       Text(kCR, L"\\.gone", L"", L"nosuchfile");
       Text(kCR, L"\\.ok", L"", L"okfile");
       Text(kCR, L"\\.also", L"", L"okfile");
       Text(kCR, L"\\okfile\\shell\\open\\command", L"", L"\"" + s + L"ok.exe\" \"%1\"");
       Text(kCR, L"\\okfile\\shell\\broken\\command", L"", s + L"gone.exe %1");
       Text(kCR, L"\\okfile\\shell\\bare", L"", L"Bare verb");
       Text(kCR, L"\\okfile\\shell\\cascade", L"SubCommands", L"");
       Text(kCR, L"\\okfile\\shell\\extended", L"ExtendedSubCommandsKey", L"okfile\\more");
       Text(kCR, L"\\okfile\\shell\\handled", L"ExplorerCommandHandler", L"{B}");
       Text(kCR, L"\\okfile\\shell\\drop\\DropTarget", L"CLSID", L"{Nowhere}");
       Text(kCR, L"\\okfile\\DefaultIcon", L"", s + L"ok.exe,0");
       Key(kCR, L"\\okfile\\shellex\\ContextMenuHandlers\\{B}");
       Key(kCR, L"\\okfile\\shellex\\ContextMenuHandlers\\{Nowhere}");
       Text(kCR, L"\\okfile\\shellex\\PropertySheetHandlers\\Named", L"", L"{B}");
       Key(kCR, L"\\okfile\\shellex\\PropertySheetHandlers\\Nameless");
       Text(kCR, L"\\CLSID\\{B}\\InprocServer32", L"", s + L"ok.dll");
       Text(kCR, L"\\brokenicon\\DefaultIcon", L"", s + L"gone.ico");
       Text(kCR, L"\\.icon", L"", L"brokenicon");
       Text(kCR, L"\\progid\\CLSID", L"", L"{Nowhere}");
       Key(kCR, L"\\emptytype\\shell");
       Key(kCR, L"\\*\\shellex\\ContextMenuHandlers");
     },
     {L"HKEY_CLASSES_ROOT\\.gone||1", L"HKEY_CLASSES_ROOT\\okfile\\shell\\broken||1",
      L"HKEY_CLASSES_ROOT\\okfile\\shell\\bare||1", L"HKEY_CLASSES_ROOT\\okfile\\shell\\drop||1",
      L"HKEY_CLASSES_ROOT\\okfile\\shellex\\ContextMenuHandlers\\{Nowhere}||1",
      L"HKEY_CLASSES_ROOT\\okfile\\shellex\\PropertySheetHandlers\\Nameless||1",
      L"HKEY_CLASSES_ROOT\\brokenicon\\DefaultIcon||1", L"HKEY_CLASSES_ROOT\\progid\\CLSID||1",
      L"HKEY_CLASSES_ROOT\\emptytype||1"}},
    {"8 start menu order",
     CheckStartMenuOrder,
     [](const std::wstring&) {
       const std::wstring order = kExplorer + L"\\MenuOrder\\Start Menu2\\Programs";
       Number(kCU, order + L"\\Tools", L"Order", 1);
       Number(kCU, order + L"\\Gone", L"Order", 1);
       Key(kCU, order + L"\\Kept");
       Number(kCU, order + L"\\Menu\\Sub", L"Order", 1);
       Number(kCU, order + L"\\Menu\\Lost", L"Order", 1);
     },
     {L"HKEY_CURRENT_USER" + kExplorer + L"\\MenuOrder\\Start Menu2\\Programs\\Gone||1",
      L"HKEY_CURRENT_USER" + kExplorer + L"\\MenuOrder\\Start Menu2\\Programs\\Kept||1",
      L"HKEY_CURRENT_USER" + kExplorer + L"\\MenuOrder\\Start Menu2\\Programs\\Menu\\Lost||1"}},
    {"9 startup programs",
     CheckRunPrograms,
     [](const std::wstring& s) {
       Text(kCU, V(L"\\Run"), L"Good", L"\"" + s + L"ok.exe\" /background");
       Text(kCU, V(L"\\Run"), L"Bad", s + L"gone.exe /background");
       Text(kLM, V(L"\\Run"), L"Found", L"rundll32.exe shell32.dll,Control_RunDLL");
       Text(kLM, V(L"\\Run"), L"Lost", L"%SystemRoot%\\gone-for-good.exe", REG_EXPAND_SZ);
     },
     {L"HKEY_CURRENT_USER" + V(L"\\Run|Bad|2"), L"HKEY_LOCAL_MACHINE" + V(L"\\Run|Lost|2")}},
    {"10 shared files",
     CheckSharedFiles,
     [](const std::wstring& s) {
       Number(kLM, V(L"\\SharedDLLs"), s + L"ok.dll", 2);
       Number(kLM, V(L"\\SharedDLLs"), s + L"gone.dll", 1);
       Number(kLM, V(L"\\SharedDLLs"), s + L"ok.exe", 0);
     },
     {L"HKEY_LOCAL_MACHINE" + V(L"\\SharedDLLs|%S%gone.dll|2"),
      L"HKEY_LOCAL_MACHINE" + V(L"\\SharedDLLs|%S%ok.exe|2")}},
    {"11 application paths",
     CheckAppPaths,
     [](const std::wstring& s) {
       Text(kLM, V(L"\\App Paths\\ok.exe"), L"", s + L"ok.exe");
       Text(kLM, V(L"\\App Paths\\gone.exe"), L"", s + L"gone.exe");
       Text(kLM, V(L"\\App Paths\\tool.exe"), L"", L"tool.exe");
       Text(kLM, V(L"\\App Paths\\tool.exe"), L"Path", s);
       Text(kLM, V(L"\\App Paths\\lost.exe"), L"", L"lost.exe");
       Text(kLM, V(L"\\App Paths\\lost.exe"), L"Path", s + L"gone");
       Text(kLM, V(L"\\App Paths\\bare.exe"), L"", L"bare.exe");
     },
     {L"HKEY_LOCAL_MACHINE" + V(L"\\App Paths\\gone.exe||1"), L"HKEY_LOCAL_MACHINE" + V(L"\\App Paths\\lost.exe||1")}},
    {"12 uninstall entries",
     CheckUninstallEntries,
     [](const std::wstring& s) {
       Text(kLM, V(L"\\Uninstall\\Good"), L"UninstallString", L"\"" + s + L"ok.exe\" /uninstall");
       Text(kLM, V(L"\\Uninstall\\Bad"), L"UninstallString", s + L"gone.exe /uninstall");
       Text(kLM, V(L"\\Uninstall\\Quiet"), L"QuietUninstallString", s + L"gone.exe /quiet");
       Text(kLM, V(L"\\Uninstall\\Bare"), L"DisplayName", L"Bare");
       Number(kLM, V(L"\\Uninstall\\System"), L"SystemComponent", 1);
       Text(kLM, V(L"\\Uninstall\\Parent\\Child"), L"DisplayName", L"Child");
     },
     {L"HKEY_LOCAL_MACHINE" + V(L"\\Uninstall\\Bad||1"), L"HKEY_LOCAL_MACHINE" + V(L"\\Uninstall\\Quiet||1"),
      L"HKEY_LOCAL_MACHINE" + V(L"\\Uninstall\\Bare||1")}},
    {"13 uninstall cache",
     CheckArpCache,
     [](const std::wstring&) {
       Number(kLM, V(L"\\Uninstall\\Kept"), L"SystemComponent", 1);
       Key(kLM, V(L"\\App Management\\ARPCache\\Kept"));
       Key(kLM, V(L"\\App Management\\ARPCache\\Gone"));
     },
     {L"HKEY_LOCAL_MACHINE" + V(L"\\App Management\\ARPCache\\Gone||1")}},
    {"14 installer folders",
     CheckInstallerFolders,
     [](const std::wstring& s) {
       Text(kLM, V(L"\\Installer\\Folders"), s + L"folder\\", L"");
       Text(kLM, V(L"\\Installer\\Folders"), s + L"gone\\", L"");
     },
     {L"HKEY_LOCAL_MACHINE" + V(L"\\Installer\\Folders|%S%gone\\|2")}},
    {"15 fonts",
     CheckFonts,
     [](const std::wstring& s) {
       Text(kLM, V(L"\\Fonts"), L"Real (TrueType)", L"real.ttf");
       Text(kLM, V(L"\\Fonts"), L"Placed (TrueType)", s + L"ok.dll");
       Text(kLM, V(L"\\Fonts"), L"Qwzx Nonesuch (TrueType)", L"nonesuch.ttf");
       Text(kLM, V(L"\\Fonts"), L"Qwzx Elsewhere (TrueType)", s + L"gone.ttf");
       // The system having loaded a font of the same family says nothing of this entry's own file.
       Text(kLM, V(L"\\Fonts"), L"Liberation Sans Bold (TrueType)", L"elsewhere.ttf");
       Text(kLM, L"\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"Qwzx Older", L"older.fon");
     },
     {L"HKEY_LOCAL_MACHINE" + V(L"\\fonts|Qwzx Nonesuch (TrueType)|2"),
      L"HKEY_LOCAL_MACHINE" + V(L"\\fonts|Qwzx Elsewhere (TrueType)|2"),
      L"HKEY_LOCAL_MACHINE" + V(L"\\fonts|Liberation Sans Bold (TrueType)|2")}},
    {"15 fonts of Windows XP",
     CheckFonts,
     [](const std::wstring&) {
       Text(kLM, V(L"\\Fonts"), L"Qwzx Nonesuch (TrueType)", L"nonesuch.ttf");
       Text(kLM, L"\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"Qwzx Older", L"older.fon");
       Text(kLM, L"\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"Real", L"real.ttf");
     },
     {L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\fonts|Qwzx Older|2"},
     [](CheckOptions& options) { options.osName = L"xp"; }},
    {"16 help files",
     CheckHelpFiles,
     [](const std::wstring& s) {
       Text(kLM, L"\\SOFTWARE\\Microsoft\\Windows\\Help", L"ok.hlp", s);
       Text(kLM, L"\\SOFTWARE\\Microsoft\\Windows\\Help", L"gone.hlp", s);
       // Without a folder of their own, files are looked for along the search paths.
       Text(kLM, L"\\SOFTWARE\\Microsoft\\Windows\\Help", L"nowhere.hlp", L"");
       Text(kLM, L"\\SOFTWARE\\Microsoft\\Windows\\Help", L"notepad.exe", L"");
       Text(kLM, L"\\SOFTWARE\\Microsoft\\Windows\\Html Help", L"gone.chm", s + L"folder");
     },
     {L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\Help|gone.hlp|2",
      L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\Help|nowhere.hlp|2",
      L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\Html Help|gone.chm|2"}},
    {"17 sound events",
     CheckSoundEvents,
     [](const std::wstring& s) {
       Text(kCU, L"\\AppEvents\\Schemes\\Apps\\.Default\\Ding\\.Current", L"", s + L"ok.wav");
       Text(kCU, L"\\AppEvents\\Schemes\\Apps\\.Default\\Chime\\.Current", L"", s + L"gone.wav");
       Text(kCU, L"\\AppEvents\\Schemes\\Apps\\.Default\\Quiet\\.Current", L"", L"");
     },
     {L"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\Chime\\.Current||2"}},
    {"18 recent files",
     CheckRecentFiles,
     [](const std::wstring& s) {
       const std::wstring mru = kExplorer + L"\\ComDlg32\\OpenSaveMRU";
       Text(kCU, mru + L"\\txt", L"MRUList", L"abc");
       Text(kCU, mru + L"\\txt", L"a", s + L"ok.txt");
       Text(kCU, mru + L"\\txt", L"b", s + L"gone.txt");
       Text(kCU, mru + L"\\txt", L"z", s + L"gone.txt");
       Text(kCU, mru, L"MRUList", L"a");
       Text(kCU, mru, L"a", s + L"gone too.txt");
     },
     {L"HKEY_CURRENT_USER" + kExplorer + L"\\ComDlg32\\OpenSaveMRU\\txt|b|2",
      L"HKEY_CURRENT_USER" + kExplorer + L"\\ComDlg32\\OpenSaveMRU|a|2"}},
    {"19 services",
     CheckServices,
     [](const std::wstring& s) {
       const std::wstring services = L"\\SYSTEM\\CurrentControlSet\\Services";
       Text(kLM, services + L"\\Good", L"ImagePath", L"\"" + s + L"ok.exe\" -service");
       Text(kLM, services + L"\\Bad", L"ImagePath", s + L"gone.exe -k group", REG_EXPAND_SZ);
       Text(kLM, services + L"\\Driver", L"ImagePath", L"system32\\drivers\\gone.sys", REG_EXPAND_SZ);
       Text(kLM, services + L"\\Kernel", L"ImagePath", L"\\SystemRoot\\System32\\drivers\\gone.sys");
     },
     {L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Bad|ImagePath|1"}},
    {"20 virtual devices",
     CheckVirtualDevices,
     [](const std::wstring& s) {
       Text(kLM, L"\\SYSTEM\\CurrentControlSet\\Services\\VxD\\Old", L"StaticVxD", s + L"gone.vxd");
       Text(kLM, L"\\SYSTEM\\CurrentControlSet\\Services\\VxD\\New", L"StaticVxD", s + L"ok.exe");
       Text(kLM, L"\\SYSTEM\\CurrentControlSet\\Control\\VirtualDeviceDrivers", L"Gone", s + L"gone.386");
     },
     {L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\VxD\\Old|StaticVxD|2",
      L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\VirtualDeviceDrivers|Gone|2"}},
};

class Checks : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }
};

TEST_F(Checks, EachFindsTheBrokenEntryOfASeededPairAndLeavesItsTwin) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder scratch;
    for (std::wstring_view file :
         {L"ok.exe", L"ok.dll", L"ok.txt", L"ok.hlp", L"ok.wav", L"tool.exe", L"folder\\file.txt",
          L"win\\Fonts\\real.ttf", L"user\\Start Menu\\Programs\\Tools\\a", L"user\\Start Menu\\Programs\\Kept\\a",
          L"all\\Start Menu\\Programs\\Menu\\Sub\\a"}) {
      scratch.Write(file, "x");
    }
    const std::wstring s = scratch.Path();
    // Each scratch root is made under HKEY_LOCAL_MACHINE, so that one goes last and starts empty.
    test::ScratchRegistry user, classes(kCR), users(kU), machine(kLM);
    c.seed(s);
    CheckOptions options = CheckOptions::FromGlobals();
    options.osName = L"vista";
    options.windowsDir = s + L"win\\";
    options.allUsersDir = s + L"all\\";
    options.userProfileDir = s + L"user\\";
    options.commonProgramsDir = options.programsDir = L"";
    if (c.options) c.options(options);
    WorkList work;
    std::multiset<std::string> expected;
    for (const std::wstring& broken : c.broken) {
      expected.insert(formats::ToUtf8(formats::Upper(formats::ReplaceText(broken, L"%S%", s))));
    }
    const Collected found = RunCheck(c.check, options, work);
    EXPECT_EQ(found.Described(), expected);
    for (const RegData& issue : found.issues) {
      EXPECT_FALSE(issue.description.empty()) << Describe(issue);
      EXPECT_EQ(issue.number1, -1);
      EXPECT_TRUE(issue.checked);
    }
  }
}

}  // namespace
}  // namespace engines::registry
