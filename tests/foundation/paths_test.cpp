#include "foundation/paths.h"
#include "foundation/commands.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "support/support.h"

namespace foundation {
namespace {

class Paths : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InitGlobals()); }
  const GlobalVars& vars = Globals();
};

TEST_F(Paths, ExpandsTheFolderMacros) {
  EXPECT_EQ(ExpandPathMacros(L"%SystemRoot%\\system.ini"), vars.windowsDir + L"system.ini");
  EXPECT_EQ(ExpandPathMacros(L"%SYSTEMDRIVE%\\boot.ini"), vars.windowsDir.substr(0, 3) + L"boot.ini");
  EXPECT_EQ(ExpandPathMacros(L"%app%\\A;%TEMP%\\B"), vars.programFilesDir + L"A;" + vars.tempDir + L"B");
  EXPECT_EQ(ExpandPathMacros(L"%NOTAMACRO%\\x"), L"%NOTAMACRO%\\x");
  EXPECT_EQ(ExpandSystemMacros(L"%SystemRoot%\\abc"), formats::Upper(vars.windowsDir) + L"ABC");
  EXPECT_EQ(ExpandSystemMacros(L"%tmp%\\abc"), vars.tempDir + L"ABC");
}

TEST_F(Paths, OnlyAPathOnAFixedDriveCanBeMissing) {
  test::ScratchFolder scratch;
  scratch.Write(L"file.txt", "x");
  struct Case {
    std::wstring path;
    bool fileOnly, exists;
  };
  const Case cases[] = {
      {scratch / L"file.txt", true, true},
      {scratch / L"missing.txt", false, false},
      {scratch.Path(), false, true},
      {scratch.Path(), true, false},
      {formats::ReplaceText(scratch / L"file.txt", L"\\", L"/"), true, true},
      {L"Q:\\not a fixed drive\\missing.exe", true, true},
      {L"relative\\missing.exe", true, true},
      {L"\\\\server\\share\\missing.exe", true, true},
      {L"C:\\%NO_SUCH_VARIABLE%\\missing.exe", true, true},
  };
  for (const Case& c : cases) EXPECT_EQ(PathExists(c.path, c.fileOnly), c.exists) << formats::ToUtf8(c.path);
}

TEST_F(Paths, FindsTheProgramOfACommandLine) {
  test::ScratchFolder scratch;
  scratch.Write(L"Acme, Inc\\app (x64).exe", "MZ");
  scratch.Write(L"My Tools\\tool.exe", "MZ");
  ::SetEnvironmentVariableW(L"TOLVANE_SCRATCH", platform::ExcludeTrailingSlash(scratch.Path()).c_str());
  struct Case {
    std::wstring command;
    bool stopAtComma, exists;
  };
  const Case cases[] = {
      {L"\"" + scratch / L"My Tools\\tool.exe\" -x", false, true},
      {L"\"" + scratch / L"My Tools\\tool\" -x", false, true},
      {L"\"" + scratch / L"My Tools\\other.exe\" " + scratch / L"My Tools\\tool.exe", false, false},
      {scratch / L"My Tools\\tool.exe /s C:\\x y", false, true},
      {scratch / L"My Tools\\tool -a -b", false, true},
      {scratch / L"Acme, Inc\\app (x64).exe", true, true},
      {formats::ReplaceText(scratch / L"My Tools\\tool.exe", L"\\", L"/"), false, true},
      {L"%TOLVANE_SCRATCH%\\My Tools\\tool", false, true},
      {L"%NO_SUCH_VARIABLE%\\tool.exe", false, true},
      {L"rundll32.exe shell32.dll,Control_RunDLL desk.cpl", true, true},
      {L"no-such-program.exe /x", true, false},
      {scratch / L"Missing\\tool.exe -a", false, false},
      {L"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandFileExists(c.command, c.stopAtComma), c.exists) << formats::ToUtf8(c.command);
  }
  ::SetEnvironmentVariableW(L"TOLVANE_SCRATCH", nullptr);
}

TEST_F(Paths, JoinsASearchFolderWithABackslash) {
  test::ScratchFolder scratch;
  scratch.Write(L"bin\\runner.exe", "MZ");
  auto& searched = detail::MutableGlobals().searchPaths;
  const auto before = searched;
  searched.insert(searched.begin(), scratch / L"bin");
  const auto found = ExtractProgramPath(L"runner --fast");
  searched = before;
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, scratch / L"bin\\runner");
  EXPECT_EQ(found->name, L"runner");
}

}  // namespace
}  // namespace foundation
