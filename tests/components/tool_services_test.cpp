#include "foundation/registry_copy.h"
#include "foundation/volume_label.h"
#include "registry_tree.h"
#include "support/support.h"

namespace foundation {
namespace {

using platform::RegKey;
using platform::RegValue;

TEST(RegistryCopy, ATreeArrivesWithEveryTypeAndByteAndKeepsWhatWasThere) {
  test::ScratchRegistry registry;
  const std::vector<RegValue> values = test::AwkwardValues(L"Software\\Injected");
  test::Plant(HKEY_CURRENT_USER, L"Software\\From",
              {{L"", values}, {L"one", values}, {L"one\\two", values}, {L"one\\two\\three", {}}, {L"empty", {}}});
  test::Plant(HKEY_CURRENT_USER, L"Software\\To",
              {{L"", {RegValue::FromString(L"kept", L"k"), RegValue::FromString(L"plain", L"overwritten")}}});

  EXPECT_TRUE(CopyRegKey(HKEY_CURRENT_USER, HKEY_CURRENT_USER, L"\\Software\\From", L"\\Software\\To"));

  test::Tree expected = test::Snapshot(HKEY_CURRENT_USER, L"Software\\From");
  ASSERT_EQ(expected.size(), 5u);
  expected.front().values.push_back(RegValue::FromString(L"kept", L"k"));
  std::ranges::sort(expected.front().values, {}, &RegValue::name);
  EXPECT_EQ(test::Snapshot(HKEY_CURRENT_USER, L"Software\\To"), expected);
}

TEST(RegistryCopy, AMissingSourceCreatesNothingAndSaysSo) {
  test::ScratchRegistry registry;
  EXPECT_TRUE(CopyRegKey(HKEY_CURRENT_USER, HKEY_CURRENT_USER, L"\\Software\\Missing", L"\\Software\\To").NotFound());
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, L"Software\\To"));

  auto from = RegKey::Create(HKEY_CURRENT_USER, L"Software\\From");
  auto to = RegKey::Create(HKEY_CURRENT_USER, L"Software\\To");
  ASSERT_TRUE(from && to);
  const RegValue multi = {L"multi", REG_MULTI_SZ, formats::ToUtf16(std::wstring(L"a\0\0", 3))};
  ASSERT_TRUE(from->Write(multi));
  EXPECT_TRUE(CopyRegValue(*from, *to, L"missing").NotFound());
  EXPECT_TRUE(CopyRegValue(*from, *to, L"multi"));
  EXPECT_EQ(to->Values().Or({}), std::vector<RegValue>{multi});
}

// Wine gives its C: no label and reads a new one only when it starts, so only the empty cases can be shown here.
TEST(VolumeLabel, IsEmptyForADriveWithoutOneOrWithoutAVolume) {
  EXPECT_EQ(GetVolumeLabel(L"C:\\"), L"");
  EXPECT_EQ(GetVolumeLabel(L"Q:\\"), L"");
}

}  // namespace
}  // namespace foundation
