/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting program. Build must
 * succeed before Id or Uniform is of use; on failure the program id stays 0.
 */
#include "backends/gl/GlProgram.h"

#include <string>

#include "engine/diag/Log.h"

namespace orv {
namespace {

GLuint Compile(const GlFunctions& gl, GLenum stage, GlApi api, const char* body) {
    // GLSL wants the version directive first, so it goes in as a separate string before the body,
    // which must not carry its own.
    const char* parts[] = {api == GlApi::Es3 ? "#version 300 es\n" : "#version 330 core\n", body};
    const GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 2, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof message, nullptr, message);
        Log::Error("gl: ", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", " shader does not compile: ", message);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) gl_->DeleteProgram(program_);
}

bool GlProgram::Build(const GlFunctions& gl, GlApi api, const char* vertexBody, const char* fragmentBody) {
    // Kept for Uniform and the destructor, so the function table must outlive this object.
    gl_ = &gl;
    const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, api, vertexBody);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    const GLuint fragment = Compile(gl, GL_FRAGMENT_SHADER, api, fragmentBody);
    if (vertex && fragment) {
        program_ = gl.CreateProgram();
        gl.AttachShader(program_, vertex);
        gl.AttachShader(program_, fragment);
        gl.LinkProgram(program_);
        GLint ok = GL_FALSE;
        gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char message[1024] = {};
            gl.GetProgramInfoLog(program_, sizeof message, nullptr, message);
            Log::Error("gl: shader program does not link: ", message);
            gl.DeleteProgram(program_);
            program_ = 0;
        }
    }
    // A shader still attached to a program is only marked for deletion and goes when the program
    // does.
    if (vertex) gl.DeleteShader(vertex);
    if (fragment) gl.DeleteShader(fragment);
    return program_ != 0;
}

GLint GlProgram::Uniform(const char* name) const { return gl_->GetUniformLocation(program_, name); }

}  // namespace orv
