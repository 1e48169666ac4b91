#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Bad data from outside (a content file, a script) that stops the start with a clear message.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
