#include "foundation/result_lists.h"

namespace foundation {

void ResultLists::Clear() {
  registry.clear();
  shortcuts.clear();
  startup.clear();
  junk.clear();
  spyware.clear();
  privacyReport.clear();
}

ResultLists& Results() {
  static ResultLists lists;
  return lists;
}

FileStatus CreateResultLists(std::wstring_view programFolder) {
  return LoadRegistryExclusions(Results().exclusions, programFolder);
}

}  // namespace foundation
