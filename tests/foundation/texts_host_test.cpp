// Every text id that the code names has an English text, so that no caption or message comes out empty.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "host/host.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Ids with a non-empty text in the English pieces: an empty text shows as nothing, as a missing one does.
std::set<long> EnglishIds(const fs::path& pieces) {
  static const std::regex kLine(R"(^[ \t]*(\d+)[ \t]*=[ \t]*\S)");
  std::set<long> ids;
  for (const auto& entry : fs::directory_iterator(pieces)) {
    if (entry.path().extension() != ".txt") continue;
    std::istringstream lines(Contents(entry.path()));
    for (std::string line; std::getline(lines, line);) {
      std::smatch match;
      if (std::regex_search(line, match, kLine)) ids.insert(std::stol(match[1]));
    }
  }
  return ids;
}

// "file: Name (id)" for each id that the sources name, as a named constant or in place, without an English text.
std::vector<std::string> MissingTexts(const fs::path& sources, const fs::path& pieces) {
  static const std::regex kId(R"(TextId\s*(\w*)\s*\{\s*(\d+)\s*\})");
  const std::set<long> english = EnglishIds(pieces);
  std::vector<std::string> missing;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".h" && file.extension() != ".cpp") continue;
    const std::string text = Contents(file);
    for (std::sregex_iterator match(text.begin(), text.end(), kId), end; match != end; ++match) {
      if (!english.contains(std::stol((*match)[2]))) {
        missing.push_back(fs::relative(file, sources).generic_string() + ": " + (*match)[1].str() + " (" +
                          (*match)[2].str() + ")");
      }
    }
  }
  std::ranges::sort(missing);
  return missing;
}

TEST(Texts, EveryIdThatTheCodeNamesHasAnEnglishText) {
  EXPECT_THAT(MissingTexts(SOURCE_DIR "/src", SOURCE_DIR "/assets/languages/english"), testing::IsEmpty());
}

TEST(Texts, NamesEachIdThatIsMissingOrEmpty) {
  test::HostFolder folder;
  fs::create_directories(folder / "src/tool");
  fs::create_directories(folder / "english");
  const std::string header =
      "namespace text {\n"
      "constexpr foundation::TextId Present{100};\n"
      "constexpr foundation::TextId Missing{101};\n"
      "constexpr foundation::TextId  Blank { 102 };\n"
      "}\n";
  test::WriteHostFile(folder / "src/tool/texts.h", formats::AsBytes(header));
  test::WriteHostFile(folder / "src/tool/main.cpp", formats::AsBytes("Text(foundation::TextId{103});\n"));
  test::WriteHostFile(folder / "english/tool.txt",
                      formats::AsBytes("[Language]\r\n100=Here\r\n102=   \r\n; 101=no\r\n"));
  EXPECT_THAT(
      MissingTexts(folder / "src", folder / "english"),
      testing::ElementsAre("tool/main.cpp:  (103)", "tool/texts.h: Blank (102)", "tool/texts.h: Missing (101)"));
}

}  // namespace
