// The registry scan's key walk against a bare enumeration of the same 50,000 keys and their values, in one run.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engines/registry/key_walk.h"
#include "platform/progress.h"
#include "platform/registry.h"

namespace {

constexpr std::wstring_view kRoot = L"Software\\TolvaneBench";
constexpr int kGroups = 250, kKeysPerGroup = 200;

// Mostly what a registry holds: names, numbers and flags; one key in ten also names a file, which the walk tests.
void MakeTree() {
  for (int group = 0; group < kGroups; ++group) {
    for (int item = 0; item < kKeysPerGroup; ++item) {
      auto key =
          platform::RegKey::Create(HKEY_CURRENT_USER, std::wstring(kRoot) + L"\\Vendor" + std::to_wstring(group) +
                                                          L"\\Item" + std::to_wstring(item));
      if (!key) continue;
      Ignore(key->WriteString(L"", L"Item " + std::to_wstring(item)));
      Ignore(key->WriteString(L"Description", L"A setting of some program, written as text"));
      Ignore(key->WriteInt(L"Count", item));
      Ignore(key->Write({L"Flags", REG_BINARY, formats::Bytes(16, 0x5A)}));
      if (item % 10 == 0) Ignore(key->WriteString(L"Location", L"C:\\windows\\win.ini"));
    }
  }
}

struct Counts {
  uint64_t keys = 0, values = 0;
};

// What any program would write by hand: the same calls for the same keys and values, nothing else.
void BareWalk(HKEY parent, const std::wstring& name, Counts& counts) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  ++counts.keys;
  static std::vector<wchar_t> valueName(16384);
  static std::vector<BYTE> data(4096);
  for (DWORD index = 0;; ++index) {
    DWORD nameLength = static_cast<DWORD>(valueName.size()), type = 0, size = static_cast<DWORD>(data.size());
    if (::RegEnumValueW(key, index, valueName.data(), &nameLength, nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS) {
      break;
    }
    ++counts.values;
  }
  std::vector<std::wstring> children;
  wchar_t child[256];
  for (DWORD index = 0;; ++index) {
    DWORD length = std::size(child);
    if (::RegEnumKeyExW(key, index, child, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    children.emplace_back(child, length);
  }
  for (const std::wstring& each : children) BareWalk(key, each, counts);
  ::RegCloseKey(key);
}

// Seconds that `run` takes.
template <class Run>
double Timed(Run run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  MakeTree();
  Counts bare;
  // As the scan runs it: every value's status goes to the progress that the window samples.
  uint64_t statuses = 0, issues = 0;
  platform::Progress progress;
  const engines::registry::CheckSink sink{[&](double part, std::wstring_view status) {
                                            progress.Set(static_cast<int>(part), status);
                                            ++statuses;
                                          },
                                          [&](foundation::RegData) { ++issues; }};
  engines::registry::WorkList work;
  // The rounds take turns, so that neither side gains from what the system does in the background meanwhile; the
  // first round of each only warms up.
  double bareTime = 1e9, walkTime = 1e9;
  for (int round = 0; round < 6; ++round) {
    const double bareRound = Timed([&] {
      bare = {};
      BareWalk(HKEY_CURRENT_USER, std::wstring(kRoot), bare);
    });
    const double walkRound = Timed([&] {
      statuses = issues = 0;
      engines::registry::CheckContext context({}, sink, work, {});
      engines::registry::ScanKeyTree(context, HKEY_CURRENT_USER, 50, {}, L"\\" + std::wstring(kRoot));
    });
    if (round == 0) continue;
    bareTime = std::min(bareTime, bareRound);
    walkTime = std::min(walkTime, walkRound);
  }
  Ignore(platform::DeleteKeyTree(HKEY_CURRENT_USER, kRoot));
  std::printf(
      "key walk over %llu keys, %llu string values tested, %llu issues: %.3f s; bare enumeration of %llu "
      "values: %.3f s\n",
      static_cast<unsigned long long>(bare.keys), static_cast<unsigned long long>(statuses),
      static_cast<unsigned long long>(issues), walkTime, static_cast<unsigned long long>(bare.values), bareTime);
  std::printf("key walk / bare enumeration: %.2f (limit 1.30)\n", walkTime / bareTime);
  return issues == 0 && walkTime <= 1.3 * bareTime ? 0 : 1;
}
