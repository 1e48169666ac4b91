#pragma once

namespace TestSupport {

// Runs every test of the program with the log kept to errors, as both test programs do.
int RunAllTests(int argc, char** argv);

} // namespace TestSupport
