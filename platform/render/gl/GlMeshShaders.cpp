/*
 * Holds the GLSL for mesh batches as one vertex and one fragment source, shaped by defines.
 * SHADOW_PASS projects with the light's matrix and drops the lighting, UNTEXTURED drops the
 * texture lookup, and PLAIN drops the discards too. Neither string has a #version line or a value
 * for MAX_OPENINGS, so both must be put in front before compiling.
 */
#include "platform/render/gl/GlMeshShaders.h"

namespace render {

// The normal needs the inverse of the scale. With x scaled by 2, the squared length of that axis
// is 4: a normal x of 1 becomes 1/4, and the axis multiplies it back to 1/2. The 1e-12 floor
// avoids a division by zero when an axis is scaled to nothing. The shadow build leaves vNormal and
// vLightSpace unset, and its fragment main does not use them.
const std::string_view kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec4 vLightSpace;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
#ifdef SHADOW_PASS
    gl_Position = uLightViewProjection * world;
#else
    // The inverse transpose of a rotation with a scale along each axis, without inverting a matrix per
    // vertex: dividing by the squared axis lengths undoes the scale twice over.
    mat3 axes = mat3(aModel);
    vec3 squared = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    vNormal = normalize(axes * (aNormal / max(squared, vec3(1e-12))));
    // Pushed out along the normal, so that a lit face does not shadow itself.
    vLightSpace = uLightViewProjection * vec4(world.xyz + vNormal * 0.04, 1.0);
    gl_Position = uViewProjection * world;
#endif
}
)";

// The instance parameters are switches: x above 0.5 lets openings cut the mesh, y of 0.5 or more
// skips the lighting, z above 0.5 darkens the borders. Lit averages nine lookups; if 4 pass, it
// gives 0.44 and direct light is scaled to 0.64. The cut ends at 0.985 of the radius and the pit's
// shade at 1.05, so a wall standing at the radius is kept and darkened: one unit down, exp(-1.3)
// leaves 0.27.
const std::string_view kMeshFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec4 vLightSpace;

uniform vec4 uOpenings[MAX_OPENINGS];  // centre and radius
uniform int uOpeningCount;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

out vec4 fragColor;

// What lies below an opening's mouth darkens with depth, the way a pit swallows the light.
float PitShade(vec3 p) {
    float shade = 1.0;
    for (int i = 0; i < uOpeningCount; ++i) {
        vec4 o = uOpenings[i];
        if (p.y < o.y && distance(p.xz, o.xz) < o.w * 1.05) {
            shade = min(shade, exp(-(o.y - p.y) * 1.3));
        }
    }
    return shade;
}

void CutOpenings(vec3 p) {
    if (vParams.x > 0.5) {
        for (int i = 0; i < uOpeningCount; ++i) {
            if (distance(p.xz, uOpenings[i].xz) < uOpenings[i].w * 0.985) {
                discard;
            }
        }
    }
}

float Lit() {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.z > 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) {
        return 1.0;
    }
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * 1.5, p.z));
        }
    }
    return sum / 9.0;
}

void main() {
#ifdef PLAIN
    // Untextured, uncut and opaque: no fragment is thrown away, so the depth test can come first.
    vec4 base = vColor;
#else
    CutOpenings(vWorld);
#ifdef UNTEXTURED
    vec4 base = vColor;
#else
    vec4 base = vColor * texture(uTexture, vUv);
#endif
    if (base.a < 0.02) {
        discard;
    }
#endif
#ifdef SHADOW_PASS
    fragColor = vec4(1.0);
#else
    vec3 color = base.rgb;
    if (vParams.y < 0.5) {
        vec3 n = normalize(vNormal);
        // Lit from the side that is seen: the inside of an open wall (a hole's) faces the eye.
        if (dot(n, uEye - vWorld) < 0.0) {
            n = -n;
        }
        // Shadowed ground keeps some of the direct light: a sunny day's soft shadows.
        float direct = max(dot(n, uTowardLight), 0.0) * mix(0.35, 1.0, Lit());
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        color *= ambient + uLightColor * direct;
    }
    if (vParams.z > 0.5) {
        // Blocks get a soft dark border on each face, so that stacked ones read apart.
        vec2 edge = min(vUv, 1.0 - vUv);
        color *= mix(0.78, 1.0, smoothstep(0.0, 0.09, min(edge.x, edge.y)));
    }
    color *= PitShade(vWorld);
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uEye));
    fragColor = vec4(mix(color, uFogColor, fog), base.a);
#endif
}
)";

}  // namespace render
