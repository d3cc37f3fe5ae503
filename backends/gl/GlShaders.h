#pragma once
// Shader bodies without their #version line, which GlProgram adds for the context's API
// ("300 es" or "330 core"); precision statements are accepted by both.

namespace orv::shaders {

// Meshes and sprites: textured and tinted; lit meshes (u_lit = 1) are also shaded by one
// directional light (u_light: unit direction toward it, world space) over an ambient term.
// u_uvRect maps the mesh UVs into a sub-rectangle (offset xy, scale zw) for sprites and pieces
// cut from a larger picture. The mask, over the mesh's own UVs, multiplies the result: its
// alpha cuts the outline and its colour can draw a rim (a white mask changes nothing);
// u_luminance 1 draws the texture in grey.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_modelViewProjection;
uniform mat4 u_model;
uniform vec4 u_uvRect;
out vec2 v_uv;
out vec2 v_maskUv;
out vec3 v_normal;
void main() {
    v_uv = u_uvRect.xy + a_uv * u_uvRect.zw;
    v_maskUv = a_uv;
    v_normal = mat3(u_model) * a_normal;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform vec4 u_color;
uniform float u_luminance;
uniform float u_lit;
uniform vec3 u_light;
in vec2 v_uv;
in vec2 v_maskUv;
in vec3 v_normal;
out vec4 o_color;
void main() {
    vec4 texel = texture(u_texture, v_uv);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    texel.rgb = mix(texel.rgb, vec3(grey), u_luminance);
    vec4 base = texel * u_color * texture(u_mask, v_maskUv);
    float diffuse = max(dot(normalize(v_normal), u_light), 0.0);
    float shade = mix(1.0, 0.4 + 0.75 * diffuse, u_lit);
    o_color = vec4(min(base.rgb * shade, vec3(1.0)), base.a);
}
)";

// UI triangles in pixels. Glyph pages are R8 coverage: u_coverage = 1 reads red as alpha.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_coverage;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 texel = texture(u_texture, v_uv);
    o_color = mix(texel, vec4(1.0, 1.0, 1.0, texel.r), u_coverage) * v_color;
}
)";

}  // namespace orv::shaders
