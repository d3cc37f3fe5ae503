#pragma once
// The OpenGL ES 3.0 entry points the renderer calls, loaded at run time through the context's
// loader (SDL_GL_GetProcAddress), so the same code runs on GLES 3 and desktop GL 3.3 core.

#include <GLES3/gl3.h>

namespace orv {

using GlProcLoader = void* (*)(const char* name);

enum class GlApi { Es3, Desktop33 };

#define ORV_GL_FUNCTIONS(X)                                                                                       \
    X(ActiveTexture) X(AttachShader) X(BindBuffer) X(BindFramebuffer) X(BindRenderbuffer) X(BindTexture)          \
    X(BindVertexArray) X(BlendFuncSeparate) X(BufferData) X(CheckFramebufferStatus) X(Clear) X(ClearColor)        \
    X(CompileShader) X(CreateProgram) X(CreateShader) X(CullFace) X(DeleteBuffers) X(DeleteFramebuffers)          \
    X(DeleteProgram) X(DeleteRenderbuffers) X(DeleteShader) X(DeleteTextures) X(DeleteVertexArrays)               \
    X(DepthMask) X(Disable) X(DrawArrays) X(DrawElements) X(Enable) X(EnableVertexAttribArray) X(Finish)          \
    X(FramebufferRenderbuffer) X(FrontFace) X(GenBuffers) X(GenFramebuffers) X(GenRenderbuffers)                  \
    X(GenTextures) X(GenVertexArrays) X(GenerateMipmap) X(GetProgramInfoLog) X(GetProgramiv)                      \
    X(GetShaderInfoLog) X(GetShaderiv) X(GetString) X(GetUniformLocation) X(LinkProgram) X(PixelStorei)           \
    X(ReadPixels) X(RenderbufferStorage) X(Scissor) X(ShaderSource) X(TexImage2D) X(TexParameteri)                \
    X(TexSubImage2D) X(Uniform1i) X(Uniform1f) X(Uniform3f) X(Uniform4f) X(UniformMatrix4fv) X(UseProgram)                     \
    X(VertexAttribPointer) X(Viewport)

struct GlFunctions {
#define ORV_GL_DECLARE(name) decltype(&::gl##name) name = nullptr;
    ORV_GL_FUNCTIONS(ORV_GL_DECLARE)
#undef ORV_GL_DECLARE
    // Core in GLES 3.0; a desktop GL 3.3 context has it only with ARB_ES2_compatibility, so it
    // may stay null there.
    decltype(&::glReleaseShaderCompiler) ReleaseShaderCompiler = nullptr;

    // False (with the missing names in the log) unless every entry point was found.
    bool Load(GlProcLoader loader);
};

}  // namespace orv
