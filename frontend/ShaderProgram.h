// A linked vertex and fragment shader pair with its uniform locations looked
// up by name once.
#pragma once

#include <string>
#include <unordered_map>

#include "frontend/GlApi.h"

namespace frontend {

class ShaderProgram {
 public:
  // Throws std::runtime_error with the driver's log when a stage does not build.
  ShaderProgram(const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  // -1 for a uniform the program does not use.
  GLint Uniform(const std::string& name);

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace frontend
