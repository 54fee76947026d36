// The texts of Vaultra.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

constexpr foundation::TextId Vaultra{27001};
constexpr foundation::TextId EncryptTab{27002};
constexpr foundation::TextId DecryptTab{27003};
constexpr foundation::TextId SourceLabel{27004};
constexpr foundation::TextId PasswordLabel{27005};
constexpr foundation::TextId ConfirmLabel{27006};
constexpr foundation::TextId HintLabel{27007};
constexpr foundation::TextId DeleteSource{27008};
constexpr foundation::TextId MakeProgram{27009};
constexpr foundation::TextId EncryptButton{27010};
constexpr foundation::TextId EncryptedLabel{27011};
constexpr foundation::TextId DecryptPasswordLabel{27012};
constexpr foundation::TextId PasswordHint{27013};
constexpr foundation::TextId FolderLabel{27014};
constexpr foundation::TextId OpenFolderWhenDone{27015};
constexpr foundation::TextId DecryptButton{27016};
constexpr foundation::TextId NoSource{27017};
constexpr foundation::TextId SourceMissing{27018};
constexpr foundation::TextId ShortPassword{27019};
constexpr foundation::TextId PasswordsDiffer{27020};
constexpr foundation::TextId ReplaceOutputs{27021};
constexpr foundation::TextId Encrypted{27022};
constexpr foundation::TextId EncryptedFilter{27023};
constexpr foundation::TextId NotEncrypted{27024};
constexpr foundation::TextId NoEncrypted{27025};
constexpr foundation::TextId EncryptedMissing{27026};
constexpr foundation::TextId NoFolder{27027};
constexpr foundation::TextId FolderNotCreated{27028};
constexpr foundation::TextId ReplaceOutput{27029};
constexpr foundation::TextId Decrypted{27030};
constexpr foundation::TextId WrongPassword{27031};
constexpr foundation::TextId ChooseFolderEntry{27032};
constexpr foundation::TextId Failed{27033};
constexpr foundation::TextId Encrypting{27034};
constexpr foundation::TextId Decrypting{27035};
constexpr foundation::TextId NotCreated{28019};
constexpr foundation::TextId NotOpened{28020};

constexpr foundation::TextId VaultraLine{95540};
constexpr foundation::TextId DecrypterMissing{95542};
constexpr foundation::TextId NotVerified{95543};
constexpr foundation::TextId Reason{95544};
constexpr foundation::TextId Stopped{95545};
constexpr foundation::TextId AllFiles{95546};
constexpr foundation::TextId WriteFailed{95547};
constexpr foundation::TextId ProgramFailed{95548};
constexpr foundation::TextId TooShort{95549};
constexpr foundation::TextId NoHint{95550};
constexpr foundation::TextId SourceKept{95551};
constexpr foundation::TextId PartLeft{95552};
}  // namespace text
