#pragma once

namespace TestSupport {

// Runs every test of the program with the log kept to errors, as both test programs do; a test
// fails when an error is logged that it did not capture.
int RunAllTests(int argc, char** argv);

} // namespace TestSupport
