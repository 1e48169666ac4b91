#pragma once

#include <string>
#include <typeindex>

namespace Kestro::UI {

// The readable name of a class without its namespaces ("MainSceneUIManager"), as messages print it.
std::string ClassName(std::type_index type);

} // namespace Kestro::UI
