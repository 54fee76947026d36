// Writing the registry entries that the tests seed, and collecting what a check reports.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engines/registry/checks.h"
#include "formats/strings.h"
#include "platform/registry.h"
#include "support/support.h"

namespace engines::registry::seed {

inline void Key(HKEY root, std::wstring_view path) { ASSERT_TRUE(platform::RegKey::Create(root, path)); }

inline void Text(HKEY root, std::wstring_view path, std::wstring_view name, std::wstring_view text,
                 uint32_t type = REG_SZ) {
  auto key = platform::RegKey::Create(root, path);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->WriteString(name, text, type));
}

inline void Number(HKEY root, std::wstring_view path, std::wstring_view name, uint32_t number) {
  auto key = platform::RegKey::Create(root, path);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->WriteInt(name, number));
}

// "HKEY_CURRENT_USER\KEY|VALUE|KIND" for each issue, in upper case, so that a test compares the whole set at once.
inline std::string Describe(const RegData& issue) {
  return formats::ToUtf8(formats::Upper(platform::RootKeyToName(issue.root) + issue.key + L"|" + issue.valueName +
                                        L"|" + std::to_wstring(static_cast<int>(issue.kind))));
}

// Runs one check with its own work list and gathers its issues.
struct Collected {
  std::vector<RegData> issues;
  std::multiset<std::string> Described() const {
    std::multiset<std::string> described;
    for (const RegData& issue : issues) described.insert(Describe(issue));
    return described;
  }
};

inline Collected RunCheck(void (*check)(CheckContext&), CheckOptions options, WorkList& work,
                          std::stop_token stop = {}) {
  Collected collected;
  const CheckSink sink{{}, [&](RegData issue) { collected.issues.push_back(std::move(issue)); }};
  CheckContext context(stop, sink, work, std::move(options));
  check(context);
  return collected;
}

}  // namespace engines::registry::seed
