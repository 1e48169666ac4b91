/*
 * Runs the tests through RunAllTests without registering the game's content first.
 */
#include "support/TestSession.h"

int main(int argc, char** argv) {
    return TestSupport::RunAllTests(argc, argv);
}
