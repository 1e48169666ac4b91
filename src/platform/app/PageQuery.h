#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The command line a page address asks for: "?seed=3&autoplay=1" is "--seed 3 --autoplay". Only
// the options that make sense in a browser are taken; a switch is on unless its value is 0, false,
// no or off; the values of the others are checked by the command line, as typed ones are.
struct PageQuery {
    std::vector<std::string> arguments;
    std::vector<std::string> ignored; // names of parameters that are no option of the game
};

PageQuery ArgumentsFromPageQuery(std::string_view query);

// %XX and '+' decoded as forms encode them; a broken escape is kept as written.
std::string DecodeQueryComponent(std::string_view text);

} // namespace Engine
