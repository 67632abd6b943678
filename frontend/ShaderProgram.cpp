/*
 * Builds a program from two sources, throwing if a stage fails to compile or link, and caches
 * uniform locations by name.
 */
#include "frontend/ShaderProgram.h"

#include <stdexcept>

namespace frontend {

namespace {

GLuint Compile(GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  // Throwing skips the normal path, so the shader is released here, after its log has been read.
  glDeleteShader(shader);
  throw std::runtime_error(std::string("shader does not compile: ") + log);
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    // Needed because the destructor does not run when the constructor throws.
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shaders do not link: ") + log);
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

GLint ShaderProgram::Uniform(const std::string& name) {
  auto it = uniforms_.find(name);
  // A location of -1 is cached too; OpenGL silently ignores values set through it.
  if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(program_, name.c_str())).first;
  return it->second;
}

}  // namespace frontend
