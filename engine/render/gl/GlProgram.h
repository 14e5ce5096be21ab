#pragma once
// A linked GLSL program. Look uniform locations up once, after linking, and keep them.
#include <epoxy/gl.h>

#include <string>

namespace strike {

class GlProgram {
  public:
    // Compiles and links; on failure logs the compiler's message and stays invalid.
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& label);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not have (GL then ignores the writes).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace strike
