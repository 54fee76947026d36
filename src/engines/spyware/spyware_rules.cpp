#include "engines/spyware/spyware_rules.h"

#include <rapidxml/rapidxml.hpp>

#include "foundation/data_files.h"
#include "platform/files.h"

namespace engines {
namespace {

using Node = rapidxml::xml_node<char>;

std::wstring TextOf(const char* text, size_t size) { return formats::FromUtf8(std::string_view(text, size)); }

// Text between elements is a node of its own; only elements count.
const Node* Element(const Node* node) {
  while (node && node->type() != rapidxml::node_element) node = node->next_sibling();
  return node;
}
const Node* FirstElement(const Node& parent) { return Element(parent.first_node()); }
const Node* NextElement(const Node& node) { return Element(node.next_sibling()); }

std::vector<SpywareSignature> ReadSignatures(const Node& root) {
  std::vector<SpywareSignature> signatures;
  for (const Node* entry = FirstElement(root); entry; entry = NextElement(*entry)) {
    SpywareSignature signature;
    const Node* child = FirstElement(*entry);
    if (!child) continue;
    signature.name = formats::Trim(TextOf(child->value(), child->value_size()));
    for (child = NextElement(*child); child; child = NextElement(*child)) {
      signature.traces.push_back(
          {TextOf(child->name(), child->name_size()), formats::Trim(TextOf(child->value(), child->value_size()))});
    }
    signatures.push_back(std::move(signature));
  }
  return signatures;
}

}  // namespace

Result<std::vector<SpywareSignature>> ParseSignatures(std::wstring_view xml) {
  // The parser writes into its text and needs it to end with a NUL.
  std::string text = formats::ToUtf8(xml);
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  rapidxml::xml_document<char> document;
  try {
    document.parse<rapidxml::parse_trim_whitespace>(text.data());
  } catch (const rapidxml::parse_error&) {
    return error::BadFormat;
  }
  const Node* root = FirstElement(document);
  if (!root) return error::BadFormat;
  return ReadSignatures(*root);
}

std::vector<AddOnRule> ParseAddOnRules(const formats::Strings& lines) {
  std::vector<AddOnRule> rules;
  for (const std::wstring& line : lines) {
    const std::wstring trimmed = formats::Trim(line);
    if (trimmed.empty() || trimmed.starts_with(L';')) continue;
    const size_t first = trimmed.find(L'='), second = trimmed.find(L'=', first + 1);
    if (first == std::wstring::npos || second == std::wstring::npos) continue;
    AddOnRule rule{formats::Trim(trimmed.substr(0, first)), {}, formats::Trim(trimmed.substr(second + 1))};
    for (const std::wstring& mask : formats::Split(trimmed.substr(first + 1, second - first - 1), L',')) {
      std::wstring cleaned = formats::Lower(formats::Trim(mask));
      if (!cleaned.empty()) rule.masks.push_back(std::move(cleaned));
    }
    rules.push_back(std::move(rule));
  }
  return rules;
}

foundation::FileStatus LoadSpywareRules(std::wstring_view dataFolder, SpywareRules& rules) {
  const std::wstring folder = platform::IncludeTrailingSlash(dataFolder);
  const std::wstring signatures = folder + L"xdata.dat", helpers = folder + L"xb.dat", toolbars = folder + L"xt.dat";
  const auto xml = foundation::LoadDataList(signatures);
  if (!xml) return {signatures, xml.Error()};
  auto parsed = ParseSignatures(formats::Join(*xml, L"\n"));
  if (!parsed) return {signatures, parsed.Error()};
  const auto helperLines = foundation::LoadDataList(helpers);
  if (!helperLines) return {helpers, helperLines.Error()};
  const auto toolbarLines = foundation::LoadDataList(toolbars);
  if (!toolbarLines) return {toolbars, toolbarLines.Error()};
  rules = {std::move(*parsed), ParseAddOnRules(*helperLines), ParseAddOnRules(*toolbarLines)};
  return {};
}

}  // namespace engines
