/*
 * Formats floats with the stream's default six significant digits, dropping trailing zeros.
 */
#include "engine/core/TypeBuilder.h"

#include <sstream>

namespace engine {

std::string ShortNumber(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace engine
