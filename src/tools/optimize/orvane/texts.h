// The texts of Orvane.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId Stop{10006};

inline constexpr foundation::TextId Orvane{19001};
inline constexpr foundation::TextId Explorer{19003};
inline constexpr foundation::TextId CommandPrompt{19004};
inline constexpr foundation::TextId DeleteEntry{19005};
inline constexpr foundation::TextId ViewToolbar{19006};
inline constexpr foundation::TextId ViewStatusbar{19007};
inline constexpr foundation::TextId ViewExtensions{19008};
inline constexpr foundation::TextId ViewFiles{19009};
inline constexpr foundation::TextId Files{19010};
inline constexpr foundation::TextId Folders{19011};
inline constexpr foundation::TextId Attributes{19012};
inline constexpr foundation::TextId Share{19013};
inline constexpr foundation::TextId Extension{19014};
inline constexpr foundation::TextId Type{19015};
inline constexpr foundation::TextId FileColumn{19016};
inline constexpr foundation::TextId Folder{19017};
inline constexpr foundation::TextId DateEntry{19018};
inline constexpr foundation::TextId Sorting{19019};
inline constexpr foundation::TextId FilesHere{19020};
inline constexpr foundation::TextId AllDrives{19021};
inline constexpr foundation::TextId SelectCaption{19022};
inline constexpr foundation::TextId AllLocalDrives{19023};
inline constexpr foundation::TextId IndividualDrives{19024};
inline constexpr foundation::TextId AFolder{19025};
inline constexpr foundation::TextId Used{19028};

inline constexpr foundation::TextId HeadingLine{95840};
inline constexpr foundation::TextId Open{95841};
inline constexpr foundation::TextId SelectLine{95842};
inline constexpr foundation::TextId Unreadable{95843};
inline constexpr foundation::TextId Scanned{95844};
inline constexpr foundation::TextId NothingScanned{95845};
inline constexpr foundation::TextId LinkDeleteQuestion{95846};
inline constexpr foundation::TextId NotDeleted{95847};
inline constexpr foundation::TextId LargeFiles{95848};
inline constexpr foundation::TextId ByExtension{95849};
inline constexpr foundation::TextId Scanning{95850};
}  // namespace text
