/*
 * Holds the GLSL text of the 3D passes: surfaces, shadow casters, particles, sky and the final
 * copy to the window. Adjacent literals join at compile time, which splices the fog and tone
 * macros in behind the #version line, as GLSL wants that line first. Surfaces, particles and sky
 * write tone-mapped colour, so the present shaders only copy or average it. Uniform names and
 * attribute locations must match the code that feeds them, and the four-entry light arrays go with
 * shaders::kMaxLights. In the tone curve, 1.0 after exposure becomes 0.7 + 0.3 / 2 = 0.85.
 */
#include "engine/render/gl/GlShaders.h"

// Shared by the passes that fog: how much of a surface d world units from the eye shows
// through the fog (1 all, 0 none).
#define STRIKE_FOG_GLSL                                                             \
    "uniform int uFogMode;\n"    /* 0 off, 1 linear, 2 exponential, 3 squared */    \
    "uniform vec3 uFogParams;\n" /* density, start, end */                          \
    "float FogKeep(float d) {\n"                                                    \
    "    if (uFogMode == 0) return 1.0;\n"                                          \
    "    float keep;\n"                                                             \
    "    if (uFogMode == 1) {\n"                                                    \
    "        keep = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4);\n" \
    "    } else if (uFogMode == 2) {\n"                                             \
    "        keep = exp(-uFogParams.x * d);\n"                                      \
    "    } else {\n"                                                                \
    "        float k = uFogParams.x * d;\n"                                         \
    "        keep = exp(-k * k);\n"                                                 \
    "    }\n"                                                                       \
    "    return clamp(keep, 0.0, 1.0);\n"                                           \
    "}\n"

// Every 3D pass ends here, so fog, sky and surfaces agree on the final colour: light times
// exposure, then a shoulder that leaves values below 0.7 alone and bends brighter ones
// smoothly toward white, which they never reach: bright snow keeps its detail.
#define STRIKE_TONE_GLSL                                            \
    "uniform float uExposure;\n"                                    \
    "vec3 ToneMap(vec3 c) {\n"                                      \
    "    c *= uExposure;\n"                                         \
    "    vec3 over = max(c - 0.7, 0.0);\n"                          \
    "    return min(c, 0.7) + over / (1.0 + over * (1.0 / 0.3));\n" \
    "}\n"

namespace strike::shaders {

// Light is worked out per vertex (flat faces are exact for a distant sun); only the texture,
// the shadow, fog and the tone curve run per pixel, which is what software GL can afford.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uEye;
uniform float uTiling;      // world units per texture repeat; 0: the mesh's uvs
uniform int uLit;
uniform int uDoubleSided;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];  // where each light travels
uniform vec3 uLightColor[4];
uniform mat4 uShadowMatrix;       // world to shadow-map texture space
uniform float uShadowOffset;      // world units receivers are pushed out along the normal
out vec2 vUv;
out vec3 vView;     // the eye-to-surface offset: its length per pixel is exact on any triangle
out vec3 vLight;    // ambient and the lights without shadows
out float vSun;     // the first light's strength, 0 where the surface faces away
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 view = uView * world;
    gl_Position = uProjection * view;
    vView = view.xyz;
    vec3 n = normalize(uNormalMatrix * aNormal);
    // A double-sided surface is lit from the side the eye is on.
    if (uDoubleSided != 0 && dot(n, uEye - world.xyz) < 0.0) n = -n;
    if (uTiling > 0.0) {
        // Each face takes the two world axes it faces across: level rows on every wall,
        // the picture's top row up (it comes first in the texture, GL's bottom).
        vec3 a = abs(n);
        vec2 p = (a.x >= a.y && a.x >= a.z) ? world.zy : (a.y >= a.z ? world.xz : world.xy);
        vUv = vec2(p.x, -p.y) / uTiling;
    } else {
        // Textures keep their top row first, where GL expects the bottom one.
        vUv = vec2(aUv.x, 1.0 - aUv.y);
    }
    vLight = vec3(1.0);
    vSun = 0.0;
    vShadow = vec3(0.0);
    if (uLit != 0) {
        // Faces toward the sky catch more of it than those toward the ground.
        vLight = uAmbient * (0.8 + 0.2 * n.y);
        for (int i = 1; i < uLightCount; ++i)
            vLight += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
        if (uTiling > 0.0) {
            // Broad, slow light and dark patches, so a tiled field never looks stamped.
            float patch = sin(world.x * 0.071 + sin(world.z * 0.053) * 2.0) *
                          sin(world.z * 0.067 + sin(world.x * 0.041) * 2.0);
            vLight *= 0.9 + 0.1 * patch;
        }
        if (uLightCount > 0) vSun = max(dot(n, -uLightDirection[0]), 0.0);
        vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
    }
}
)";

// Adds the sun per pixel to the light the vertex shader worked out, because only the sun is
// shadowed. uShadowMap is a comparison sampler, so its texture needs depth comparison turned on.
// With fade limits 40 and 50, a surface 45 away has fade 0.5, and a fully blocked sun still counts
// for half; from 50 on no lookup is made. Unlit surfaces skip light but still get fog. Fog is
// mixed in before the tone curve, so the fog colour is bent just as the sky's horizon is. Alpha
// passes through unchanged for blending.
const char* const kSurfaceFragment = "#version 330 core\n" STRIKE_FOG_GLSL STRIKE_TONE_GLSL R"(
in vec2 vUv;
in vec3 vView;
in vec3 vLight;
in float vSun;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uLit;
uniform int uShadows;
uniform vec2 uShadowFade;    // view distances where shadows start fading and are gone
uniform float uShadowTexel;  // one shadow-map texel in texture units
uniform vec4 uColor;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
out vec4 fragColor;
// Two filtered taps a texel apart across the diagonal (each already blends 2 x 2 texels):
// a soft edge for the price of two lookups.
float Sunlit(vec3 p, float fade) {
    vec2 o = vec2(1.0, -0.5) * uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy - o, p.z)) + texture(uShadowMap, vec3(p.xy + o, p.z));
    return mix(lit * 0.5, 1.0, fade);
}
void main() {
    vec4 color = texture(uTexture, vUv) * uColor;
    float d = length(vView);
    if (uLit != 0) {
        vec3 light = vLight;
        // Shadow lookups only where the sun reaches at all, and shadows have not faded.
        float fade = clamp((d - uShadowFade.x) / max(uShadowFade.y - uShadowFade.x, 1e-3), 0.0, 1.0);
        if (vSun > 0.0)
            light += uSunColor * (vSun * (uShadows != 0 && fade < 1.0 ? Sunlit(vShadow, fade) : 1.0));
        color.rgb *= light;
    }
    fragColor = vec4(ToneMap(mix(uFogColor, color.rgb, FogKeep(d))), color.a);
}
)";

// Model and light matrices arrive already multiplied, which leaves one transform per vertex.
// Position sits at location 0 as in the surface shader, so a mesh's vertex array can feed both
// passes; moving it in one shader means moving it in the other.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;  // the shadow box's view-projection times the model
void main() {
    gl_Position = uLightModel * vec4(aPosition, 1.0);
}
)";

// Depth is all this pass produces, and the rasteriser writes it without help. No colour output is
// declared, so a colour attachment would receive undefined values.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Positions are already in world space, as the billboards are built from the camera's axes, so
// there is no model matrix. Fog is worked out per corner here and interpolated, where the surface
// shader does it per pixel. In linear mode with start 20 and end 100, a corner 60 away keeps (100
// - 60) / 80 = 0.5 of its colour. The uniform names match the surface program's, which lets one
// routine fill in both. Unlike there, the uvs are not flipped.
const char* const kParticleVertex = "#version 330 core\n" STRIKE_FOG_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vec4 view = uView * vec4(aPosition, 1.0);
    gl_Position = uProjection * view;
    vUv = aUv;
    vColor = aColor;
    vFog = FogKeep(length(view.xyz));
}
)";

// Particles take no light: texture times vertex colour is the whole colour. Fog changes colour but
// not alpha, so a fully fogged particle still covers what is behind it, in the fog's colour.
// uFogColor is read here while the fog's mode and range are read in the vertex shader; they belong
// to one program, so setting them once is enough.
const char* const kParticleFragment = "#version 330 core\n" STRIKE_TONE_GLSL R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    fragColor = vec4(ToneMap(mix(uFogColor, color.rgb, vFog)), color.a);
}
)";

// One triangle over the viewport at the far plane: drawn after the opaque surfaces, it
// shades only the pixels they left open.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Builds a view ray per pixel and paints back to front: haze gradient, clouds, sun, far hills,
// near hills, ground. The order matters, as each later layer covers or adds to the earlier ones;
// the near ridge is tested last so that it wins over the far one. Adding 0.12 to `up` keeps cloud
// coordinates bounded near the horizon. A cloud cover of 0.5 starts clouds at density 0.5 and
// makes them full at 0.85. Ridge stays within 0.2 and 1.0, so far hills reach at most 0.6 of
// uHillHeight. The ground is solid from `up` = -0.025 down.
const char* const kSkyFragment = "#version 330 core\n" STRIKE_TONE_GLSL R"(
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the tangent of half the horizontal field of view
uniform vec3 uUp;     // scaled by the tangent of half the vertical field of view
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;  // the fog colour, so fogged distance melts into the sky
uniform vec3 uHillColor;
uniform float uHillHeight;   // sine of the hills' height above the horizon; 0: none
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;
uniform vec2 uSunDisc;       // cosines of the disc's outer and inner edge; x > 1: no sun
uniform float uCloudCover;
uniform sampler2D uClouds;
out vec4 fragColor;
// A ridge line around the horizon: a few waves of the direction's bearing.
float Ridge(float bearing, float seed) {
    return 0.6 + 0.22 * sin(bearing * 3.0 + seed) + 0.12 * sin(bearing * 7.0 + seed * 2.3) +
           0.06 * sin(bearing * 19.0 + seed * 5.1);
}
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    float up = dir.y;
    // A band of haze over the horizon that reads as the fog's own colour.
    vec3 sky = mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.55, up));
    float toSun = dot(dir, uSunDirection);
    if (uCloudCover > 0.0 && up > 0.0) {
        // Clouds on a flat layer overhead, thinning into the haze near the horizon.
        vec2 uv = dir.xz / (up + 0.12) * 0.18;
        float density = texture(uClouds, uv).r;
        float cover = smoothstep(1.0 - uCloudCover, 1.15 - uCloudCover * 0.6, density);
        vec3 cloud = mix(uHorizonColor, vec3(1.0), 0.55) * (0.78 + 0.22 * density);
        sky = mix(sky, cloud, cover * smoothstep(0.0, 0.25, up));
    }
    sky += uSunColor * (0.3 * pow(max(toSun, 0.0), 24.0));
    sky += uSunColor * 2.5 * smoothstep(uSunDisc.x, uSunDisc.y, toSun);
    if (uHillHeight > 0.0) {
        float bearing = atan(dir.z, dir.x);
        float far = uHillHeight * 0.6 * Ridge(bearing, 4.0);
        float near = uHillHeight * Ridge(bearing * 1.3, 1.0) - 0.35 * uHillHeight;
        if (up < far) sky = mix(uHillColor, uHorizonColor, 0.7);
        if (up < near) sky = mix(uHillColor, uHorizonColor, 0.35 + 0.4 * (1.0 - up / max(near, 1e-4)));
    }
    if (up < 0.0) sky = mix(sky, mix(uHillColor, uHorizonColor, 0.75), min(-up * 40.0, 1.0));
    fragColor = vec4(ToneMap(sky), 1.0);
}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), which
// become the clip corners (-1, -1), (3, -1) and (-1, 3). That one triangle covers the whole
// viewport, and vUv runs from 0 to 1 across the visible part. Both present programs use this
// shader; the multisampled one leaves vUv unread and finds its texel from the pixel position. Both
// write alpha 1, so alpha left in the image by blending does not reach the window.
const char* const kPresentVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Stretches a smaller image over the window, filtered.
const char* const kPresentFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uImage, vUv).rgb, 1.0);
}
)";

// Averages the samples of a multisampled image of the window's size: the anti-aliasing.
const char* const kPresentMultisampleFragment = R"(#version 330 core
uniform sampler2DMS uImage;
uniform int uSamples;
out vec4 fragColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uSamples; ++i) sum += texelFetch(uImage, at, i).rgb;
    fragColor = vec4(sum / float(uSamples), 1.0);
}
)";

}  // namespace strike::shaders

#undef STRIKE_FOG_GLSL
#undef STRIKE_TONE_GLSL
