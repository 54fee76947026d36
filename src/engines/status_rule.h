// How a worker's status text is shortened to its label's width: the rule that workers and windows share.
#pragma once

#include "platform/progress.h"

namespace engines {
using platform::StatusRule;
}  // namespace engines
