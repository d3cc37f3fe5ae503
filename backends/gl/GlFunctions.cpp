/*
 * Fills the table of GL function pointers by asking the loader for each listed name, and gathers
 * the names not found so that one log line reports them all.
 */
#include "backends/gl/GlFunctions.h"

#include <string>

#include "engine/diag/Log.h"

namespace orv {

bool GlFunctions::Load(GlProcLoader loader) {
    std::string missing;
#define ORV_GL_LOAD(name)                                                             \
    name = reinterpret_cast<decltype(name)>(loader("gl" #name));                      \
    if (!name) missing += " gl" #name;
    ORV_GL_FUNCTIONS(ORV_GL_LOAD)
#undef ORV_GL_LOAD
    ReleaseShaderCompiler = reinterpret_cast<decltype(ReleaseShaderCompiler)>(loader("glReleaseShaderCompiler"));
    // ReleaseShaderCompiler is optional and never counted here.
    if (!missing.empty()) Log::Error("gl: missing entry points:", missing);
    return missing.empty();
}

}  // namespace orv
