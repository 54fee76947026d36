#include "engines/registry/key_walk.h"

#include <vector>

#include "engines/registry/keys.h"
#include "engines/registry/path_test.h"
#include "engines/registry/texts.h"
#include "formats/strings.h"

namespace engines::registry {
namespace {

constexpr std::wstring_view kHiveSkipList[] = {
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\CLASSES\\",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\FONTS\\",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\HELP\\",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\HTML HELP\\",
    L"HKEY_LOCAL_MACHINE\\SYSTEM\\CURRENTCONTROLSET\\SERVICES\\",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\SHAREDDLLS\\",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\",
    L"HKEY_LOCAL_MACHINE\\SYSTEM\\CURRENTCONTROLSET\\SERVICES\\VXD\\",
    L"HKEY_LOCAL_MACHINE\\SYSTEM\\CURRENTCONTROLSET\\CONTROL\\VIRTUALDEVICEDRIVERS\\",
    L"HKEY_CURRENT_USER\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER\\FILEEXTS\\",
    L"HKEY_CURRENT_USER\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER\\COMDLG32\\OPENSAVEMRU\\",
    L"HKEY_CURRENT_USER\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER\\USER SHELL FOLDERS\\",
    L"HKEY_CURRENT_USER\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER\\SHELL FOLDERS\\",
    L"HKEY_CURRENT_USER\\APPEVENTS\\SCHEMES\\APPS\\",
    L"HKEY_CURRENT_USER\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER\\MENUORDER\\START MENU2\\PROGRAMS\\",
    L"HKEY_LOCAL_MACHINE\\SYSTEM\\",
};

// Deeper than the registry itself allows; the bound keeps a linked loop from recursing without end.
constexpr int kDeepest = 512;
// The longest value name the registry allows, with its terminating NUL.
constexpr DWORD kNameBuffer = 16384;
// A string value larger than this holds no path worth testing.
constexpr DWORD kLargestData = 1 << 20;

class Walker {
 public:
  Walker(CheckContext& context, HKEY root, double part, SkipList skip)
      : context_(context),
        root_(root),
        part_(part),
        skip_(skip),
        rootName_(formats::Upper(platform::RootKeyToName(root))),
        name_(kNameBuffer, L'\0'),
        data_(4096) {}

  void Walk(std::wstring_view keyPath) {
    path_ = keyPath;
    Walk(root_, platform::KeyPath(keyPath), 0);
  }

 private:
  void Walk(HKEY parent, std::wstring_view subKey, int depth) {
    if (Skipped()) return;
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(parent, std::wstring(subKey).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return;
    const platform::KeyHandle key(opened);
    TestValues(key.Get());
    if (context_.Stopped() || depth >= kDeepest) return;

    formats::Strings names = SubKeyNames(key.Get());
    if (path_.size() >= 7 && formats::SameText(std::wstring_view(path_).substr(path_.size() - 7), L"\\system")) {
      names = {L"CurrentControlSet"};
    }
    const size_t length = path_.size();
    for (const std::wstring& name : names) {
      if (context_.Stopped() || formats::SameText(name, L"wow6432node")) break;
      path_.append(L"\\").append(name);
      Walk(key.Get(), name, depth + 1);
      path_.resize(length);
    }
  }

  bool Skipped() const {
    if (skip_.empty()) return false;
    const std::wstring location = rootName_ + formats::Upper(path_) + L"\\";
    for (std::wstring_view entry : skip_) {
      if (location.find(entry) != location.npos) return true;
    }
    return false;
  }

  void TestValues(HKEY key) {
    for (DWORD index = 0; !context_.Stopped();) {
      DWORD nameLength = kNameBuffer, type = 0, size = static_cast<DWORD>(data_.size());
      const LONG code = ::RegEnumValueW(key, index, name_.data(), &nameLength, nullptr, &type, data_.data(), &size);
      if (code == ERROR_MORE_DATA) {
        // Grow for a string that may hold a path; step over anything larger.
        if (size <= data_.size() || size > kLargestData) {
          ++index;
        } else {
          data_.resize(size);
        }
        continue;
      }
      if (code != ERROR_SUCCESS) return;
      ++index;
      if (type != REG_SZ && type != REG_EXPAND_SZ) continue;
      std::wstring_view data(reinterpret_cast<const wchar_t*>(data_.data()), size / sizeof(wchar_t));
      data = data.substr(0, data.find(L'\0'));
      const std::wstring_view name(name_.data(), nameLength);
      status_.assign(path_.empty() ? path_ : path_.substr(1)).append(L"\\").append(name);
      context_.Progress(part_, status_);
      if (!PathIsValid(data)) {
        context_.Report(root_, path_, name, data, IssueKind::kValue,
                        foundation::Text(text::RegMissingFile, name, data));
      }
    }
  }

  static formats::Strings SubKeyNames(HKEY key) {
    formats::Strings names;
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
      DWORD length = std::size(name);
      if (::RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      names.emplace_back(name, length);
    }
    return names;
  }

  CheckContext& context_;
  HKEY root_;
  double part_;
  SkipList skip_;
  std::wstring rootName_;
  // The key being walked, with its leading backslash.
  std::wstring path_;
  std::wstring name_, status_;
  std::vector<BYTE> data_;
};

}  // namespace

SkipList HiveSkipList() { return kHiveSkipList; }

void ScanKeyTree(CheckContext& context, HKEY root, double part, SkipList skip, std::wstring_view keyPath) {
  Walker(context, root, part, skip).Walk(keyPath);
}

void ScanHive(CheckContext& context, HKEY root) {
  if (root != HKEY_USERS) {
    ScanKeyTree(context, root, 100, HiveSkipList(), L"");
    return;
  }
  const formats::Strings hives = SubKeys(root, L"");
  for (size_t i = 0; i < hives.size() && !context.Stopped(); ++i) {
    ScanKeyTree(context, root, (i + 1) * 100.0 / hives.size(), HiveSkipList(), L"\\" + hives[i]);
  }
}

}  // namespace engines::registry
