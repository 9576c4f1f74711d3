#include "CompositorPointerSuite.h"
#include "WlrFixture.h"

namespace fw::test {
INSTANTIATE_TYPED_TEST_SUITE_P(Wlr, CompositorPointer, fw::wlr::test::WlrFixture);
}  // namespace fw::test

