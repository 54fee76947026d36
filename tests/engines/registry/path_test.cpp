// Whether a value's text names a file that is there.
#include "engines/registry/path_test.h"

#include "foundation/globals.h"
#include "support/support.h"

namespace engines::registry {
namespace {

class PathTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }
};

TEST_F(PathTest, AValueThatNamesAnExistingFileIsNeverReported) {
  test::ScratchFolder scratch;
  for (std::wstring_view file : {L"app.exe", L"lib.dll", L"Acme, Inc\\app.exe", L"Bob's; Files\\app (1).exe",
                                 L"it's\\app.exe", L"a;b\\x.dll", L"App\\app.exe", L"x (1), copy\\a.exe"}) {
    scratch.Write(file, "MZ");
  }
  const std::wstring s = scratch.Path();
  struct Case {
    std::wstring data;
    bool valid;
  };
  const Case cases[] = {
      // What commonly follows a path is cut off.
      {s + L"app.exe,0", true},
      {s + L"Missing\\app.exe,0", false},
      {L"rundll32.exe " + s + L"lib.dll,Entry", true},
      {L"rundll32.exe " + s + L"Gone\\x.dll,Entry", false},
      {L"\"" + s + L"app.exe\" /run", true},
      {s + L"App\\app.exe\\0", true},
      {s + L"App\\gone.exe\\0", false},
      {s + L"lib.dll;" + s + L"gone.dll", true},
      {s + L"gone.dll;" + s + L"lib.dll", false},
      {s + L"gone.exe|" + s + L"app.exe", false},
      // Paths that hold those characters themselves.
      {s + L"Acme, Inc\\app.exe", true},
      {s + L"Acme, Inc\\gone.exe", false},
      {s + L"Bob's; Files\\app (1).exe", true},
      {L"'" + s + L"it's\\app.exe'", true},
      {L"'" + s + L"it's\\gone.exe'", false},
      {s + L"a;b\\x.dll,2", true},
      {s + L"x (1), copy\\a.exe -run", true},
      // Macros of the system folders are expanded; an unknown one leaves nothing that could be missing.
      {L"%SystemRoot%\\system32", true},
      {L"%SYSTEMROOT%\\gone-for-good.exe", false},
      {L"C:\\%NO_SUCH_VARIABLE%\\gone.exe", true},
      {L"%NO_SUCH_VARIABLE%\\gone.exe", true},
      // Nothing local.
      {L"relative\\gone.exe", true},
      {L"http://example.com/gone.exe", true},
      {L"\\\\server\\share\\gone.exe", true},
      {L"?:\\gone.exe", true},
      {L"", true},
  };
  for (const Case& c : cases) EXPECT_EQ(PathIsValid(c.data), c.valid) << formats::ToUtf8(c.data);
}

TEST_F(PathTest, CommandsAndResourceFiles) {
  test::ScratchFolder scratch;
  scratch.Write(L"app.exe", "MZ");
  scratch.Write(L"lib.dll", "MZ");
  const std::wstring s = scratch.Path();
  struct Case {
    std::wstring text;
    bool command, resource;
  };
  const Case cases[] = {
      {L"\"" + s + L"app.exe\" \"%1\"", true, true},
      {s + L"gone.exe %1", false, false},
      {L"\"%1\" %*", true, true},
      {L"\\\\server\\share\\gone.exe", true, true},
      {s + L"lib.dll,-3", true, true},
      {s + L"gone.dll,-3", false, false},
      // A resource without a drive or a module's extension cannot be judged; a command is looked for.
      {L"gone-for-good.dll", false, true},
      {s + L"gone.tlb", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandWorks(c.text), c.command) << formats::ToUtf8(c.text);
    EXPECT_EQ(ResourceWorks(c.text), c.resource) << formats::ToUtf8(c.text);
  }
}

}  // namespace
}  // namespace engines::registry
