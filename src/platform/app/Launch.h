#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class App;

// Where the platform decides how a run starts and goes on.
// The arguments of the run: the command line of a program, the address of a page.
std::vector<std::string> LaunchArguments(int argc, char** argv);
// Runs the frames of a started app to its end and returns the exit code. A program loops here; a
// page hands the app to the browser's animation frames and returns at once.
int RunFrames(std::unique_ptr<App> app, const std::string& program);
// The message and exit code of an error that ends a run: 2 for bad data, 1 for anything else.
int ReportFatalError(const std::exception& error, const std::string& program);

} // namespace Engine
