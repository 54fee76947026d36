#include "foundation/language.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "support/support.h"

namespace foundation {
namespace {

class Language : public testing::Test {
 protected:
  void SetUp() override {
    scratch.Write(L"languages\\english.lng",
                  "[Language]\r\nDescription=English\r\n\r\n[Texts]\r\n10619=Fallback\r\n  20001 =   Spaced  \r\n"
                  "30001=%s2, then %s & more\r\n30002=English\r\n30003=English too\r\nno equals sign\r\n");
    scratch.Write(L"languages\\deutsch.lng",
                  "\xEF\xBB\xBF[Language]\r\nDescription=Deutsch\r\n30002=Gr\xC3\xBC\xC3\x9F"
                  "e\r\n30003=   \r\n");
  }
  platform::RegKey Root() { return *platform::RegKey::Create(HKEY_CURRENT_USER, kSettingsRoot); }

  test::ScratchRegistry registry;
  test::ScratchFolder scratch;
};

TEST_F(Language, LooksUpTheChosenLanguageThenEnglish) {
  ASSERT_TRUE(Root().WriteString(L"Language", L"deutsch.lng"));
  ASSERT_TRUE(LoadLanguage(scratch.Path()));
  EXPECT_EQ(Globals().languageFile, L"deutsch.lng");
  EXPECT_EQ(Text({30002}), L"Gr\u00fc\u00dfe");
  EXPECT_EQ(Text({10619}), L"Fallback");
  EXPECT_EQ(Text({30003}), L"English too");
  EXPECT_EQ(Text({20001}), L"Spaced");
  EXPECT_EQ(Text({99999}), L"");
  // One pass: arguments that look like placeholders stay as they are; every "&" is doubled for the controls.
  EXPECT_EQ(Text({30001}, L"5", L"A&B"), L"A&&B, then 5 && more");
  EXPECT_EQ(Text({30001}, L"%s2", L"%s"), L"%s, then %s2 && more");
}

TEST_F(Language, ADeletedChoiceFallsBackToEnglishAndTheSkinToTheDefault) {
  ASSERT_TRUE(Root().WriteString(L"Language", L"gone.lng"));
  ASSERT_TRUE(Root().WriteString(L"Skin", L"C:\\gone\\skin.ini"));
  ASSERT_TRUE(LoadLanguage(scratch.Path()));
  EXPECT_EQ(Root().ReadString(L"Language"), L"english.lng");
  EXPECT_EQ(Root().ReadString(L"Skin"), scratch / L"skins\\Default\\skin.ini");
  EXPECT_EQ(Globals().skinFile, scratch / L"skins\\Default\\skin.ini");
  EXPECT_EQ(Text({30002}), L"English");
}

TEST_F(Language, AMissingFileIsNamedAndTheTextsBeforeItStay) {
  ASSERT_TRUE(LoadLanguage(scratch.Path()));
  test::ScratchFolder empty;
  const FileStatus failed = LoadLanguage(empty.Path());
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.File(), empty / L"languages\\english.lng");
  EXPECT_TRUE(failed.Why().NotFound());
  EXPECT_EQ(Text({30002}), L"English");

  test::MessageBoxes boxes({IDOK});
  ReportStartupFailure(failed);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_THAT(boxes.shown()[0].text, testing::HasSubstr(failed.File()));
  EXPECT_EQ(boxes.shown()[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

}  // namespace
}  // namespace foundation
