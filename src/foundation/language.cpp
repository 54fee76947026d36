#include "foundation/language.h"

#include <map>
#include <shared_mutex>

#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace foundation {
namespace {

using Texts = std::map<std::wstring, std::wstring>;

// Workers look texts up while the GUI thread may load another language.
struct Language {
  std::shared_mutex lock;
  Texts chosen, english;
};
Language& Loaded() {
  static Language language;
  return language;
}

// "id = text": the id without blanks, the text without trailing blanks (those after "=" go at lookup). The first
// line of an id wins; lines without "=" name nothing.
Result<Texts> ReadLanguageFile(const std::wstring& path) {
  auto content = platform::ReadTextFile(path, 8 << 20);
  if (!content) return content.Error();
  Texts texts;
  for (const std::wstring& line : formats::SplitLines(*content)) {
    const size_t equals = line.find(L'=');
    if (equals == line.npos) continue;
    std::wstring value = formats::Trim(std::wstring_view(line).substr(equals));
    texts.try_emplace(formats::Trim(std::wstring_view(line).substr(0, equals)), value.substr(1));
  }
  return texts;
}

std::wstring Lookup(const Texts& texts, const std::wstring& id) {
  const auto found = texts.find(id);
  return found == texts.end() ? std::wstring() : found->second;
}

}  // namespace

std::wstring Text(TextId id, std::wstring_view s, std::wstring_view s2) {
  const std::wstring key = std::to_wstring(id.value);
  std::wstring text;
  {
    Language& language = Loaded();
    std::shared_lock reading(language.lock);
    text = Lookup(language.chosen, key);
    // An empty text in the chosen language falls back as well.
    if (text.empty()) text = Lookup(language.english, key);
  }
  // The blanks after "=" are the file's, not the argument's.
  const size_t start = text.find_first_not_of(L" \t");
  text.erase(0, start == text.npos ? text.size() : start);
  text = formats::FillPlaceholders(text, {{L"%s2", s2}, {L"%s", s}});
  return formats::ReplaceText(text, L"&", L"&&");
}

FileStatus LoadLanguage(std::wstring_view programFolder) {
  const std::wstring languages = platform::JoinPath(programFolder, L"languages\\");
  const std::wstring defaultSkin = platform::JoinPath(programFolder, L"skins\\Default\\skin.ini");
  std::wstring language, skin;
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kSettingsRoot)) {
    language = key->ReadString(L"Language").value_or(L"");
    if (language.empty() || !platform::FileExists(languages + language)) {
      language = L"english.lng";
      Ignore(key->WriteString(L"Language", language));
    }
    skin = key->ReadString(L"Skin").value_or(L"");
    if (skin.empty() || !platform::FileExists(skin)) {
      skin = defaultSkin;
      Ignore(key->WriteString(L"Skin", skin));
    }
  } else {
    // Without the settings root there is no choice to read: English and the default skin.
    language = L"english.lng";
    skin = defaultSkin;
  }

  const std::wstring englishFile = languages + L"english.lng", chosenFile = languages + language;
  auto english = ReadLanguageFile(englishFile);
  if (!english) return {englishFile, english.Error()};
  Result<Texts> chosen = *english;
  if (!formats::SameText(language, L"english.lng")) {
    chosen = ReadLanguageFile(chosenFile);
    if (!chosen) return {chosenFile, chosen.Error()};
  }

  Language& loaded = Loaded();
  {
    std::unique_lock writing(loaded.lock);
    loaded.english = std::move(*english);
    loaded.chosen = std::move(*chosen);
  }
  GlobalVars& vars = detail::MutableGlobals();
  vars.languageFile = language;
  vars.skinFile = skin;
  return {};
}

}  // namespace foundation
