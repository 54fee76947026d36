#include "stand_ins.h"

#include <gmock/gmock.h>

namespace integrator::test_support {
namespace {

std::wstring awaited;
std::function<void(HWND)> answerer;
UINT_PTR timer = 0;

void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
  const HWND window = ::FindWindowW(nullptr, awaited.c_str());
  if (!window || !::IsWindowVisible(window)) return;
  ::KillTimer(nullptr, timer);
  timer = 0;
  auto answer = std::move(answerer);
  answer(window);
}

}  // namespace

void WhenShown(std::wstring caption, std::function<void(HWND)> answer) {
  awaited = std::move(caption);
  answerer = std::move(answer);
  timer = ::SetTimer(nullptr, 0, 50, Look);
}

}  // namespace integrator::test_support
