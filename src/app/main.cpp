#include "content/GameSetup.h"
#include "platform/app/App.h"

int main(int argc, char** argv) { return Engine::App::Main(argc, argv, Kestro::Content::SetupGame); }
