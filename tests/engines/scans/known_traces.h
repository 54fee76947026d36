// A computer of the years that the shipped rule lists cover: traces of several adware families, the legitimate
// browser add-ons of the same years, and programs that start at logon, each with its files on disk. The tests of
// the shipped lists seed it, in-process below scratch roots or for a program of its own in the prefix itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/bytes.h"
#include "platform/win.h"

namespace test {

// A key, or one value of it.
struct RegPlace {
  HKEY root;
  std::wstring key;
  std::optional<std::wstring> value;
};
bool Exists(const RegPlace& place);
// "ROOT\key|value" in lower case, as a finding of the spyware scan names it.
std::wstring Describe(const RegPlace& place);

struct StartupEntry {
  HKEY root;
  std::wstring name, command;
  // Where the entry is, as a RegPlace.
  RegPlace Place() const;
};

// Every add-on of the allow-list, registered with its server: helper objects, toolbars, a browser extension and a
// protocol. Returns the keys and values that must stay as they are.
std::vector<RegPlace> SeedAllowedAddOns();
// Traces of several adware families. Returns each trace as the spyware scan reports it.
std::vector<RegPlace> SeedSpywareTraces();
// Run values that the startup list rates 61 or more.
std::vector<StartupEntry> SeedUnwantedStartup();
// Run values that it rates as optional, needed or part of Windows, and one that it does not know.
std::vector<StartupEntry> SeedKeptStartup();

// The keys of the places, each once: a value stands for the key that holds it.
std::vector<RegPlace> KeysOf(const std::vector<RegPlace>& places);
// What the system's registry tool writes out for each of the keys in turn. `realRoot` gives the full name that a
// process of its own sees a root by.
formats::Bytes ExportKeys(const std::vector<RegPlace>& keys, const std::function<std::wstring(HKEY)>& realRoot,
                          const std::wstring& folder);

}  // namespace test
