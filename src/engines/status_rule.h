// How a worker's status text is shortened to its label's width; the window picks the matching rule of its own.
#pragma once

namespace engines {

enum class StatusRule {
  kWhole,  // shown as it is
  kText,   // ".." and the end of the text
  kPath,   // the drive, "\.." and the end of the path
};

}  // namespace engines
