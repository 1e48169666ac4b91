#include "support/TestSession.h"

#include "platform/services/Log.h"

#include <gtest/gtest.h>

namespace TestSupport {

int RunAllTests(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests that expect warnings capture them; the rest of the output stays readable.
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}

} // namespace TestSupport
