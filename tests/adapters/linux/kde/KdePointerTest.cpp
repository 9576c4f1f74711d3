#include "CompositorPointerSuite.h"
#include "KdeFixture.h"

namespace fw::test {
INSTANTIATE_TYPED_TEST_SUITE_P(Kde, CompositorPointer, fw::kde::test::KdeFixture);
}  // namespace fw::test

