// The entry of every test program that runs under Wine.
#include <gmock/gmock.h>

#include "formats/strings.h"
#include "platform/thread.h"
#include "ui/message_box.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  platform::GuiQueue::Install();
  // A box that no test expects would wait for a user that is not there.
  ui::SetMessageBoxAnswerer([](std::wstring_view text, std::wstring_view caption, UINT) {
    ADD_FAILURE() << "unexpected message box: " << formats::ToUtf8(caption) << ": " << formats::ToUtf8(text);
    return IDCANCEL;
  });
  return RUN_ALL_TESTS();
}
