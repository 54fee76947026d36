#include "formats/strings.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "support/support.h"
#include "toolrack/texts.h"
#include "toolrack/toolrack_window.h"
#include "ui/message_box.h"

namespace toolrack {
namespace {

TEST(Toolrack, ChoosesEachToolByTheWindowsVersion) {
  const std::wstring sys = L"C:\\W\\system32\\", win = L"C:\\W\\";
  const struct {
    WindowsTool tool;
    unsigned major;
    std::wstring program, parameters;
    bool wait, elevate = false;
  } cases[] = {
      {WindowsTool::kCheckDisk, 5, sys + L"chkdsk.exe", L"", true},
      // Where Windows has UAC, the two that need an administrator ask for one.
      {WindowsTool::kCheckDisk, 6, sys + L"chkdsk.exe", L"", true, true},
      {WindowsTool::kFileChecker, 10, sys + L"sfc.exe", L"/SCANNOW", false, true},
      {WindowsTool::kFileChecker, 5, sys + L"sfc.exe", L"/SCANNOW", false},
      {WindowsTool::kCheckDisk, 4, win + L"scandskw.exe", L"", true},
      {WindowsTool::kDefragmenter, 4, win + L"defrag.exe", L"", true},
      {WindowsTool::kDefragmenter, 5, sys + L"dfrg.msc", L"", true},
      {WindowsTool::kDefragmenter, 6, sys + L"dfrgui.exe", L"", true},
      {WindowsTool::kSystemRestore, 5, sys + L"restore\\rstrui.exe", L"", true},
      {WindowsTool::kSystemRestore, 10, sys + L"rstrui.exe", L"", true},
      {WindowsTool::kFileChecker, 4, sys + L"sfc.exe", L"/SCANNOW", false},
      {WindowsTool::kBackup, 5, sys + L"ntbackup.exe", L"", true},
      {WindowsTool::kBackup, 6, sys + L"sdclt.exe", L"", true},
  };
  for (const auto& c : cases) {
    const ToolStart start = ToolFor(c.tool, c.major, sys, win);
    EXPECT_EQ(start.program, c.program);
    EXPECT_EQ(start.parameters, c.parameters);
    EXPECT_EQ(start.wait, c.wait);
    EXPECT_EQ(start.elevate, c.elevate) << formats::ToUtf8(c.program) << " on " << c.major;
  }
}

class ToolrackWindow : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(foundation::InitGlobals()); }
  test::ScratchRegistry registry;
};

TEST_F(ToolrackWindow, ShowsItsToolsAndWarnsOfAMissingOne) {
  TfrmToolrack window;
  window.ShowModeless();
  test::Pump();
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  test::Screenshot(window.Handle(), L"toolrack");
  const HWND fileChecker = test::FindChild(window.Handle(), foundation::Text(text::FileChecker));
  ASSERT_NE(fileChecker, nullptr);
  // Wine has no file checker, so the button tells the user so and starts nothing.
  ASSERT_FALSE(platform::FileExists(foundation::Globals().systemDir + L"sfc.exe"));
  test::MessageBoxes boxes({IDOK});
  test::Click(fileChecker);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, ui::PlainText(foundation::Text(text::ToolMissing)));
  EXPECT_EQ(boxes.shown()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_TRUE(window.Visible());
}

}  // namespace
}  // namespace toolrack
