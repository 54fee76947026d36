// The texts of Slivary.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

inline constexpr foundation::TextId Slivary{28001};
inline constexpr foundation::TextId SplitTab{28002};
inline constexpr foundation::TextId JoinTab{28003};
inline constexpr foundation::TextId SourceLabel{28004};
inline constexpr foundation::TextId PieceFolderLabel{28005};
inline constexpr foundation::TextId PieceSize{28006};
inline constexpr foundation::TextId Floppy{28007};
inline constexpr foundation::TextId Zip100{28008};
inline constexpr foundation::TextId Gigabyte{28009};
inline constexpr foundation::TextId Dvd{28010};
inline constexpr foundation::TextId UserSize{28011};
inline constexpr foundation::TextId Estimate{28012};
inline constexpr foundation::TextId SelfJoining{28013};
inline constexpr foundation::TextId SplitButton{28014};
inline constexpr foundation::TextId PieceLabel{28015};
inline constexpr foundation::TextId SetInformation{28016};
inline constexpr foundation::TextId JoinFolderLabel{28017};
inline constexpr foundation::TextId JoinButton{28018};
inline constexpr foundation::TextId NotCreated{28019};
inline constexpr foundation::TextId NotOpened{28020};
inline constexpr foundation::TextId NoSource{28021};
inline constexpr foundation::TextId SourceMissing{28022};
inline constexpr foundation::TextId OnePiece{28023};
inline constexpr foundation::TextId NoFolder{28024};
inline constexpr foundation::TextId FolderNotCreated{28025};
inline constexpr foundation::TextId NoRoom{28026};
inline constexpr foundation::TextId Split{28027};
inline constexpr foundation::TextId ChoosePieceFolder{28028};
inline constexpr foundation::TextId PieceFilter{28029};
inline constexpr foundation::TextId SetName{28030};
inline constexpr foundation::TextId SetSize{28031};
inline constexpr foundation::TextId SetCount{28032};
inline constexpr foundation::TextId NotAPiece{28033};
inline constexpr foundation::TextId PiecesMissing{28034};
inline constexpr foundation::TextId ReplaceOutput{28035};
inline constexpr foundation::TextId Joined{28036};
inline constexpr foundation::TextId ChooseJoinFolder{28037};
inline constexpr foundation::TextId Failed{28038};
inline constexpr foundation::TextId Splitting{28039};
inline constexpr foundation::TextId Joining{28040};

inline constexpr foundation::TextId SlivaryLine{95500};
inline constexpr foundation::TextId JoinerMissing{95502};
inline constexpr foundation::TextId SourceUnreadable{95503};
inline constexpr foundation::TextId PieceUnwritten{95504};
inline constexpr foundation::TextId PieceUnreadable{95505};
inline constexpr foundation::TextId ForeignPiece{95506};
inline constexpr foundation::TextId SwappedPiece{95507};
inline constexpr foundation::TextId OtherSetPiece{95508};
inline constexpr foundation::TextId PieceLength{95509};
inline constexpr foundation::TextId SetLength{95510};
inline constexpr foundation::TextId OutputUnwritten{95511};
inline constexpr foundation::TextId Stopped{95512};
inline constexpr foundation::TextId NothingJoined{95513};
inline constexpr foundation::TextId DamagedSet{95514};
inline constexpr foundation::TextId Reason{95515};
inline constexpr foundation::TextId PiecesStay{95516};
inline constexpr foundation::TextId UserSizeRange{95517};
inline constexpr foundation::TextId Megabytes{95518};
inline constexpr foundation::TextId AllFiles{95519};
inline constexpr foundation::TextId JoinerUnreadable{95520};
}  // namespace text
