#include "components/skinned_button.h"

#include "pictures.h"
#include "support/support.h"
#include "ui/form.h"

namespace components {
namespace {

using namespace std::chrono_literals;
using Face = TimageBtn::Face;

constexpr COLORREF kUp = RGB(200, 40, 40), kDown = RGB(40, 160, 40), kHot = RGB(40, 40, 200),
                   kDisabled = RGB(90, 90, 160);

// Plain colours for the four states, so that one pixel tells which one is shown.
void Colour(TimageBtn& button, int width = 160, int height = 44) {
  button.Bitmaps().Up = Bitmap(width, height, kUp);
  button.Bitmaps().Down = Bitmap(width, height, kDown);
  button.Bitmaps().Hot = Bitmap(width, height, kHot);
  button.Bitmaps().Disabled = Bitmap(width, height, kDisabled);
  button.SetBounds({0, 0, width, height});
}

COLORREF FaceColour(const TimageBtn& button) { return test::Painted(button).Pixel(2, 2); }

class ButtonForm : public ui::Form {
 public:
  ButtonForm() : Form(nullptr, L"Buttons"), first(*this, L"First"), second(*this, L"Second"), third(*this, L"Third") {
    for (TimageBtn* button : {&first, &second, &third}) Colour(*button);
    SetLayout(ui::Column({first, second, third}));
    FitToContent(200, 0);
    ShowModeless();
    // Away from the buttons, which may lie where the mouse was. Wine moves it only once a window of ours shows,
    // and sees it leave on a timer of its own.
    EXPECT_TRUE(test::PumpUntil(
        [&] {
          ::SetCursorPos(0, 0);
          return first.Shown() == Face::kUp && second.Shown() == Face::kUp && third.Shown() == Face::kUp;
        },
        2s));
  }
  TimageBtn first, second, third;
};

// The mouse as a user moves it, in the button's own coordinates.
void MouseTo(const ui::Window& window, int x, int y) {
  POINT point{x, y};
  ::ClientToScreen(window.Handle(), &point);
  ::SetCursorPos(point.x, point.y);
  INPUT input{INPUT_MOUSE};
  input.mi.dwFlags = MOUSEEVENTF_MOVE;
  ::SendInput(1, &input, sizeof input);
  test::Pump(40ms);
}

void MouseButton(bool down) {
  INPUT input{INPUT_MOUSE};
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  ::SendInput(1, &input, sizeof input);
  test::Pump(40ms);
}

TEST(SkinnedButton, ClicksOnceWhenReleasedInsideAndNotAtAllOutside) {
  ButtonForm form;
  TimageBtn& button = form.second;
  int clicks = 0, entered = 0, left = 0;
  button.OnClick = [&] { ++clicks; };
  button.OnMouseEnter = [&] { ++entered; };
  button.OnMouseLeave = [&] { ++left; };
  EXPECT_EQ(FaceColour(button), kUp);

  MouseTo(button, 30, 20);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(button.Shown(), Face::kHot);
  EXPECT_EQ(FaceColour(button), kHot);
  MouseButton(true);
  EXPECT_EQ(FaceColour(button), kDown);
  MouseButton(false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(FaceColour(button), kHot);

  // Pressed, dragged out (the face comes up), and let go there.
  MouseButton(true);
  MouseTo(button, 30, -40);
  EXPECT_EQ(button.Shown(), Face::kUp);
  EXPECT_EQ(left, 1);
  MouseButton(false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(FaceColour(button), kUp);
  EXPECT_FALSE(button.Down());
}

TEST(SkinnedButton, AGroupKeepsOneButtonDown) {
  ButtonForm form;
  std::vector<std::wstring> clicked;
  for (TimageBtn* button : {&form.first, &form.second, &form.third}) {
    button->SetGroupIndex(1);
    button->OnClick = [&clicked, button] { clicked.push_back(button->Text()); };
  }
  form.first.SetDown(true);
  const auto downs = [&] { return std::vector<bool>{form.first.Down(), form.second.Down(), form.third.Down()}; };
  EXPECT_EQ(downs(), (std::vector<bool>{true, false, false}));

  test::Click(form.second.Handle());
  EXPECT_EQ(downs(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(FaceColour(form.second), kDown);
  EXPECT_EQ(FaceColour(form.first), kUp);
  // Clicked again it stays down, and still clicks.
  test::Click(form.second.Handle());
  EXPECT_EQ(downs(), (std::vector<bool>{false, true, false}));
  // By the mouse as well.
  MouseTo(form.third, 10, 10);
  MouseButton(true);
  MouseButton(false);
  EXPECT_EQ(downs(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(FaceColour(form.third), kDown);
  EXPECT_EQ(clicked, (std::vector<std::wstring>{L"Second", L"Second", L"Third"}));

  // Only another button of the group brings it up; a plain button is never down.
  form.third.SetDown(false);
  EXPECT_TRUE(form.third.Down());
  form.first.SetGroupIndex(0);
  form.first.SetDown(true);
  EXPECT_FALSE(form.first.Down());
  EXPECT_TRUE(form.third.Down());
}

TEST(SkinnedButton, DisabledShowsItsBitmapAndAnEmbossedCaptionAndDoesNotClick) {
  ButtonForm form;
  int clicks = 0;
  form.first.OnClick = [&] { ++clicks; };
  form.first.Enable(false);
  EXPECT_EQ(form.first.Shown(), Face::kDisabled);
  const Bitmap picture = test::Painted(form.first);
  EXPECT_EQ(picture.Pixel(2, 2), kDisabled);
  const RECT caption{48, 0, picture.Width(), picture.Height()};
  EXPECT_GT(test::CountPixels(picture, caption, ::GetSysColor(COLOR_BTNHIGHLIGHT)), 5);
  EXPECT_GT(test::CountPixels(picture, caption, ::GetSysColor(COLOR_BTNSHADOW)), 5);
  ::SendMessageW(form.first.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 0);
}

TEST(SkinnedButton, IsReachedByTabAndPressedBySpaceAndEnter) {
  ui::Form form(nullptr, L"Keyboard");
  TimageBtn skinned(form, L"Start scan");
  ui::Button ordinary(form, L"Close");
  Colour(skinned);
  int skinnedClicks = 0, ordinaryClicks = 0;
  skinned.OnClick = [&] { ++skinnedClicks; };
  ordinary.OnClick = [&] { ++ordinaryClicks; };
  form.SetDefaultButton(ordinary);
  form.SetLayout(ui::Column({skinned, ordinary}));
  form.FitToContent(200, 0);
  form.ShowModeless();
  test::Pump();
  // Screen readers and test drivers find it by its caption.
  EXPECT_EQ(test::FindChild(form.Handle(), L"Start scan"), skinned.Handle());

  ordinary.Focus();
  test::Key(VK_TAB);
  ASSERT_EQ(::GetFocus(), skinned.Handle());
  test::Key(VK_SPACE);
  EXPECT_EQ(skinnedClicks, 1);
  test::Key(VK_RETURN);
  EXPECT_EQ(skinnedClicks, 2);
  EXPECT_EQ(ordinaryClicks, 0);
  test::Key(VK_TAB);
  EXPECT_EQ(::GetFocus(), ordinary.Handle());
}

TEST(SkinnedButton, ClosesItsModalFormWithItsResult) {
  ui::Form form(nullptr, L"Modal");
  TimageBtn button(form, L"OK");
  Colour(button);
  button.SetModalResult(IDOK);
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };
  form.SetLayout(ui::Column({button}));
  form.FitToContent(200, 0);
  ::PostMessageW(button.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.ShowModal(), IDOK);
  EXPECT_EQ(clicks, 1);
}

TEST(SkinnedButton, SpacesCaptionLinesByTheirHeightAndSpacing) {
  ui::Form form(nullptr, L"Caption");
  TimageBtn button(form, L"Scan now\nFinds what slows the computer");
  constexpr COLORREF kGround = RGB(255, 255, 255);
  button.Bitmaps().Up = Bitmap(300, 80, kGround);
  button.SetBounds({0, 0, 300, 80});
  LOGFONTW large{};
  large.lfHeight = -::MulDiv(14, ui::ScreenDpi(), 72);
  wcscpy_s(large.lfFaceName, L"Tahoma");
  platform::GdiObject font(::CreateFontIndirectW(&large));
  button.SetFont(static_cast<HFONT>(font.Get()));
  button.SetFontColor(RGB(255, 0, 0));
  button.SetFontColor2(RGB(0, 0, 255));

  const auto bands = [&] {
    const Bitmap picture = test::Painted(button);
    return test::InkBands(picture, {0, 0, picture.Width(), picture.Height()}, kGround);
  };
  const std::vector<test::Band> before = bands();
  ASSERT_EQ(before.size(), 2u);
  // The second line is in the smaller font.
  EXPECT_LT(before[1].last - before[1].first, before[0].last - before[0].first);
  button.SetSpacing(14);
  const std::vector<test::Band> after = bands();
  ASSERT_EQ(after.size(), 2u);
  // Ten more pixels between the lines: the block stays centred, so each line moves by five.
  EXPECT_EQ(after[0].first, before[0].first - 5);
  EXPECT_EQ(after[1].first, before[1].first + 5);

  // The caption begins at its left margin, in its two colours.
  const Bitmap picture = test::Painted(button);
  EXPECT_NEAR(test::InkColumns(picture, after[0], kGround).first, 48, 2);
  EXPECT_GT(test::CountPixels(picture, {0, after[0].first, 300, after[0].last + 1}, RGB(255, 0, 0)), 10);
  EXPECT_GT(test::CountPixels(picture, {0, after[1].first, 300, after[1].last + 1}, RGB(0, 0, 255)), 10);

  // Centred, the first line sits in the middle of what lies right of the margin.
  button.SetAlignCenter(true);
  button.Invalidate();
  const Bitmap centred = test::Painted(button);
  const auto [left, right] = test::InkColumns(centred, after[0], kGround);
  EXPECT_NEAR((left + right) / 2.0, (48 + 300) / 2.0, 3);
}

TEST(SkinnedButton, StripsAreCutIntoStateBitmapsOverTheirBackdrop) {
  test::ScratchFolder folder;
  const std::vector<test::Frame> frames = {{RGB(250, 0, 0), RGB(250, 0, 0)},
                                           {RGB(0, 250, 0), RGB(0, 250, 0)},
                                           {RGB(0, 0, 250), RGB(0, 0, 250)},
                                           {RGB(120, 120, 120), RGB(120, 120, 120)}};
  test::WriteStrip(folder / L"four.png", 90, 30, frames);
  test::WriteStrip(folder / L"three.png", 90, 30, {frames.begin(), frames.begin() + 3});

  TButtonBitmaps bitmaps;
  constexpr COLORREF kBackdrop = RGB(10, 200, 220);
  ASSERT_EQ(LoadButtonStrip(bitmaps, folder / L"four.png", 4, {.colour = kBackdrop}), Status());
  const std::pair<const Bitmap*, COLORREF> expected[] = {{&bitmaps.Up, RGB(250, 0, 0)},
                                                         {&bitmaps.Hot, RGB(0, 250, 0)},
                                                         {&bitmaps.Down, RGB(0, 0, 250)},
                                                         {&bitmaps.Disabled, RGB(120, 120, 120)}};
  for (const auto& [bitmap, colour] : expected) {
    EXPECT_EQ(bitmap->Width(), 90);
    EXPECT_EQ(bitmap->Height(), 30);
    EXPECT_EQ(bitmap->Pixel(45, 15), colour);
    // The transparent corner shows what lies under the button.
    EXPECT_EQ(bitmap->Pixel(0, 0), kBackdrop);
  }

  // Over a background picture, the part under the button shows through.
  Bitmap background(400, 300, RGB(0, 0, 0));
  background.Fill({100, 50, 101, 51}, RGB(255, 255, 0));
  ASSERT_EQ(LoadButtonStrip(bitmaps, folder / L"three.png", 3, {.image = &background, .origin = {100, 50}}), Status());
  EXPECT_EQ(bitmaps.Up.Pixel(0, 0), RGB(255, 255, 0));
  EXPECT_EQ(bitmaps.Down.Pixel(45, 15), RGB(0, 0, 250));
  EXPECT_TRUE(bitmaps.Disabled.Empty());

  // A frame height that is not whole is rounded, a half to even: 62 / 4 = 15.5 gives 16.
  Bitmap odd(20, 62, RGB(1, 1, 1));
  ASSERT_EQ(FillButtonBitmaps(bitmaps, odd, 4), Status());
  EXPECT_EQ(bitmaps.Up.Height(), 16);
  EXPECT_EQ(FillButtonBitmaps(bitmaps, odd, 5), error::InvalidArgument);

  folder.Write(L"broken.png", "\x89PNG not really");
  EXPECT_TRUE(LoadButtonStrip(bitmaps, folder / L"missing.png", 3).NotFound());
  EXPECT_EQ(LoadButtonStrip(bitmaps, folder / L"broken.png", 3), error::BadFormat);
  // Failures leave what was there.
  EXPECT_EQ(bitmaps.Up.Height(), 16);
}

TEST(SkinnedButton, Screenshot) {
  test::ScratchFolder folder;
  test::WriteStrip(folder / L"strip.png", 220, 56,
                   {{RGB(0x4a, 0xa3, 0xe8), RGB(0x1a, 0x5f, 0xa8)},
                    {RGB(0x6c, 0xbb, 0xf5), RGB(0x2f, 0x8f, 0xd8)},
                    {RGB(0x1a, 0x5f, 0xa8), RGB(0x12, 0x45, 0x80)},
                    {RGB(0xc8, 0xcc, 0xd2), RGB(0xa0, 0xa6, 0xae)}});
  test::WriteIcon(folder / L"icon.png", 32, RGB(0x2e, 0xa0, 0x43));
  ui::Form form(nullptr, L"Skinned buttons");
  TimageBtn scan(form, L"Scan\nFinds problems in six areas");
  TimageBtn repair(form, L"Repair\nFixes what the scan found");
  TimageBtn disabled(form, L"Restore\nNothing to restore yet");
  TimageBtn pageOne(form, L"Status"), pageTwo(form, L"Tools");
  for (TimageBtn* button : {&scan, &repair, &disabled, &pageOne, &pageTwo}) {
    ASSERT_EQ(LoadButtonStrip(button->Bitmaps(), folder / L"strip.png", 4), Status());
    button->SetFontColor(RGB(255, 255, 255));
    button->SetFontColor2(RGB(0xe0, 0xee, 0xfa));
  }
  auto icon = LoadPng(folder / L"icon.png");
  ASSERT_TRUE(icon);
  for (TimageBtn* button : {&scan, &repair, &disabled}) {
    button->Bitmaps().Icon = *icon;
    button->SetCaptionLeftMargin(12);
  }
  for (TimageBtn* button : {&pageOne, &pageTwo}) {
    button->SetGroupIndex(1);
    button->SetAlignCenter(true);
    button->SetCaptionLeftMargin(0);
  }
  pageOne.SetDown(true);
  disabled.Enable(false);
  form.SetLayout(ui::Column({scan, repair, disabled, ui::Row({pageOne, pageTwo})}));
  form.FitToContent();
  form.ShowModeless();
  test::Pump();
  EXPECT_EQ(test::Painted(pageOne).Pixel(8, 28), pageOne.Bitmaps().Down.Pixel(8, 28));
  test::Screenshot(form.Handle(), L"skinned-buttons");
}

}  // namespace
}  // namespace components
