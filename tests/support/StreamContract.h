#pragma once
#include "foundation/KaStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace test {

// One kind of KaStream under the shared stream contract (tests/foundation/
// KaStreamContractTest.cpp). A kind adds itself with
//   INSTANTIATE_TEST_SUITE_P(Name, KaStreamContract, testing::Values(kind));
// in its own test file.
struct StreamKind {
    std::string name;
    // A stream positioned at 0 over exactly these bytes.
    std::function<std::unique_ptr<KaStream>(const std::string& bytes)> openForReading;
    // An empty stream to write into; null for read-only kinds.
    std::function<std::unique_ptr<KaStream>()> openForWriting;
    // Everything written into a stream made by openForWriting (the stream may
    // be closed by this call).
    std::function<std::string(KaStream& stream)> writtenBytes;
};

inline void PrintTo(const StreamKind& kind, std::ostream* out)
{
    *out << kind.name;
}

inline std::string streamKindName(const testing::TestParamInfo<StreamKind>& info)
{
    return info.param.name;
}

class KaStreamContract : public testing::TestWithParam<StreamKind> {};

} // namespace test
