#include "content/EngineRegistration.h"
#include "support/TestSession.h"

int main(int argc, char** argv) {
    // Every test sees the engine as the game sets it up, sounds and layers included.
    Kestro::Content::RegisterGameWithEngine();
    return TestSupport::RunAllTests(argc, argv);
}
