// Encrypting a file into "NAME.tfe" or a self-decrypting "NAME.exe", and decrypting it again, on the files
// themselves. The window calls these on its own thread; `progress` is where it shows the share done and serves its
// messages.
#pragma once

#include <stop_token>
#include <string>

#include "formats/encrypted_file.h"

namespace vaultra {

// "encryptexe.exe" beside the running program.
std::wstring DecrypterProgramPath();
// The major number of the running program's file version.
int32_t OwnMajorVersion();

struct EncryptJob {
  std::wstring source, password, hint;
  bool deleteSource = false, makeProgram = false;
};

// Where a job stopped; `step` is kDone when all went well.
struct Outcome {
  enum Step {
    kDone,
    kOpenSource,    // the file to read could not be opened
    kCreateOutput,  // the file to write could not be created
    kWrite,         // reading, encrypting, decrypting or writing failed, or the work was stopped
    kMakeProgram,   // the self-decrypting program could not be written
    kVerify,        // what was written does not decrypt back to the source
    kDeleteSource,  // all was written and checked, but the source could not be deleted
  } step = kDone;
  Status status;
  // The file that the step was about.
  std::wstring path;
  // The file made: the ".tfe", the ".exe" or the decrypted file.
  std::wstring result;
};

// Encrypts beside the source; the ".tfe" and ".exe" each take their names only when whole. The source is deleted only
// after the final file has been decrypted back to the source's bytes.
Outcome EncryptSource(const EncryptJob& job, const formats::Progress& progress, std::stop_token stop);

// Decrypts `file` into `output`, which takes its name only when whole. The password is checked before anything is
// written.
Outcome DecryptInto(std::wstring_view file, std::wstring_view output, std::wstring_view password,
                    const formats::Progress& progress, std::stop_token stop);

}  // namespace vaultra
