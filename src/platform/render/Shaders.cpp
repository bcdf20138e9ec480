/*
 * GLSL source for four vertex and fragment pairs: lit meshes, the shadow map's depth, the sky and
 * the user interface. The strings hold no version line and don't define the macros they test
 * (SHADOWS, SHADOW_TAPS, WATER, TEXTURED, PER_VERTEX_LIGHT), so both have to be put in front
 * before compiling. The two stages of a pair meet by the names and types of their out and in
 * variables, so both need the same macros and change together. The shadow pair writes the depths
 * that the mesh pair later compares against, so it has to run first with the same light matrix.
 */
#include "platform/render/Shaders.h"

namespace tk::shaders {

// Lit meshes. Colours come in as sRGB; lighting is done in linear light and written back as
// sRGB, which keeps the shading soft the way a painted low-poly world looks.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aNormal;  // packed: xyz, w unused
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uTexScale;
uniform vec4 uColor;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
#ifdef PER_VERTEX_LIGHT
// The low quality lights each vertex instead of each pixel: the faces of a low-poly world are
// flat, so only highlights and fog come out a little coarser. The pixel adds the shadow.
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPos;
uniform float uShininess;
uniform vec2 uFogRange;
uniform float uFogOn;
uniform float uWaves;
out vec3 vAmbient;   // albedo x ambient
out vec3 vDiffuse;   // albedo x sun x diffuse, before the shadow
out vec3 vSpecular;  // sun x highlight, before the shadow
out vec3 vFactors;   // fog amount, water's mirror amount, cos of the sun's angle
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal.xyz);
    vUV = aUV * uTexScale;
    // The material's and the vertex's colours in linear light, once a vertex instead of once a
    // pixel (they are flat over a low-poly face; a texture is made linear per pixel).
    vec4 c = uColor * aColor;
    vColor = vec4(pow(c.rgb, vec3(2.2)), c.a);
#ifdef SHADOWS
    // Offset along the normal before the shadow lookup: no acne on surfaces facing the sun.
    vShadow = uLightViewProj * vec4(world.xyz + vNormal * 0.06, 1.0);
#else
    vShadow = vec4(0.0);
#endif
    gl_Position = uViewProj * world;
#ifdef PER_VERTEX_LIGHT
    vec3 n = vNormal;
    vec3 l = -uSunDir;
    float diffuse = max(dot(n, l), 0.0);
    vAmbient = vColor.rgb * mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vDiffuse = vColor.rgb * uSunColor * diffuse;
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(l + v);
    vSpecular = uSunColor * pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uShininess)) * uShininess * 0.6;
    float f = clamp((length(vWorld - uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    float fog = uFogOn > 0.5 ? f * f * (3.0 - 2.0 * f) : 0.0;
#ifdef WATER
    float mirror = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.7;
#else
    float mirror = 0.0;
#endif
    vFactors = vec3(fog, mirror, dot(n, l));
#endif
}
)";

// Both mains work in linear light and convert to sRGB last; vColor arrives linear, so only the
// texture still needs toLinear. The shadow dims sun and highlight but never the ambient part. Fog
// is mixed in after emissive and mirror so that it hides them too; a quarter of the way through
// its range it covers 0.0625 * 2.5, about 16%. shadowFactor gives 1 for lit and 0 for shadowed,
// and must return before dividing by vShadow.w when SHADOWS is off, as that is then 0. Its fade
// reaches full shadow a twelfth of the map in from the edge: at p.x = 0.04 it is 0.48.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
uniform vec3 uEmissive;     // linear
uniform float uShininess;
uniform sampler2D uTexture;
uniform vec3 uSunDir;        // the way the light travels
uniform vec3 uSunColor;      // colour x intensity, linear
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uSkyColor;      // ambient from above, linear
uniform vec3 uGroundColor;   // ambient from below, linear
uniform vec3 uFogColor;      // linear
uniform vec2 uFogRange;
uniform float uFogOn;
uniform vec3 uCameraPos;
uniform float uWaves;
uniform float uTime;
out vec4 fragColor;
#ifdef PER_VERTEX_LIGHT
in vec3 vAmbient;
in vec3 vDiffuse;
in vec3 vSpecular;
in vec3 vFactors;
#endif

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }

// Ripples on water: a few travelling waves tilt the surface normal.
vec3 waterNormal(vec3 n, vec2 p) {
    float t = uTime;
    vec2 d = vec2(cos(p.x * 0.21 + t * 1.3) + 0.6 * cos(p.x * 0.53 - p.y * 0.31 + t * 1.9),
                  sin(p.y * 0.27 + t * 1.1) + 0.6 * sin(p.y * 0.61 + p.x * 0.23 + t * 2.3));
    return normalize(n + vec3(d.x, 0.0, d.y) * 0.09 * uWaves);
}

// ndotl: the cosine of the sun's angle to the surface (steeper light needs more bias).
float shadowFactor(float ndotl) {
#ifndef SHADOWS
    return 1.0;
#else
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.00015 + 0.0005 * (1.0 - clamp(ndotl, 0.0, 1.0));
#if SHADOW_TAPS == 1
    // One hardware-filtered comparison: it blends four texels, a softer edge would cost more.
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
    // Four hardware-filtered comparisons a texel and a half apart: each blends four texels,
    // so the edge is soft over about three texels at the cost of four lookups.
    vec2 o = vec2(uShadowTexel * 0.75);
    float lit = (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z - bias)) +
                 texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z - bias)) +
                 texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z - bias)) +
                 texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z - bias))) * 0.25;
#endif
    // Fade out towards the edge of the shadowed area instead of ending in a line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, lit, fade);
#endif
}

#ifdef PER_VERTEX_LIGHT
void main() {
    vec3 t = vec3(1.0);
    float alpha = vColor.a;
#ifdef TEXTURED
    vec4 tx = texture(uTexture, vUV);
    t = toLinear(tx.rgb);
    alpha *= tx.a;
#endif
    float s = mix(1.0, shadowFactor(vFactors.z), uShadowStrength);
    vec3 color = t * (vAmbient + vDiffuse * s) + vSpecular * s + uEmissive;
    color = mix(color, uSkyColor * 1.6, vFactors.y);
    color = mix(color, uFogColor, vFactors.x);
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), alpha);
}
#else
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUV);
    base *= vec4(toLinear(t.rgb), t.a);
#endif
    vec3 albedo = base.rgb;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#ifdef WATER
    n = waterNormal(n, vWorld.xz);
#endif
    vec3 l = -uSunDir;
    float diffuse = max(dot(n, l), 0.0);
    float shadow = shadowFactor(dot(n, l));
    float lit = diffuse * mix(1.0, shadow, uShadowStrength);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uShininess)) * uShininess * step(0.0, diffuse);
    vec3 color = albedo * (ambient + uSunColor * lit) + uSunColor * specular * mix(1.0, shadow, uShadowStrength) * 0.6;
    color += uEmissive;
#ifdef WATER
    // Water mirrors the sky more the flatter one looks across it.
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    color = mix(color, uSkyColor * 1.6, fresnel * 0.7);
#endif
    if (uFogOn > 0.5) {
        float d = length(vWorld - uCameraPos);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
    }
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), base.a);
}
#endif
)";

// Draws a mesh as the light sees it. The position stays at location 0 as in kMeshVertex, so one
// vertex layout serves both. The transform has to match the one behind vShadow there, or shadows
// slide off their casters; the 0.06 offset along the normal belongs to the lookup alone. With the
// default depth range, a point at light-space z = 0.2 after the division by w is stored as 0.6,
// the same value shadowFactor gets from 0.2 * 0.5 + 0.5. Changing the clip or depth range for this
// pass means changing that mapping too.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

// The colour is a mere constant: what counts is the depth the rasteriser takes from gl_Position,
// which kMeshFragment compares against through its sampler2DShadow. No texture or alpha is read,
// so a see-through or cut-out surface drawn here casts the shadow of its whole triangles. Cutting
// holes would take texture coordinates from kShadowVertex and a discard here, which usually costs
// the early depth test.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky: a gradient from the horizon to the zenith with a soft sun, drawn behind everything
// by a triangle that covers the screen at the far plane (where nothing else was drawn).
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel's far-plane point is taken back to world space, and its direction from the camera
// picks the colour. Both gradients equal uHorizon at up = 0, so they meet without a seam; the
// ground colour is full from up = -1/3. The power 900 makes the sun's disc, the power 12 its wide
// glow, and both stop just below the horizon. The 0.12 added to up keeps the cloud coordinates
// bounded at low angles. k stays within 0 to 1; with uClouds = 0.5, clouds begin at k = 0.725 and
// are full at 0.9. Colours are written without the 1/2.2 step of kMeshFragment.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uClouds;
uniform float uTime;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = dir.y;
    vec3 sky = mix(uHorizon, uTop, pow(clamp(up, 0.0, 1.0), 0.55));
    vec3 below = mix(uHorizon, uGround, clamp(-up * 3.0, 0.0, 1.0));
    vec3 c = up >= 0.0 ? sky : below;
    float s = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(s, 900.0) * 1.5 + pow(s, 12.0) * 0.18) * step(-0.02, up);
    if (uClouds > 0.0 && up > 0.02) {
        // Fair-weather clouds on a far, flat layer drifting slowly; thinner towards the horizon.
        vec2 q = dir.xz / (up + 0.12) * 1.6 + vec2(uTime * 0.01, 0.0);
        float k = noise(q) * 0.62 + noise(q * 2.7 + 3.1) * 0.38;
        float cover = smoothstep(1.0 - uClouds * 0.55, 1.05 - uClouds * 0.3, k) * smoothstep(0.02, 0.25, up);
        vec3 lit = mix(vec3(0.93, 0.95, 0.98), vec3(1.0), pow(s, 4.0));
        c = mix(c, lit, cover * 0.9);
    }
    fragColor = vec4(c, 1.0);
}
)";

// The user interface: textured, tinted quads in screen pixels. Rounded corners and radial fills
// are worked out per pixel from the quad's own coordinates, so they stay sharp at any size.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;   // position in the quad (centred) and its half size
layout(location = 4) in vec4 aParams;  // corner radius, one pixel in quad units, radial fill, fill origin
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out vec4 vLocal;
out vec4 vParams;
void main() {
    vUV = aUV;
    vColor = aColor;
    vLocal = aLocal;
    vParams = aParams;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// d is the signed distance to the rounded outline, negative inside. With half size (50, 20) and
// radius 8, the point (50, 0) gives q = (8, -12) and d = 0, so half alpha; the corner (50, 20)
// gives d = 3.3 and, with px = 1, vanishes. Radius 0 skips this and leaves the quad's edges hard.
// A fill below 0 or from 1 up draws the whole quad. Otherwise mod wraps the angle into one turn:
// with fill 0.25 from the top, (10, 10) lies at 0.375 and is discarded, while from the right it
// lies at 0.125 and stays. Only alpha is scaled by the coverage, which suits straight-alpha
// blending.
const char* const kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec4 vLocal;
in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUV) * vColor;
    float radius = vParams.x;
    float px = max(vParams.y, 1e-4);
    if (radius > 0.0) {
        vec2 q = abs(vLocal.xy) - vLocal.zw + vec2(radius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c.a *= clamp(0.5 - d / px, 0.0, 1.0);
    }
    float fill = vParams.z;
    if (fill >= 0.0 && fill < 1.0) {
        // Clockwise from the origin side: 0 top, 1 right, 2 bottom, 3 left (y grows downwards).
        vec2 p = vLocal.xy;
        float a = atan(p.x, -p.y);
        a -= vParams.w * 1.5707963;
        a = mod(a, 6.2831853) / 6.2831853;
        if (a > fill) discard;
    }
    fragColor = c;
}
)";

} // namespace tk::shaders
