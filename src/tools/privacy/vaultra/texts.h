// The texts of Vaultra.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

inline constexpr foundation::TextId Vaultra{27001};
inline constexpr foundation::TextId EncryptTab{27002};
inline constexpr foundation::TextId DecryptTab{27003};
inline constexpr foundation::TextId SourceLabel{27004};
inline constexpr foundation::TextId PasswordLabel{27005};
inline constexpr foundation::TextId ConfirmLabel{27006};
inline constexpr foundation::TextId HintLabel{27007};
inline constexpr foundation::TextId DeleteSource{27008};
inline constexpr foundation::TextId MakeProgram{27009};
inline constexpr foundation::TextId EncryptButton{27010};
inline constexpr foundation::TextId EncryptedLabel{27011};
inline constexpr foundation::TextId DecryptPasswordLabel{27012};
inline constexpr foundation::TextId PasswordHint{27013};
inline constexpr foundation::TextId FolderLabel{27014};
inline constexpr foundation::TextId OpenFolderWhenDone{27015};
inline constexpr foundation::TextId DecryptButton{27016};
inline constexpr foundation::TextId NoSource{27017};
inline constexpr foundation::TextId SourceMissing{27018};
inline constexpr foundation::TextId ShortPassword{27019};
inline constexpr foundation::TextId PasswordsDiffer{27020};
inline constexpr foundation::TextId ReplaceOutputs{27021};
inline constexpr foundation::TextId Encrypted{27022};
inline constexpr foundation::TextId EncryptedFilter{27023};
inline constexpr foundation::TextId NotEncrypted{27024};
inline constexpr foundation::TextId NoEncrypted{27025};
inline constexpr foundation::TextId EncryptedMissing{27026};
inline constexpr foundation::TextId NoFolder{27027};
inline constexpr foundation::TextId FolderNotCreated{27028};
inline constexpr foundation::TextId ReplaceOutput{27029};
inline constexpr foundation::TextId Decrypted{27030};
inline constexpr foundation::TextId WrongPassword{27031};
inline constexpr foundation::TextId ChooseFolder{27032};
inline constexpr foundation::TextId Failed{27033};
inline constexpr foundation::TextId Encrypting{27034};
inline constexpr foundation::TextId Decrypting{27035};
inline constexpr foundation::TextId NotCreated{28019};
inline constexpr foundation::TextId NotOpened{28020};

inline constexpr foundation::TextId VaultraLine{95540};
inline constexpr foundation::TextId DecrypterMissing{95542};
inline constexpr foundation::TextId NotVerified{95543};
inline constexpr foundation::TextId Reason{95544};
inline constexpr foundation::TextId Stopped{95545};
inline constexpr foundation::TextId AllFiles{95546};
inline constexpr foundation::TextId WriteFailed{95547};
inline constexpr foundation::TextId ProgramFailed{95548};
inline constexpr foundation::TextId TooShort{95549};
inline constexpr foundation::TextId NoHint{95550};
inline constexpr foundation::TextId SourceKept{95551};
inline constexpr foundation::TextId PartLeft{95552};
}  // namespace text
