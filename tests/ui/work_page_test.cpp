#include "ui/work_page.h"
#include "support/support.h"

namespace ui {
namespace {

class WorkForm : public Form {
 public:
  WorkForm()
      : Form(nullptr, L"Work"),
        tabs(*this),
        first(*this, L"The first page"),
        start(*this, L"Start the long work"),
        second(*this, L"The second page"),
        work(*this, tabs, close),
        close(*this, L"Close") {
    tabs.Add(L"First", Column({first, Gap{}, Row({Gap{}, start})}));
    tabs.Add(L"Second", Column({second}));
    work.Add();
    work.SetTexts(L"Waiting", L"Cancel");
    work.MatchWidth({&start});
    close.OnClick = [this] { Close(); };
    SetCancelButton(close);
    OnCloseQuery = [this] { return work.QueryClose(); };
    SetLayout(Column({Stretch(tabs), Row({Gap{}, close})}));
    FitToContent(420, 260);
  }

  Tabs tabs;
  Label first;
  Button start;
  Label second;
  WorkPage work;
  Button close;
};

TEST(WorkPage, ShowsItselfAloneWhileWorkingAndHearsCancelAndClosing) {
  WorkForm form;
  form.ShowModeless();
  test::Pump();
  EXPECT_FALSE(form.tabs.TabShown(form.work.Page()));

  form.tabs.Select(1);
  form.work.Begin(L"Working", L"Copying the files...");
  EXPECT_TRUE(form.work.Busy());
  EXPECT_EQ(form.tabs.Selected(), form.work.Page());
  EXPECT_FALSE(form.tabs.TabShown(0));
  EXPECT_FALSE(form.tabs.TabShown(1));
  EXPECT_FALSE(form.close.Enabled());
  const HWND cancel = test::FindChild(form.Handle(), L"Cancel");
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(::GetFocus(), cancel);
  form.work.Show(40);
  EXPECT_THAT(test::ClippedTexts(form.Handle()), testing::IsEmpty());
  test::Screenshot(form.Handle(), L"work-page");

  // Cancel is heard at the next step of the work, when its messages are served.
  const std::stop_token token = form.work.Token();
  ::PostMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(cancel), BN_CLICKED),
                 reinterpret_cast<LPARAM>(cancel));
  EXPECT_FALSE(token.stop_requested());
  form.work.Show(50);
  EXPECT_TRUE(token.stop_requested());

  form.work.End(1);
  EXPECT_FALSE(form.work.Busy());
  EXPECT_EQ(form.tabs.Selected(), 1);
  EXPECT_TRUE(form.tabs.TabShown(0));
  EXPECT_FALSE(form.tabs.TabShown(form.work.Page()));
  EXPECT_TRUE(form.close.Enabled());
  EXPECT_FALSE(form.work.CloseAfterWork());

  // Each run has a fresh token; closing the window meanwhile stops the work and waits for it to end.
  form.work.Begin(L"Working", L"Copying again...");
  EXPECT_FALSE(form.work.Token().stop_requested());
  EXPECT_FALSE(form.work.QueryClose());
  EXPECT_TRUE(form.work.Token().stop_requested());
  EXPECT_TRUE(form.work.CloseAfterWork());
  EXPECT_TRUE(::IsWindow(form.Handle()));
  form.work.End(0);
  EXPECT_TRUE(form.work.QueryClose());
}

}  // namespace
}  // namespace ui
