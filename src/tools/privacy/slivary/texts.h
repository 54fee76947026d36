// The texts of Slivary.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

constexpr foundation::TextId Slivary{28001};
constexpr foundation::TextId SplitTab{28002};
constexpr foundation::TextId JoinTab{28003};
constexpr foundation::TextId SourceLabel{28004};
constexpr foundation::TextId PieceFolderLabel{28005};
constexpr foundation::TextId PieceSize{28006};
constexpr foundation::TextId Floppy{28007};
constexpr foundation::TextId Zip100{28008};
constexpr foundation::TextId Gigabyte{28009};
constexpr foundation::TextId Dvd{28010};
constexpr foundation::TextId UserSize{28011};
constexpr foundation::TextId Estimate{28012};
constexpr foundation::TextId SelfJoining{28013};
constexpr foundation::TextId SplitButton{28014};
constexpr foundation::TextId PieceLabel{28015};
constexpr foundation::TextId SetInformation{28016};
constexpr foundation::TextId JoinFolderLabel{28017};
constexpr foundation::TextId JoinButton{28018};
constexpr foundation::TextId NotCreated{28019};
constexpr foundation::TextId NotOpened{28020};
constexpr foundation::TextId NoSource{28021};
constexpr foundation::TextId SourceMissing{28022};
constexpr foundation::TextId OnePiece{28023};
constexpr foundation::TextId NoFolder{28024};
constexpr foundation::TextId FolderNotCreated{28025};
constexpr foundation::TextId NoRoom{28026};
constexpr foundation::TextId Split{28027};
constexpr foundation::TextId ChoosePieceFolder{28028};
constexpr foundation::TextId PieceFilter{28029};
constexpr foundation::TextId SetName{28030};
constexpr foundation::TextId SetSize{28031};
constexpr foundation::TextId SetCount{28032};
constexpr foundation::TextId NotAPiece{28033};
constexpr foundation::TextId PiecesMissing{28034};
constexpr foundation::TextId ReplaceOutput{28035};
constexpr foundation::TextId Joined{28036};
constexpr foundation::TextId ChooseJoinFolder{28037};
constexpr foundation::TextId Failed{28038};
constexpr foundation::TextId Splitting{28039};
constexpr foundation::TextId Joining{28040};

constexpr foundation::TextId SlivaryLine{95500};
constexpr foundation::TextId JoinerMissing{95502};
constexpr foundation::TextId SourceUnreadable{95503};
constexpr foundation::TextId PieceUnwritten{95504};
constexpr foundation::TextId PieceUnreadable{95505};
constexpr foundation::TextId ForeignPiece{95506};
constexpr foundation::TextId SwappedPiece{95507};
constexpr foundation::TextId OtherSetPiece{95508};
constexpr foundation::TextId PieceLength{95509};
constexpr foundation::TextId SetLength{95510};
constexpr foundation::TextId OutputUnwritten{95511};
constexpr foundation::TextId Stopped{95512};
constexpr foundation::TextId NothingJoined{95513};
constexpr foundation::TextId DamagedSet{95514};
constexpr foundation::TextId Reason{95515};
constexpr foundation::TextId PiecesStay{95516};
constexpr foundation::TextId UserSizeRange{95517};
constexpr foundation::TextId Megabytes{95518};
constexpr foundation::TextId AllFiles{95519};
constexpr foundation::TextId JoinerUnreadable{95520};
}  // namespace text
