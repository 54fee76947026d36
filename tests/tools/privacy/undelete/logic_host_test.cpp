#include "disk/found.h"
#include "host/host.h"

namespace undelete {
namespace {
TEST(Placeholder, Builds) {}
}  // namespace
}  // namespace undelete
