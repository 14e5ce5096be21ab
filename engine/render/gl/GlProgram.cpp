/*
 * Builds a GL program from two shader sources. The constructor compiles both stages, links them if
 * both succeeded, and logs GL's own message on failure. A failed build leaves program_ at 0, which
 * the destructor also checks.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace strike {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero character is kept, so an object with no log gives an empty string and not
    // a read past the end.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& label) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    Log::Error("shader " + label + " does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource,
                     const std::string& label) {
    // Both stages are compiled before either result is tested, so errors in both are logged in one
    // run.
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, label);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, label);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            Log::Error("shader " + label + " does not link: " + InfoLog(program_, true));
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // The shaders are no longer needed on their own after linking; GL keeps an attached one alive
    // until its program is deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

}  // namespace strike
