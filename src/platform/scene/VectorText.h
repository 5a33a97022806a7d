#pragma once
// The engine's text form of a vector, as log lines print positions: "(1.00, -2.50, 30.00)",
// each component rounded half away from zero to two decimals, comma and space between.
#include <glm/vec3.hpp>

#include <string>

namespace sc {

std::string toText(glm::vec3 v);

}  // namespace sc
