#include "integrator/start_up.h"
#include "components/bitmap.h"
#include "foundation/globals.h"
#include "foundation/registry_copy.h"
#include "integrator/skin.h"
#include "platform/registry.h"
#include "support/support.h"

namespace integrator {
namespace {

const std::wstring kSuite(foundation::kSettingsRoot);

TEST(StartUp, ChoosesTheClassAndReadsTheCommandLine) {
  EXPECT_EQ(MainWindowClass(L"Tolvane-Utilities"), L"Tolvane-Utilities");
  // An empty name would let any number of dashboards run.
  EXPECT_EQ(MainWindowClass(L""), kFallbackClass);
  EXPECT_EQ(MainWindowClass(L"  "), kFallbackClass);

  const struct {
    std::vector<std::wstring> arguments;
    bool autostart;
  } cases[] = {{{}, false},
               {{L"/autostart"}, true},
               {{L"/AutoStart", L"x"}, true},
               {{L"x", L"/autostart"}, false},
               {{L"autostart"}, false}};
  for (const auto& c : cases) EXPECT_EQ(IsAutostart(c.arguments), c.autostart);
}

class PortableSwap : public testing::Test {
 protected:
  void Seed(bool portable, bool backup) {
    auto suite = platform::RegKey::Create(HKEY_CURRENT_USER, kSuite);
    ASSERT_TRUE(suite);
    ASSERT_TRUE(suite->WriteBool(L"Portable", portable));
    ASSERT_TRUE(suite->WriteString(L"Language", L"portable.lng"));
    if (!backup) return;
    auto saved = platform::RegKey::Create(HKEY_CURRENT_USER, std::wstring(kBackupRoot) + L"\\Settings");
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->WriteInt(L"BackupsMax", 17));
    auto root = platform::RegKey::Create(HKEY_CURRENT_USER, kBackupRoot);
    ASSERT_TRUE(root->WriteString(L"Language", L"mine.lng"));
  }
  static std::optional<std::wstring> Language() {
    auto key = platform::RegKey::Open(HKEY_CURRENT_USER, kSuite);
    return key ? key->ReadString(L"Language") : std::nullopt;
  }
  test::ScratchRegistry registry;
};

TEST_F(PortableSwap, LeavesEverythingAloneUnlessAPortableRunLeftABackup) {
  EXPECT_EQ(UndoPortableSwap(), SwapUndo::kNothing);
  Seed(false, true);
  EXPECT_EQ(UndoPortableSwap(), SwapUndo::kNothing);
  EXPECT_EQ(Language(), L"portable.lng");
  ASSERT_TRUE(platform::DeleteKeyTree(HKEY_CURRENT_USER, kBackupRoot));
  Seed(true, false);
  EXPECT_EQ(UndoPortableSwap(), SwapUndo::kNothing);
  EXPECT_EQ(Language(), L"portable.lng");
}

TEST_F(PortableSwap, PutsTheUsersSettingsBack) {
  Seed(true, true);
  EXPECT_EQ(UndoPortableSwap(), SwapUndo::kRestored);
  EXPECT_EQ(Language(), L"mine.lng");
  auto settings = platform::RegKey::Open(HKEY_CURRENT_USER, kSuite + L"\\Settings");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->ReadInt(L"BackupsMax"), 17u);
  EXPECT_FALSE(platform::RegKey::Open(HKEY_CURRENT_USER, kSuite)->HasValue(L"Portable"));
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, kBackupRoot));
}

TEST_F(PortableSwap, AFailedMoveKeepsTheBackupAndTriesAgainNextTime) {
  Seed(true, true);
  // The copy gets the top values across and then fails, as a key that cannot be read would make it.
  const KeyCopier failing = [](HKEY from, HKEY to, std::wstring_view source, std::wstring_view destination) {
    auto key = platform::RegKey::Open(from, source);
    auto target = platform::RegKey::Create(to, destination);
    if (key && target) Ignore(foundation::CopyRegValue(*key, *target, L"Language"));
    return Status(ERROR_ACCESS_DENIED);
  };
  EXPECT_EQ(UndoPortableSwap(failing), SwapUndo::kFailed);
  ASSERT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, std::wstring(kBackupRoot) + L"\\Settings"));
  EXPECT_EQ(platform::RegKey::Open(HKEY_CURRENT_USER, kSuite)->ReadBool(L"Portable"), true);

  EXPECT_EQ(UndoPortableSwap(), SwapUndo::kRestored);
  EXPECT_EQ(platform::RegKey::Open(HKEY_CURRENT_USER, kSuite + L"\\Settings")->ReadInt(L"BackupsMax"), 17u);
}

TEST(Skin, ReadsColoursAndTakesTheDefaultForABadOne) {
  const struct {
    std::wstring text;
    std::optional<COLORREF> colour;
  } cases[] = {{L"#1a5fa8", RGB(0x1a, 0x5f, 0xa8)}, {L"FFFFFF", RGB(255, 255, 255)},
               {L" #000000 ", RGB(0, 0, 0)},        {L"", std::nullopt},
               {L"#12345", std::nullopt},           {L"#1234567", std::nullopt},
               {L"#12G456", std::nullopt},          {L"red", std::nullopt},
               {L"#-12345", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseColour(c.text), c.colour) << formats::ToUtf8(c.text);

  test::ScratchFolder folder;
  folder.Write(L"skins\\skin.ini", "[Skin]\r\nmain= art\\main.png \r\n[Colours]\r\ntext=#102030\r\nmuted=grey\r\n");
  const Skin skin = Skin::Read(folder.Path());
  EXPECT_EQ(skin.Image(L"main"), folder.Path() + L"skins\\art\\main.png");
  EXPECT_EQ(skin.Image(L"btnclose"), L"");
  EXPECT_EQ(skin.Colour(L"text", 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(skin.Colour(L"muted", RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(skin.Colour(L"caption", RGB(4, 5, 6)), RGB(4, 5, 6));
}

TEST(Skin, TakesTheCentrePixelAndScalesByAveraging) {
  components::Bitmap image(4, 3, RGB(10, 20, 30));
  // Row round(1.5) is 2: a half goes to the even neighbour.
  image.Fill({2, 2, 3, 3}, RGB(200, 100, 50));
  EXPECT_EQ(CenterPixelColor(image, 0), RGB(200, 100, 50));
  EXPECT_EQ(CenterPixelColor(components::Bitmap(), RGB(1, 1, 1)), RGB(1, 1, 1));

  // Halving a two-by-two checker of black and white gives grey; the drawn size follows the dpi.
  components::Bitmap checker(2, 2, RGB(0, 0, 0));
  checker.Fill({0, 0, 1, 1}, RGB(255, 255, 255));
  checker.Fill({1, 1, 2, 2}, RGB(255, 255, 255));
  const components::Bitmap half = ScaledToDpi(checker, 96);
  ASSERT_EQ(half.Width(), 1);
  const COLORREF grey = half.Pixel(0, 0);
  EXPECT_NEAR(GetRValue(grey), 128, 1);
  EXPECT_NEAR(GetBValue(grey), 128, 1);
  EXPECT_EQ(ScaledToDpi(components::Bitmap(40, 20), 144).Size().cx, 30);
  EXPECT_EQ(ScaledToDpi(components::Bitmap(40, 20), 144).Size().cy, 15);
}

}  // namespace
}  // namespace integrator
