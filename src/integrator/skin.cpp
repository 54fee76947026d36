#include "skin.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "formats/strings.h"
#include "platform/files.h"

namespace integrator {

Skin Skin::Read(std::wstring_view programFolder) {
  Skin skin;
  skin.folder_ = std::wstring(programFolder) + L"skins\\";
  if (auto text = platform::ReadTextFile(skin.folder_ + L"skin.ini", 1 << 20)) skin.ini_ = formats::Ini(*text);
  return skin;
}

std::wstring Skin::PathOf(std::wstring_view section, std::wstring_view key) const {
  const std::wstring name = formats::Trim(ini_.String(section, key));
  return name.empty() ? std::wstring() : folder_ + name;
}

COLORREF Skin::Colour(std::wstring_view key, COLORREF fallback) const {
  return ParseColour(ini_.String(L"Colours", key)).value_or(fallback);
}

std::optional<COLORREF> ParseColour(std::wstring_view text) {
  std::wstring digits = formats::Trim(text);
  if (!digits.empty() && digits[0] == L'#') digits.erase(0, 1);
  if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), iswxdigit)) return std::nullopt;
  const auto value = formats::ParseInt(digits, 16);
  if (!value) return std::nullopt;
  return RGB((*value >> 16) & 0xFF, (*value >> 8) & 0xFF, *value & 0xFF);
}

COLORREF CenterPixelColor(const components::Bitmap& image, COLORREF fallback) {
  if (image.Empty()) return fallback;
  const int row = components::RoundEven(image.Height() / 2.0), column = components::RoundEven(image.Width() / 2.0);
  const COLORREF colour = image.Pixel(std::min(column, image.Width() - 1), std::min(row, image.Height() - 1));
  return colour == 0xFFFFFFFF ? fallback : colour;
}

namespace {

// The weights by which each target position takes the source positions that it covers.
struct Span {
  int first;
  std::vector<double> weights;
};
std::vector<Span> Coverage(int from, int to) {
  std::vector<Span> spans(to);
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    double start = i * step, end = (i + 1) * step;
    // Enlarging takes the nearest source pixel and its neighbour in proportion.
    if (step < 1) {
      const double centre = std::clamp((i + 0.5) * step - 0.5, 0.0, from - 1.0);
      const int left = static_cast<int>(centre);
      const double part = centre - left;
      spans[i].first = left;
      spans[i].weights = {1 - part};
      if (left + 1 < from) spans[i].weights.push_back(part);
      continue;
    }
    spans[i].first = static_cast<int>(start);
    for (int s = spans[i].first; s < from && s < end; ++s) {
      spans[i].weights.push_back((std::min<double>(end, s + 1) - std::max<double>(start, s)) / step);
    }
  }
  return spans;
}

}  // namespace

components::Bitmap ScaledTo(const components::Bitmap& image, int width, int height) {
  if (image.Empty() || width <= 0 || height <= 0) return {};
  if (width == image.Width() && height == image.Height()) return image;
  components::Bitmap source = image;
  const int sw = source.Width(), sh = source.Height();
  const auto pixels = source.Pixels();
  const std::vector<Span> across = Coverage(sw, width), down = Coverage(sh, height);
  // Premultiplied channels average as they are.
  std::vector<double> rows(static_cast<size_t>(width) * sh * 4);
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum[4] = {};
      for (size_t k = 0; k < across[x].weights.size(); ++k) {
        const uint32_t p = pixels[static_cast<size_t>(y) * sw + across[x].first + k];
        for (int c = 0; c < 4; ++c) sum[c] += across[x].weights[k] * ((p >> (8 * c)) & 0xFF);
      }
      std::copy(sum, sum + 4, &rows[(static_cast<size_t>(y) * width + x) * 4]);
    }
  }
  components::Bitmap target(width, height);
  target.SetHasAlpha(source.HasAlpha());
  const auto out = target.Pixels();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum[4] = {};
      for (size_t k = 0; k < down[y].weights.size(); ++k) {
        const double* p = &rows[((down[y].first + k) * width + x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += down[y].weights[k] * p[c];
      }
      uint32_t value = 0;
      for (int c = 0; c < 4; ++c) {
        value |= static_cast<uint32_t>(std::clamp(std::lround(sum[c]), 0L, 255L)) << (8 * c);
      }
      out[static_cast<size_t>(y) * width + x] = value;
    }
  }
  return target;
}

components::Bitmap ScaledToDpi(const components::Bitmap& image, int dpi) {
  if (image.Empty()) return {};
  const auto scale = [dpi](int length) { return std::max(1, ::MulDiv(length, dpi, kSkinDpi)); };
  return ScaledTo(image, scale(image.Width()), scale(image.Height()));
}

components::Bitmap LoadSkinImage(const std::wstring& path, int dpi) {
  if (path.empty()) return {};
  auto image = components::LoadPng(path);
  if (!image) return {};
  return ScaledToDpi(*image, dpi);
}

}  // namespace integrator
