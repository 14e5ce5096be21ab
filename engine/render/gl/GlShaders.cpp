#include "engine/render/gl/GlShaders.h"

// Shared by the passes that fog: d is the distance from the eye in world units.
#define STRIKE_FOG_GLSL                                                             \
    "uniform int uFogMode;\n" /* 0 off, 1 linear, 2 exponential, 3 squared */       \
    "uniform vec3 uFogColor;\n"                                                     \
    "uniform vec3 uFogParams;\n" /* density, start, end */                          \
    "vec3 ApplyFog(vec3 color, float d) {\n"                                        \
    "    if (uFogMode == 0) return color;\n"                                        \
    "    float keep;\n"                                                             \
    "    if (uFogMode == 1) {\n"                                                    \
    "        keep = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4);\n" \
    "    } else if (uFogMode == 2) {\n"                                             \
    "        keep = exp(-uFogParams.x * d);\n"                                      \
    "    } else {\n"                                                                \
    "        float k = uFogParams.x * d;\n"                                         \
    "        keep = exp(-k * k);\n"                                                 \
    "    }\n"                                                                       \
    "    return mix(uFogColor, color, clamp(keep, 0.0, 1.0));\n"                    \
    "}\n"

namespace strike::shaders {

const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out float vDistance;
void main() {
    vec4 view = uView * (uModel * vec4(aPosition, 1.0));
    gl_Position = uProjection * view;
    vNormal = uNormalMatrix * aNormal;
    // Textures keep their top row first, where GL expects the bottom one.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vDistance = length(view.xyz);
}
)";

const char* const kSurfaceFragment = "#version 330 core\n" STRIKE_FOG_GLSL R"(
in vec3 vNormal;
in vec2 vUv;
in float vDistance;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUv) * uColor;
    if (uLit != 0) {
        // Front faces wind clockwise; a double-sided back face is lit from its own side.
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i)
            light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
        color.rgb *= light;
    }
    fragColor = vec4(ApplyFog(color.rgb, vDistance), color.a);
}
)";

const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 view = uView * vec4(aPosition, 1.0);
    gl_Position = uProjection * view;
    vUv = aUv;
    vColor = aColor;
    vDistance = length(view.xyz);
}
)";

const char* const kParticleFragment = "#version 330 core\n" STRIKE_FOG_GLSL R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    fragColor = vec4(ApplyFog(color.rgb, vDistance), color.a);
}
)";

// One triangle covering the viewport; each pixel looks up the sky along its view ray.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the tangent of half the horizontal field of view
uniform vec3 uUp;     // scaled by the tangent of half the vertical field of view
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    const vec3 zenith = vec3(0.25, 0.45, 0.80);
    const vec3 horizon = vec3(0.72, 0.82, 0.92);
    const vec3 ground = vec3(0.36, 0.35, 0.33);
    vec3 sky = dir.y >= 0.0 ? mix(horizon, zenith, sqrt(dir.y))
                            : mix(horizon, ground, sqrt(min(-dir.y * 4.0, 1.0)));
    fragColor = vec4(sky, 1.0);
}
)";

#undef STRIKE_FOG_GLSL

}  // namespace strike::shaders
