// The texts of Orvane.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId Stop{10006};

constexpr foundation::TextId Orvane{19001};
constexpr foundation::TextId Explorer{19003};
constexpr foundation::TextId CommandPrompt{19004};
constexpr foundation::TextId DeleteEntry{19005};
constexpr foundation::TextId ViewToolbar{19006};
constexpr foundation::TextId ViewStatusbar{19007};
constexpr foundation::TextId ViewExtensions{19008};
constexpr foundation::TextId ViewFiles{19009};
constexpr foundation::TextId Files{19010};
constexpr foundation::TextId Folders{19011};
constexpr foundation::TextId Attributes{19012};
constexpr foundation::TextId Share{19013};
constexpr foundation::TextId Extension{19014};
constexpr foundation::TextId Type{19015};
constexpr foundation::TextId FileColumn{19016};
constexpr foundation::TextId Folder{19017};
constexpr foundation::TextId DateEntry{19018};
constexpr foundation::TextId Sorting{19019};
constexpr foundation::TextId FilesHere{19020};
constexpr foundation::TextId AllDrives{19021};
constexpr foundation::TextId SelectCaption{19022};
constexpr foundation::TextId AllLocalDrives{19023};
constexpr foundation::TextId IndividualDrives{19024};
constexpr foundation::TextId AFolder{19025};
constexpr foundation::TextId Used{19028};

constexpr foundation::TextId HeadingLine{95840};
constexpr foundation::TextId Open{95841};
constexpr foundation::TextId SelectLine{95842};
constexpr foundation::TextId Unreadable{95843};
constexpr foundation::TextId Scanned{95844};
constexpr foundation::TextId NothingScanned{95845};
constexpr foundation::TextId LinkDeleteQuestion{95846};
constexpr foundation::TextId NotDeleted{95847};
constexpr foundation::TextId LargeFiles{95848};
constexpr foundation::TextId ByExtension{95849};
constexpr foundation::TextId Scanning{95850};
}  // namespace text
