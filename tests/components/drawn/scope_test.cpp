#include "components/scope.h"

#include <numbers>

#include "pictures.h"
#include "support/support.h"
#include "ui/form.h"

namespace components {
namespace {

using namespace std::chrono_literals;

TEST(Indicator, LightsSegmentsFromTheBottomByPosition) {
  ui::Form form(nullptr, L"Gauge");
  TIndicator gauge(form);
  gauge.SetBounds({0, 0, 32, 128});
  const COLORREF lit = gauge.Foreground(), dim = Dimmed(lit);
  ASSERT_EQ(dim, RGB(0, 0x7F, 0));
  const int count = gauge.Segments();
  ASSERT_EQ(count, 128 / 3 - 2);
  struct Case {
    int position, dimmed;
  } cases[] = {{0, count}, {100, 0}, {50, RoundEven(count / 2.0)}, {-5, count}, {150, 0}};
  for (const Case& c : cases) {
    gauge.SetPosition(c.position);
    EXPECT_EQ(gauge.Position(), std::clamp(c.position, 0, 100));
    const Bitmap& picture = gauge.Buffer();
    int dimmed = 0, lighted = 0;
    for (int i = 0; i < count; ++i) {
      for (const int y : {3 * i + 2, 3 * i + 3}) {
        const COLORREF left = picture.Pixel(4, y), right = picture.Pixel(26, y);
        EXPECT_EQ(left, right) << c.position << ", row " << y;
        dimmed += left == dim;
        lighted += left == lit;
      }
      // The line between two segments stays dark.
      EXPECT_EQ(picture.Pixel(10, 3 * i + 4), gauge.Background());
    }
    EXPECT_EQ(dimmed, 2 * c.dimmed) << c.position;
    EXPECT_EQ(lighted, 2 * (count - c.dimmed)) << c.position;
  }
  // A gap of two pixels in the middle, a margin of four on the left and five on the right.
  const Bitmap& picture = gauge.Buffer();
  const std::vector<COLORREF> row = [&] {
    std::vector<COLORREF> pixels;
    for (int x = 0; x < 32; ++x) pixels.push_back(picture.Pixel(x, 2) == lit);
    return pixels;
  }();
  EXPECT_EQ(row, (std::vector<COLORREF>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
                                        0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));

  // The text below takes its height from the segments and is drawn in the foreground colour.
  gauge.SetBottomText(L"64%");
  EXPECT_LT(gauge.Segments(), count);
  const int below = 3 * gauge.Segments() + 2;
  EXPECT_GT(test::CountPixels(gauge.Buffer(), {0, below, 32, 128}, lit), 5);
}

// Points of the pie's top face and of its rim, well inside each, for a pie of 128 x 64.
struct PiePoints {
  std::vector<POINT> face, rim;
};

PiePoints Points(int width, int height) {
  PiePoints points;
  const double rx = (width - 1) / 2, ry = (height - TSimplePie::kDepth) / 2, cx = rx + 1, cy = ry + 1;
  for (double a = 0; a < 6.28; a += 0.3) {
    for (const double r : {0.3, 0.6, 0.85}) {
      points.face.push_back({RoundEven(cx + std::cos(a) * rx * r), RoundEven(cy + std::sin(a) * ry * r)});
    }
  }
  for (int x = 6; x < width - 6; x += 8) {
    const double across = (x - cx) / rx;
    points.rim.push_back({x, RoundEven(cy + std::sqrt(1 - across * across) * ry + 5.5)});
  }
  return points;
}

TEST(SimplePie, FillsItsShareOfTheFaceAndTheRim) {
  ui::Form form(nullptr, L"Pie");
  TSimplePie pie(form);
  pie.SetBounds({0, 0, 128, 64});
  const COLORREF base = pie.Basecolor(), used = pie.Usedcolor(), face = ::GetSysColor(COLOR_BTNFACE);
  const PiePoints points = Points(128, 64);
  const auto expectAll = [&](const std::vector<POINT>& where, COLORREF colour, int position) {
    for (const POINT& point : where) {
      EXPECT_EQ(pie.Buffer().Pixel(point.x, point.y), colour) << position << " at " << point.x << "," << point.y;
    }
  };
  pie.SetPosition(100);
  expectAll(points.face, used, 100);
  expectAll(points.rim, Dimmed(used), 100);
  pie.SetPosition(0);
  expectAll(points.face, base, 0);
  expectAll(points.rim, Dimmed(base), 0);

  // A quarter: the upper left of the face.
  pie.SetPosition(25);
  EXPECT_EQ(pie.Buffer().Pixel(32, 14), used);
  EXPECT_EQ(pie.Buffer().Pixel(96, 14), base);
  EXPECT_EQ(pie.Buffer().Pixel(32, 40), base);

  // Beyond a half the share reaches the rim, right of an edge below the end of its radius. No fill runs out of its
  // part, whose middle is checked here.
  const auto rim = [](int x) {
    const double across = (x - 64) / 63.0;
    return RoundEven(27 + std::sqrt(1 - across * across) * 26 + 5.5);
  };
  for (int position = 52; position < 98; ++position) {
    pie.SetPosition(position);
    const Bitmap& picture = pie.Buffer();
    const int edge = RoundEven(64 - std::cos(position * 2 * std::numbers::pi / 100) * 63);
    if (edge > 4) {
      EXPECT_EQ(picture.Pixel((1 + edge) / 2, rim((1 + edge) / 2)), Dimmed(base)) << position;
    }
    if (edge < 124) {
      EXPECT_EQ(picture.Pixel((edge + 127) / 2, rim((edge + 127) / 2)), Dimmed(used)) << position;
    }
    for (const POINT outside : {POINT{0, 0}, POINT{64, 0}, POINT{2, 62}, POINT{125, 62}}) {
      EXPECT_EQ(picture.Pixel(outside.x, outside.y), face) << position;
    }
    EXPECT_EQ(picture.Pixel(32, 14), used) << position;
  }
  pie.SetPosition(140);
  EXPECT_EQ(pie.Position(), 100);
}

// Columns of the graph that hold the line's colour.
int LineColumns(const TScope& scope) {
  int columns = 0;
  for (int x = 0; x < scope.Buffer().Width(); ++x) {
    for (int y = 0; y < scope.Buffer().Height(); ++y) {
      if (scope.Buffer().Pixel(x, y) == scope.Linecolor()) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

TEST(Scope, PlotsFromTheThirdStepAndNotWhileOnItsBaseline) {
  ui::Form form(nullptr, L"Graph");
  TScope scope(form);
  scope.SetBounds({0, 0, 208, 120});
  EXPECT_EQ(scope.BaselineY(), 60);
  EXPECT_EQ(scope.Buffer().Pixel(100, 60), scope.Basecolor());
  EXPECT_EQ(scope.Buffer().Pixel(100, 60 - 16), scope.Gridcolor());
  EXPECT_EQ(scope.Buffer().Pixel(206, 10), scope.Gridcolor());
  EXPECT_EQ(scope.Buffer().Pixel(100, 10), scope.Color());

  // At the baseline's own value the line never starts.
  scope.SetPosition(50);
  for (int i = 0; i < 6; ++i) scope.Step();
  EXPECT_EQ(LineColumns(scope), 0);

  scope.Clear();
  scope.SetPosition(80);
  scope.Step();
  scope.Step();
  EXPECT_EQ(LineColumns(scope), 0);
  scope.Step();
  EXPECT_EQ(scope.Buffer().Pixel(207, 120 - 96), scope.Linecolor());
  EXPECT_EQ(LineColumns(scope), 4);
  // Steps scroll it left by two pixels each.
  scope.Step();
  EXPECT_EQ(LineColumns(scope), 6);
  EXPECT_EQ(scope.Buffer().Pixel(204, 24), scope.Linecolor());

  // A vertical grid line enters every Gridsize / 2 steps, so they stay Gridsize apart.
  scope.Clear();
  scope.SetPosition(50);
  for (int i = 0; i < 8; ++i) scope.Step();
  EXPECT_EQ(scope.Buffer().Pixel(206, 10), scope.Gridcolor());
  EXPECT_EQ(scope.Buffer().Pixel(206 - 16, 10), scope.Gridcolor());
  EXPECT_EQ(scope.Buffer().Pixel(206 - 8, 10), scope.Color());
}

TEST(Scope, KeepsItsGridEvenAndDrawsItsScale) {
  ui::Form form(nullptr, L"Graph");
  TScope scope(form);
  scope.SetBounds({0, 0, 208, 120});
  for (const auto& [given, kept] : {std::pair{15, 14}, {16, 16}, {1, 2}, {0, 2}, {-7, 2}}) {
    scope.SetGridsize(given);
    EXPECT_EQ(scope.Gridsize(), kept) << given;
  }
  scope.SetGridsize(16);

  scope.SetLeftTop(L"16384MB");
  scope.SetLeftMiddle(L"8192MB");
  scope.SetLeftBottom(L"0 B");
  scope.SetShowLeft(true);
  const int margin = scope.LabelMargin();
  const Bitmap& picture = scope.Buffer();
  EXPECT_GT(test::CountPixels(picture, {0, 0, margin - 1, 14}, scope.Linecolor()), 5);
  EXPECT_GT(test::CountPixels(picture, {0, 50, margin - 1, 70}, scope.Linecolor()), 5);
  EXPECT_GT(test::CountPixels(picture, {0, 106, margin - 1, 120}, scope.Linecolor()), 5);
  // The longest label fits its strip.
  EXPECT_EQ(test::CountPixels(picture, {0, 0, 1, 120}, scope.Linecolor()), 0);
  EXPECT_EQ(picture.Pixel(margin, 60), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(picture.Pixel(207, 60), RGB(0x80, 0x80, 0x80));
}

TEST(Scope, StepsOnItsTimerWhileActive) {
  ui::Form form(nullptr, L"Graph");
  TScope scope(form);
  scope.SetBounds({0, 0, 208, 120});
  int updates = 0;
  scope.OnUpdate = [&] { ++updates; };
  scope.SetInterval(1);
  scope.SetActive(true);
  EXPECT_TRUE(test::PumpUntil([&] { return updates >= 3; }, 5s));
  scope.SetActive(false);
  test::Pump(100ms);
  const int stopped = updates;
  test::Pump(100ms);
  EXPECT_EQ(updates, stopped);
}

TEST(TrackBar, ShowsNoSelectionRangeAndTellsOfTheUsersMoves) {
  ui::Form form(nullptr, L"Track bar");
  TMyTrackBar bar(form);
  EXPECT_EQ(::GetWindowLongW(bar.Handle(), GWL_STYLE) & TBS_ENABLESELRANGE, 0);
  int changes = 0;
  bar.OnMoved = [&] { ++changes; };
  bar.SetRange(0, 453);
  bar.SetTickFrequency(45);
  bar.SetPosition(100);
  EXPECT_EQ(bar.Position(), 100);
  EXPECT_EQ(changes, 0);
  ::SendMessageW(bar.Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(bar.Position(), 101);
  EXPECT_EQ(changes, 1);
  ::SendMessageW(bar.Handle(), WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(bar.Position(), 453);
  EXPECT_EQ(changes, 2);
  ::SendMessageW(bar.Handle(), WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(changes, 2);
}

TEST(DrawnControls, Screenshot) {
  ui::Form form(nullptr, L"Memory and processor");
  TScope scope(form);
  TIndicator gauge(form);
  TSimplePie pie(form);
  TMyTrackBar bar(form);
  ui::Label label(form, L"Free up to: 200 MB");
  scope.SetLeftTop(L"1024MB");
  scope.SetLeftMiddle(L"512MB");
  scope.SetLeftBottom(L"0 B");
  scope.SetShowLeft(true);
  scope.SetBaseline(0);
  gauge.SetPosition(40);
  gauge.SetBottomText(L"40%");
  pie.SetPosition(64);
  bar.SetRange(0, 1000);
  bar.SetTickFrequency(100);
  bar.SetPosition(200);
  form.SetLayout(ui::Column({ui::Row({scope, gauge, pie}), ui::Row({ui::Stretch(bar), label})}));
  form.FitToContent();
  form.ShowModeless();
  for (int i = 0; i < 80; ++i) {
    scope.SetPosition(45 + static_cast<int>(20 * std::sin(i / 6.0)));
    scope.Step();
  }
  test::Pump();
  test::Screenshot(form.Handle(), L"drawn-controls");

  // Each control shows its whole buffer on the screen, at its own place and unclipped by its neighbours.
  const auto shows = [](const BufferedControl& control) {
    const components::Bitmap screen = test::OnScreen(control), &buffer = control.Buffer();
    int wrong = 0;
    for (int y = 0; y < buffer.Height(); ++y) {
      for (int x = 0; x < buffer.Width(); ++x) wrong += screen.Pixel(x, y) != buffer.Pixel(x, y);
    }
    return wrong;
  };
  EXPECT_EQ(shows(scope), 0);
  EXPECT_EQ(shows(gauge), 0);
  EXPECT_EQ(shows(pie), 0);
  // The graph has drawn its line, and the label is not cut off.
  EXPECT_GT(LineColumns(scope), 100);
  EXPECT_THAT(test::ClippedTexts(form.Handle()), testing::IsEmpty());
}

}  // namespace
}  // namespace components
