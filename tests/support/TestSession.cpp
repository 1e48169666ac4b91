#include "support/TestSession.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace TestSupport {

namespace {
// Every line reaches the terminal as before; an error the test did not capture fails it, so a hook
// that threw cannot pass unseen. Tests that provoke an error read it through Log::StartCapture.
void WriteAndFailOnErrors(Engine::LogLevel level, std::string_view message) {
    std::fprintf(stderr, "%s\n", Engine::Log::Format(level, message).c_str());
    if (level >= Engine::LogLevel::Error)
        ADD_FAILURE() << "an error was logged that the test did not expect: " << message;
}
} // namespace

int RunAllTests(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests that expect warnings capture them; the rest of the output stays readable.
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    Engine::Log::SetSink(WriteAndFailOnErrors);
    return RUN_ALL_TESTS();
}

} // namespace TestSupport
