#pragma once
// A linked shader program; compile and link errors go to the log with the driver's message.

#include "backends/gl/GlFunctions.h"

namespace orv {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    bool Build(const GlFunctions& gl, GlApi api, const char* vertexBody, const char* fragmentBody);
    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const;

private:
    const GlFunctions* gl_ = nullptr;
    GLuint program_ = 0;
};

}  // namespace orv
