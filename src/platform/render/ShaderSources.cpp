#include "platform/render/ShaderSources.h"

namespace sc::shaders {

// Lit meshes are drawn instanced: each copy brings its model matrix, colour, uv transform and
// emissive flag. Every primitive has one flat normal per face, so the light is worked out once
// per vertex, and it is the same on the whole face as per pixel; the pixel keeps only the
// texture and the fog. TEXTURED is defined for the program that samples a texture.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvTransform;
layout(location = 9) in float aEmissive;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vView;
flat out vec4 vBase;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
  vec4 w = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
  // The normal matrix (inverse transpose) in its cofactor form: no division, and the length
  // is normalised away; a mirroring scale turns it round as the inverse would.
  vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
  vec3 bc = cross(b, c);
  vec3 n = mat3(bc, cross(c, a), cross(a, b)) * aNormal;
  n = normalize(dot(a, bc) < 0.0 ? -n : n);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  // Sky light from above, bounce from below: faces turned from the sun still read clearly.
  vec3 ambient = uAmbient * mix(0.7, 1.15, 0.5 + 0.5 * n.y);
  vec3 shade = mix(ambient + uLightColor * diffuse, vec3(1.0), aEmissive);
  vBase = vec4(aColor.rgb * shade, aColor.a);
  vView = w.xyz - uCamPos;
#ifdef TEXTURED
  vUv = aUv * aUvTransform.xy + aUvTransform.zw;
#endif
  gl_Position = uViewProj * w;
}
)";

const char* const kLitFragment = R"(
in vec3 vView;
flat in vec4 vBase;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
uniform vec3 uFogColor;
uniform float uFogDensity;
layout(location = 0) out vec4 oColor;
void main() {
  vec4 c = vBase;
#ifdef TEXTURED
  c *= texture(uTex, vUv);
#endif
  float fog = 1.0 - exp(-dot(vView, vView) * (uFogDensity * uFogDensity));
  oColor = vec4(mix(c.rgb, uFogColor, fog), c.a);
}
)";

// Merged meshes that never move: already in world space, each vertex with its colour and its
// layer of the texture array (0: none), lit as the instanced program lights them.
const char* const kStaticVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aEmissive;
layout(location = 5) in float aTexture;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vView;
flat out vec4 vBase;
out vec2 vUv;
flat out float vTexture;
void main() {
  vec3 n = aNormal;
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec3 ambient = uAmbient * mix(0.7, 1.15, 0.5 + 0.5 * n.y);
  vec3 shade = mix(ambient + uLightColor * diffuse, vec3(1.0), aEmissive);
  vBase = vec4(aColor.rgb * shade, aColor.a);
  vView = aPos - uCamPos;
  vUv = aUv;
  vTexture = aTexture;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// As the lit program's pixels; the gradients are taken before the branch, where every pixel of
// the block still runs, so the texture's level of detail is the same as a plain read's.
const char* const kStaticFragment = R"(
in vec3 vView;
flat in vec4 vBase;
in vec2 vUv;
flat in float vTexture;
uniform mediump sampler2DArray uTextures;
uniform vec3 uFogColor;
uniform float uFogDensity;
layout(location = 0) out vec4 oColor;
void main() {
  vec4 c = vBase;
  vec2 dx = dFdx(vUv), dy = dFdy(vUv);
  if (vTexture > 0.5) c *= textureGrad(uTextures, vec3(vUv, vTexture - 1.0), dx, dy);
  float fog = 1.0 - exp(-dot(vView, vView) * (uFogDensity * uFogDensity));
  oColor = vec4(mix(c.rgb, uFogColor, fog), c.a);
}
)";

// The sky is shaded wherever no mesh is, and a multisampling software renderer shades it under
// the meshes too: it is kept cheap. The ends of each pixel's ray come from the corners (they
// are linear on the screen), and the sun's powers are products.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vNear;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNear = uInvViewProj * vec4(p, -1.0, 1.0);
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn only where nothing else is
}
)";

const char* const kSkyFragment = R"(
in vec4 vNear;
in vec4 vFar;
uniform vec3 uLightDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
layout(location = 0) out vec4 oColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
  float up = dir.y;
  vec3 c = up >= 0.0 ? mix(uHorizon, uZenith, pow(smoothstep(0.0, 0.8, up), 0.7))
                     : mix(uHorizon, uGround, smoothstep(0.0, 0.25, -up));
  float s = max(dot(dir, -uLightDir), 0.0);
  float s4 = (s * s) * (s * s);
  float s16 = (s4 * s4) * (s4 * s4);
  float s128 = s16 * s16;
  s128 *= s128;
  s128 *= s128;
  float s256 = s128 * s128;
  float s900 = (s256 * s256) * s256 * s128 * s4;
  c += vec3(1.0, 0.95, 0.8) * (s900 * 1.5 + (s4 * s4 * s4) * 0.15);
  oColor = vec4(c, 1.0);
}
)";

// A clear of part of the framebuffer drawn as a triangle on the far plane: the software
// renderer carries out a scissored glClear only after waiting for everything drawn before it,
// while a triangle joins the queue like any other.
const char* const kClearVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kClearFragment = R"(
uniform vec4 uColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = uColor; }
)";

// One triangle over the whole window, with the scene's texture coordinates.
const char* const kPresentVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The cheap anti-aliasing: where the brightness changes sharply, the pixel is blurred along the
// edge (across the direction the brightness changes in), not across it. A software renderer runs
// every read of every branch for every pixel, so reads are few and variants are built rather
// than chosen by uniforms: FILTER 0 is a plain (stretching) copy, for a window that takes no
// blit; STRETCHED 1 when the scene is smaller than the window. The middle and its four
// neighbours are read unfiltered; at full scale the two near taps along the edge fall between
// them and are worked out from them as a plane (as a filtered read would give, to a level or
// two), and the two far taps read the nearest texels, so every read is unfiltered.
const char* const kEdgeFilterFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
layout(location = 0) out vec4 oColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  ivec2 size = textureSize(uScene, 0);
  ivec2 p = clamp(ivec2(vUv * vec2(size)), ivec2(0), size - 1);
#if STRETCHED
  vec3 m = texture(uScene, vUv).rgb;
#else
  vec3 m = texelFetch(uScene, p, 0).rgb;
#endif
#if FILTER
  vec3 cn = texelFetch(uScene, min(p + ivec2(0, 1), size - 1), 0).rgb;
  vec3 cs = texelFetch(uScene, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
  vec3 ce = texelFetch(uScene, min(p + ivec2(1, 0), size - 1), 0).rgb;
  vec3 cw = texelFetch(uScene, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
  float lm = luma(m), n = luma(cn), s = luma(cs), e = luma(ce), w = luma(cw);
  float lo = min(lm, min(min(n, s), min(e, w)));
  float hi = max(lm, max(max(n, s), max(e, w)));
  vec2 dir = vec2(s - n, e - w);
  float bias = max((n + s + e + w) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + bias), -4.0, 4.0);
#if STRETCHED
  vec3 inner = 0.5 * (texture(uScene, vUv - dir * uTexel * (1.0 / 6.0)).rgb +
                      texture(uScene, vUv + dir * uTexel * (1.0 / 6.0)).rgb);
#else
  vec2 t = abs(dir) * (1.0 / 6.0);
  vec3 inner = m + t.x * (0.5 * (ce + cw) - m) + t.y * (0.5 * (cn + cs) - m);
#endif
#if STRETCHED
  vec2 far = dir * uTexel * 0.5;
  vec3 outer = 0.5 * inner + 0.25 * (texture(uScene, vUv - far).rgb +
                                     texture(uScene, vUv + far).rgb);
#else
  // The far taps on the nearest texels: along an edge near an axis (dir at its limit) they are
  // whole texels away already, and one unfiltered read costs half of a filtered one.
  ivec2 far = ivec2(floor(dir * 0.5 + 0.5));
  vec3 outer = 0.5 * inner + 0.25 * (texelFetch(uScene, clamp(p - far, ivec2(0), size - 1), 0).rgb +
                                     texelFetch(uScene, clamp(p + far, ivec2(0), size - 1), 0).rgb);
#endif
  float lOuter = luma(outer);
  vec3 smoothed = lOuter < lo || lOuter > hi ? inner : outer;
  m = hi - lo < max(0.05, hi * 0.15) ? m : smoothed;
#endif
  oColor = vec4(m, 1.0);
}
)";

// A particle's quad, built here from the particle (one instance) and the camera's axes, so one
// upload a frame serves every view. Corners 0..5 make two triangles (a strip of four would
// interpolate a few pixels a shade differently); the shape follows `mode`:
// 0 a puff facing the camera, 1 a thin streak along the motion across the view, 2 a wide one
// (water), 3 a tumbling piece turned by `angle`.
const char* const kParticleVertex = R"(
layout(location = 0) in vec4 aPosSize;
layout(location = 1) in vec4 aVelAngle;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uFwd;
uniform vec2 uViewportPx;  // 0: draw every quad
out vec2 vUv;
out vec4 vColor;

vec2 toPixels(vec4 clip) { return (clip.xy / clip.w * 0.5 + 0.5) * uViewportPx; }

void main() {
  int k = gl_VertexID % 6;
  vec2 c = vec2(k == 1 || k == 2 || k == 4 ? 1.0 : -1.0, k == 2 || k == 4 || k == 5 ? 1.0 : -1.0);
  float size = aPosSize.w;
  vec3 ax = uRight * size * 0.5;
  vec3 ay = uUp * size * 0.5;
  if (aMode > 2.5) {
    float a = aVelAngle.w;
    float ca = cos(a);
    float sa = sin(a);
    ax = (uRight * ca + uUp * sa) * size * 0.5;
    ay = (uUp * ca - uRight * sa) * size * 0.3;
  } else if (aMode > 0.5) {
    vec3 v = aVelAngle.xyz - dot(aVelAngle.xyz, uFwd) * uFwd;
    float speed = length(v);
    if (speed > 1e-4) {
      v /= speed;
      float width = aMode > 1.5 ? size * 0.5 : size * 0.12;
      ay = v * (size * 0.5 + speed * 0.02);
      ax = normalize(cross(v, uFwd)) * width;
    }
  }
  vec3 p = aPosSize.xyz + c.x * ax + c.y * ay;
  vUv = vec2((aMode > 2.5 ? 2.0 : 0.0) + c.x * 0.5 + 0.5, c.y * 0.5 + 0.5);
  vColor = aColor;
  gl_Position = uViewProj * vec4(p, 1.0);
  // A quad whose box on the screen holds no pixel centre shades no pixel: every one of its
  // corners works that out alike and moves off screen, so the rasteriser drops it at once.
  if (uViewportPx.x > 0.0) {
    vec4 mid = uViewProj * vec4(aPosSize.xyz, 1.0);
    vec4 cx = uViewProj * vec4(ax, 0.0), cy = uViewProj * vec4(ay, 0.0);
    vec4 q0 = mid - cx - cy, q1 = mid + cx - cy, q2 = mid + cx + cy, q3 = mid - cx + cy;
    if (min(min(q0.w, q1.w), min(q2.w, q3.w)) > 1e-3) {
      vec2 s0 = toPixels(q0), s1 = toPixels(q1), s2 = toPixels(q2), s3 = toPixels(q3);
      vec2 lo = min(min(s0, s1), min(s2, s3)) - 0.02;
      vec2 hi = max(max(s0, s1), max(s2, s3)) + 0.02;
      vec2 first = ceil(lo - 0.5), last = floor(hi - 0.5);
      if (first.x > last.x || first.y > last.y) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    }
  }
}
)";

// uv.x beyond 1 marks a hard-edged piece (confetti); otherwise a soft round puff.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform float uAdditive;
layout(location = 0) out vec4 oColor;
void main() {
  float a;
  if (vUv.x > 1.5) {
    a = 1.0;
  } else {
    float r = length(vUv * 2.0 - 1.0);
    a = 1.0 - smoothstep(0.35, 1.0, r);
  }
  a *= vColor.a;
  if (a < 0.003) discard;
  oColor = uAdditive > 0.5 ? vec4(vColor.rgb * a, 1.0) : vec4(vColor.rgb, a);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Every shape and icon is a signed distance in pixels, so edges stay crisp at any size.
// Icons are drawn in a unit square (-1..1) centred in the rectangle. SHAPE is defined when the
// program is built, one program per shape, so each keeps only its own branch: a software
// renderer runs both sides of every branch for every pixel. RADIAL (0 or 1) likewise keeps the
// radial fill's arc tangent out of every other image.
const char* const kUiShapeFragment = R"(
in vec2 vUv;
uniform vec2 uSize;
uniform vec4 uColor;
uniform float uRadius;
uniform float uSoft;
uniform int uFillMethod;
uniform float uFill;
layout(location = 0) out vec4 oColor;

float sdBox(vec2 p, vec2 b) {
  vec2 d = abs(p) - b;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdRound(vec2 p, vec2 b, float r) { return sdBox(p, b - r) - r; }
float sdSeg(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
float sdTri(vec2 p, vec2 a, vec2 b, vec2 c) {
  vec2 e0 = b - a, e1 = c - b, e2 = a - c;
  vec2 v0 = p - a, v1 = p - b, v2 = p - c;
  vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
// A five-pointed star: fold the plane into one tenth, then measure to one edge.
float sdStar(vec2 p, float r, float inner) {
  const float an = 3.14159265 / 5.0;
  float a = atan(p.x, p.y);
  float sector = mod(a + an, 2.0 * an) - an;
  vec2 q = length(p) * vec2(abs(sin(sector)), cos(sector));
  vec2 tip = vec2(0.0, r);
  vec2 valley = inner * r * vec2(sin(an), cos(an));
  vec2 e = valley - tip;
  float h = clamp(dot(q - tip, e) / dot(e, e), 0.0, 1.0);
  float d = length(q - tip - e * h);
  float side = (q.x - tip.x) * e.y - (q.y - tip.y) * e.x;
  return side > 0.0 ? -d : d;
}
float sdArc(vec2 p, float r, float th) { return abs(length(p) - r) - th; }
vec2 rot(vec2 p, float a) { float c = cos(a), s = sin(a); return vec2(c * p.x - s * p.y, s * p.x + c * p.y); }

float speaker(vec2 q) {
  return min(sdBox(q - vec2(-0.55, 0.0), vec2(0.17, 0.22)),
             sdTri(q, vec2(-0.55, 0.0), vec2(-0.1, 0.55), vec2(-0.1, -0.55)));
}

float icon(int s, vec2 q) {
  if (s == 3) return sdArc(q, 0.75, 0.15);                                     // ring
  if (s == 4) {                                                                // lock
    float body = sdRound(q - vec2(0.0, -0.3), vec2(0.62, 0.5), 0.12);
    body = max(body, -(length(q - vec2(0.0, -0.25)) - 0.12));
    vec2 c = q - vec2(0.0, 0.2);
    float arc = c.y > 0.0 ? abs(length(c) - 0.36) : abs(abs(c.x) - 0.36) + max(-c.y - 0.2, 0.0);
    return min(body, arc - 0.1);
  }
  if (s == 5) return sdStar(q, 0.95, 0.45);                                     // star
  if (s == 6) {                                                                // siren
    float dome = max(length(q - vec2(0.0, -0.25)) - 0.55, -(q.y + 0.25));
    float base = sdRound(q - vec2(0.0, -0.42), vec2(0.75, 0.15), 0.05);
    float rays = min(sdSeg(q, vec2(0.0, 0.5), vec2(0.0, 0.85)),
                     min(sdSeg(q, vec2(0.5, 0.3), vec2(0.78, 0.55)),
                         sdSeg(q, vec2(-0.5, 0.3), vec2(-0.78, 0.55)))) - 0.07;
    return min(min(dome, base), rays);
  }
  if (s >= 7 && s <= 10) {                                                     // arrows
    vec2 r = rot(q, -1.5707963 * float(s - 7));
    return min(sdBox(r - vec2(-0.3, 0.0), vec2(0.45, 0.17)),
               sdTri(r, vec2(0.85, 0.0), vec2(0.05, 0.6), vec2(0.05, -0.6)));
  }
  if (s == 11) return sdTri(q, vec2(-0.45, 0.65), vec2(-0.45, -0.65), vec2(0.7, 0.0)) - 0.04;  // play
  if (s == 12) return min(sdRound(q - vec2(-0.3, 0.0), vec2(0.17, 0.62), 0.05),             // pause
                          sdRound(q - vec2(0.3, 0.0), vec2(0.17, 0.62), 0.05));
  if (s == 13) {                                                               // home
    float roof = sdTri(q, vec2(0.0, 0.85), vec2(-0.9, 0.02), vec2(0.9, 0.02));
    float body = sdBox(q - vec2(0.0, -0.38), vec2(0.58, 0.42));
    return max(min(roof, body), -sdBox(q - vec2(0.0, -0.55), vec2(0.15, 0.26)));
  }
  if (s == 14) {                                                               // restart
    float a = atan(q.y, q.x);
    float ring = sdArc(q, 0.6, 0.13);
    ring = (a > 0.35 && a < 1.35) ? 1.0 : ring;
    vec2 e = 0.6 * vec2(cos(0.35), sin(0.35));
    return min(ring, sdTri(q, e + vec2(-0.32, 0.05), e + vec2(0.32, 0.05), e + vec2(0.05, -0.35)));
  }
  if (s == 15) {                                                               // gear
    float a = atan(q.y, q.x);
    float teeth = 0.62 + 0.2 * clamp(cos(a * 8.0) * 2.5, -1.0, 1.0);
    return max((length(q) - teeth) * 0.8, -(length(q) - 0.25));
  }
  if (s == 16 || s == 17) {                                                    // sound, mute
    float d = speaker(q);
    if (s == 16) {
      float a = abs(atan(q.y, q.x));
      float waves = min(sdArc(q - vec2(-0.1, 0.0), 0.4, 0.07), sdArc(q - vec2(-0.1, 0.0), 0.7, 0.07));
      d = min(d, a < 0.8 ? waves : 1.0);
    } else {
      d = min(d, min(sdSeg(q, vec2(0.2, -0.3), vec2(0.8, 0.3)), sdSeg(q, vec2(0.2, 0.3), vec2(0.8, -0.3))) - 0.08);
    }
    return d;
  }
  if (s == 18) {                                                               // music
    float head = length((q - vec2(-0.3, -0.55)) * vec2(1.0, 1.3)) - 0.27;
    float stem = sdBox(q - vec2(-0.07, 0.08), vec2(0.07, 0.62));
    return min(min(head, stem), sdSeg(q, vec2(-0.07, 0.68), vec2(0.45, 0.3)) - 0.09);
  }
  if (s == 19) return min(sdSeg(q, vec2(-0.6), vec2(0.6)), sdSeg(q, vec2(-0.6, 0.6), vec2(0.6, -0.6))) - 0.14;  // close
  if (s == 20) return min(sdSeg(q, vec2(-0.62, 0.0), vec2(-0.18, -0.45)),
                          sdSeg(q, vec2(-0.18, -0.45), vec2(0.65, 0.5))) - 0.14;              // check
  if (s == 21) return max(length(q) - 0.9, -sdArc(q, 0.65, 0.05));                            // coin
  if (s == 22) return min(sdBox(q, vec2(0.65, 0.14)), sdBox(q, vec2(0.14, 0.65)));            // plus
  if (s == 23) return sdBox(q, vec2(0.65, 0.14));                                             // minus
  if (s == 24) {                                                                               // wheel
    float spokes = min(sdSeg(q, vec2(-0.7, 0.0), vec2(0.7, 0.0)), sdSeg(q, vec2(0.0), vec2(0.0, -0.7))) - 0.09;
    return min(min(sdArc(q, 0.72, 0.13), length(q) - 0.2), spokes);
  }
  if (s == 25) return min(sdRound(q - vec2(-0.18, 0.0), vec2(0.5, 0.4), 0.1),                  // video
                          sdTri(q, vec2(0.25, 0.0), vec2(0.85, 0.4), vec2(0.85, -0.4)));
  if (s == 26) return sdTri(q, vec2(0.0, 0.85), vec2(-0.92, -0.72), vec2(0.92, -0.72));         // triangle
  if (s == 27) {                                                                               // pin
    float d = min(length(q - vec2(0.0, 0.25)) - 0.55, sdTri(q, vec2(-0.48, 0.0), vec2(0.48, 0.0), vec2(0.0, -0.9)));
    return max(d, -(length(q - vec2(0.0, 0.25)) - 0.22));
  }
  return sdBox(q, vec2(1.0));
}

void main() {
  const int uShape = SHAPE;
  vec2 p = vUv * uSize;
  vec2 c = uSize * 0.5;
  float d;
  if (uShape == 0) {
    d = sdBox(p - c, c);
  } else if (uShape == 1) {
    d = sdRound(p - c, c, min(uRadius, min(c.x, c.y)));
  } else if (uShape == 2) {
    float r = min(c.x, c.y);
    d = (length((p - c) / c) - 1.0) * r;
  } else {
    float r = min(c.x, c.y);
    d = icon(uShape, (p - c) / r) * r;
  }
  float a = 1.0 - smoothstep(-uSoft, uSoft, d);
  if (uFillMethod == 1 && vUv.x > uFill) a = 0.0;
  if (uFillMethod == 2 && vUv.y > uFill) a = 0.0;
#if RADIAL
  // Radial: from twelve o'clock, clockwise.
  vec2 v = p - c;
  float turn = atan(v.x, v.y) / 6.2831853;
  if (turn < 0.0) turn += 1.0;
  if (turn > uFill) a = 0.0;
#endif
  a *= uColor.a;
  if (a < 0.002) discard;
  oColor = vec4(uColor.rgb, a);
}
)";

// The inside of a large plain box, where its distance-field edge is a whole pixel or more away:
// its colour alone, at a fraction of the distance program's cost per pixel.
const char* const kUiSolidFragment = R"(
uniform vec4 uColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = uColor; }
)";

const char* const kUiTextFragment = R"(
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColor;
uniform float uEdge;
layout(location = 0) out vec4 oColor;
void main() {
  float dist = texture(uAtlas, vUv).r;
  float w = max(fwidth(dist) * 0.75, 0.004);
  float a = smoothstep(uEdge - w, uEdge + w, dist) * uColor.a;
  if (a < 0.002) discard;
  oColor = vec4(uColor.rgb, a);
}
)";

}  // namespace sc::shaders
