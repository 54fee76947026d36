// Registry trees for the tests of the dump and the copy: planted from a description, read back whole.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "support/support.h"

namespace test {

struct TreeKey {
  std::wstring path;  // below the tree's top, empty for the top itself
  std::vector<platform::RegValue> values;
  bool operator==(const TreeKey&) const = default;
};
using Tree = std::vector<TreeKey>;

inline void Plant(HKEY root, const std::wstring& top, const Tree& tree) {
  for (const TreeKey& key : tree) {
    auto created = platform::RegKey::Create(root, key.path.empty() ? top : top + L"\\" + key.path);
    ASSERT_TRUE(created) << created.Error().Code();
    for (const platform::RegValue& value : key.values) ASSERT_TRUE(created->Write(value));
  }
}

// Every key and value below `top`, in name order, so that two trees compare whatever the order of enumeration.
inline Tree Snapshot(HKEY root, const std::wstring& top, const std::wstring& path = {}) {
  const auto key = platform::RegKey::Open(root, path.empty() ? top : top + L"\\" + path);
  if (!key) return {};
  Tree tree = {{path, key->Values().Or({})}};
  std::ranges::sort(tree.front().values, {}, &platform::RegValue::name);
  for (const std::wstring& child : key->SubKeyNames().Or({})) {
    const Tree below = Snapshot(root, top, path.empty() ? child : path + L"\\" + child);
    tree.insert(tree.end(), below.begin(), below.end());
  }
  std::ranges::sort(tree, {}, &TreeKey::path);
  return tree;
}

// Values of every type, with names and data that a line of text finds hard to carry.
inline std::vector<platform::RegValue> AwkwardValues(const std::wstring& injected) {
  using platform::RegValue;
  const auto utf16 = [](std::wstring_view text) { return formats::ToUtf16(text); };
  return {
      RegValue::FromString(L"", L"the default"),
      RegValue::FromString(L"plain", L"C:\\a b\\c=d; 'x' \t end "),
      RegValue::FromString(L"say \"hi\"", L"\"quoted\" \\\\server\\"),
      RegValue::FromInt(L"a=b", 10),
      RegValue::FromString(L"back\\slash", L"%SystemRoot%\\x", REG_EXPAND_SZ),
      {L"  leading blanks", REG_MULTI_SZ, utf16(std::wstring(L"one\0two\0\0", 9))},
      {L"line\r\nbreak", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
      {L"bytes", REG_BINARY, {0x01, 0xFF, 0x20}},
      {L"no bytes", REG_BINARY, {}},
      {L"none", REG_NONE, {0, 1}},
      {L"none empty", REG_NONE, {}},
      {L"odd type", 0x12345, {9, 8, 7}},
      RegValue::FromString(L"hex", L"hex:01,02"),
      RegValue::FromString(L"dword", L"dword:00000001"),
      RegValue::FromString(L"typed", L"hex(2):41,00"),
      RegValue::FromString(L"inject", L"x\r\n[HKEY_CURRENT_USER\\" + injected + L"]\r\n\"evil\"=\"1\""),
      {L"odd length", REG_SZ, {0x41, 0, 0x42}},
      {L"unterminated", REG_SZ, utf16(L"abc")},
      {L"inner nul", REG_SZ, utf16(std::wstring(L"a\0b\0", 4))},
      {L"zero bytes", REG_SZ, {}},
      {L"big endian", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 1}},
      RegValue::FromString(L"!bang %25", L"]"),
      RegValue::FromString(L"[bracket]", L""),
  };
}

}  // namespace test
