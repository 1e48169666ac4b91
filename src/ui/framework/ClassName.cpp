#include "ui/framework/ClassName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Kestro::UI {

std::string ClassName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments may hold "::" of their own; only the outer scope is cut.
    const std::size_t templateStart = name.find('<');
    const std::size_t lastScope = name.rfind("::", templateStart);
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

} // namespace Kestro::UI
