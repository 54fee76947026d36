#include "support/support.h"
#include "ui/app.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/progress_view.h"

namespace ui {
namespace {

class SampleForm : public Form {
 public:
  SampleForm()
      : Form(nullptr, L"Sample"),
        heading(*this, ProgramIcon(32), L"Sample tool", L"Shows what a window of the suite looks like."),
        name(*this, L"&Name:"),
        nameEdit(*this),
        remember(*this, L"&Remember the name"),
        notes(*this, Edit::kText),
        progress(*this),
        help(*this, L"&Help"),
        ok(*this, L"OK"),
        cancel(*this, L"Cancel") {
    actOk.EnabledWhile([this] { return !nameEdit.Text().empty(); });
    actOk.OnExecute([this] { Close(IDOK); });
    ok.SetAction(actOk);
    AddAction(actOk);
    cancel.modalResult = IDCANCEL;
    SetDefaultButton(ok);
    SetCancelButton(cancel);
    progress.SetPercent(140);
    SetLayout(Column({heading.Layout(), Row({name, Stretch(nameEdit)}), remember, Stretch(notes), progress,
                      Row({help, Gap{}, ok, cancel})}));
    FitToContent(420, 300);
  }

  Heading heading;
  Label name;
  Edit nameEdit;
  CheckBox remember;
  Edit notes;
  ProgressBar progress;
  Button help, ok, cancel;
  Action actOk{L"OK"};
};

TEST(Form, LaysOutFollowsItsActionsAndClosesByKeyboard) {
  SampleForm form;
  form.ShowModeless();
  test::Pump();
  EXPECT_FALSE(form.ok.Enabled());
  form.nameEdit.SetText(L"Ada");
  test::Pump(std::chrono::milliseconds(300));
  EXPECT_TRUE(form.ok.Enabled());
  EXPECT_EQ(form.progress.Percent(), 100);
  EXPECT_THAT(test::ClippedTexts(form.Handle()), testing::IsEmpty());
  // The buttons sit at the bottom right, in one row.
  RECT ok, cancel, client = form.ClientRect();
  ::GetWindowRect(form.ok.Handle(), &ok);
  ::GetWindowRect(form.cancel.Handle(), &cancel);
  ::MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&cancel), 2);
  EXPECT_EQ(ok.top, [&] {
    RECT r;
    ::GetWindowRect(form.cancel.Handle(), &r);
    return r.top;
  }());
  EXPECT_NEAR(cancel.right, client.right - Scale(11), 1);
  test::Screenshot(form.Handle(), L"ui-sample");
}

// What every program's start does for its window thread: OLE, not only COM, which the shell's folder dialog, drag
// and drop and the clipboard need. The test runner sets up neither.
TEST(App, InitialiseMakesTheWindowThreadReadyForOle) {
  // Emptying the clipboard through OLE asks for OLE on the calling thread.
  EXPECT_EQ(::OleSetClipboard(nullptr), CO_E_NOTINITIALIZED);
  Initialise();
  EXPECT_EQ(::OleSetClipboard(nullptr), S_OK);
}

TEST(MessageBox, TextsLoseTheDoubledAmpersand) {
  test::MessageBoxes boxes({IDOK});
  EXPECT_EQ(MessageBox(nullptr, L"Tom && Jerry", L"A && B", MB_OK), IDOK);
  EXPECT_EQ(boxes.shown()[0].text, L"Tom & Jerry");
  EXPECT_EQ(boxes.shown()[0].caption, L"A & B");
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

TEST(ProgressView, ShortensStatusByItsRule) {
  const std::wstring text = L"C:\\Documents\\Settings\\Temp\\abcdefghijklm";  // 40 characters
  ASSERT_EQ(text.size(), 40u);
  EXPECT_EQ(ShortenStatus(text, 25, StatusRule::kText), L".." + text.substr(16));
  EXPECT_EQ(ShortenStatus(text, 25, StatusRule::kPath), L"C:\\.." + text.substr(19));
  EXPECT_EQ(ShortenStatus(text, 25, StatusRule::kWhole), text);
  EXPECT_EQ(ShortenStatus(L"short", 25, StatusRule::kPath), L"short");
}

}  // namespace
}  // namespace ui
