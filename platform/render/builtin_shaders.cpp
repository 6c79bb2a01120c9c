/*
 * Holds the GLSL text of the built-in shaders and hands it out as ShaderSource entries, each
 * pairing a vertex and a fragment stage with a blend mode. Stages are shared between entries, so
 * one edit can reach several shaders. A pair links only while the vertex outputs match the
 * fragment inputs in name and type, as with v_uv and v_color. The texts have no #version line
 * although they use in and out variables, so the code that compiles them must put a suitable
 * header in front.
 */
#include "platform/render/builtin_shaders.h"

namespace platform {
namespace {

// The vertex stage every unlit shader shares: object to clip, uv through _MainTex_ST.
const char* kBasicVertex = R"(
in vec3 a_position;
in vec4 a_color;
in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform vec4 _MainTex_ST;
out vec4 v_color;
out vec2 v_uv;
void main() {
  v_color = a_color;
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}
)";

// Texture, vertex colour and _Color multiply per channel, alpha included, so white in two of them
// leaves the third unchanged. Alphas of 0.5, 0.5 and 1 give 0.25. The colour is not multiplied by
// alpha here, which leaves the blend mode to apply it.
const char* kBasicFragment = R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
)";

// World position is a separate step because the fragment stage needs it for the view direction and
// fog. Normals use their own matrix, since u_model would skew them under uneven scale, and are
// normalized per pixel because interpolation shortens them. In the light term, a wrap of 0.5 gives
// a surface side-on to the light (0 + 0.5) / 1.5 = 0.33 and reaches zero at a dot product of -0.5.
// Fog running from 10 to 30 covers half at depth 20.
const char* kLitVertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat3 u_normalMatrix;
uniform vec4 _MainTex_ST;
out vec3 v_worldPos;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_color = a_color;
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = u_projection * u_view * world;
}
)";

// One soft directional light (wrapped Lambert), hemisphere ambient, a faint rim that keeps
// silhouettes readable against the sky, optional fog along the view axis.
const char* kLitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform float u_lightWrap;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform float u_rim;
uniform vec3 u_cameraPos;
uniform vec3 u_viewForward;
uniform float u_orthographic;
uniform vec4 u_fog;
uniform vec3 u_fogColor;
out vec4 fragColor;
void main() {
  vec4 albedo = texture(_MainTex, v_uv) * v_color * _Color;
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  float ndl = dot(n, u_lightDir);
  float diffuse = clamp((ndl + u_lightWrap) / (1.0 + u_lightWrap), 0.0, 1.0);
  vec3 hemi = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
  vec3 toEye = u_orthographic > 0.5 ? -u_viewForward : normalize(u_cameraPos - v_worldPos);
  float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * u_rim;
  vec3 color = albedo.rgb * (hemi + u_lightColor * diffuse) + u_ambientSky * rim;
  if (u_fog.x > 0.5) {
    float d = dot(v_worldPos - u_cameraPos, u_viewForward);
    float f = clamp((d - u_fog.y) / max(u_fog.z - u_fog.y, 0.001), 0.0, 1.0);
    color = mix(color, u_fogColor, f);
  }
  fragColor = vec4(color, albedo.a);
}
)";

// A backdrop blur for UI panels: the frame drawn so far, read from a mipmapped copy at a
// level matched to the radius, smoothed with a ring of taps, then tinted by the image.
const char* kUIBlurFragment = R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D u_grabTex;
uniform vec4 _Color;
uniform float _Size;
uniform vec2 u_screenSize;
out vec4 fragColor;
void main() {
  vec2 uv = gl_FragCoord.xy / u_screenSize;
  float radius = max(_Size, 0.0) * 4.0 * (u_screenSize.y / 960.0);
  vec3 sum = vec3(0.0);
  if (radius < 0.5) {
    sum = texture(u_grabTex, uv).rgb;
  } else {
    float lod = log2(max(radius / 3.0, 1.0));
    vec2 texel = radius / u_screenSize;
    float wsum = 0.0;
    for (int ring = 0; ring < 3; ++ring) {
      float r = float(ring) / 2.0;
      int taps = ring == 0 ? 1 : 8 * ring;
      float w = exp(-2.0 * r * r);
      for (int k = 0; k < 16; ++k) {
        if (k >= taps) break;
        float a = 6.2831853 * (float(k) + 0.5 * float(ring)) / float(taps);
        sum += textureLod(u_grabTex, uv + vec2(cos(a), sin(a)) * r * texel, lod).rgb * w;
        wsum += w;
      }
    }
    sum /= wsum;
  }
  vec4 tint = texture(_MainTex, v_uv) * v_color * _Color;
  fragColor = vec4(sum * tint.rgb, tint.a);
}
)";

// Positions are already clip coordinates, so no matrices apply, and x and y from -1 to 1 become uv
// from 0 to 1. In the blur paired with this stage, the fractional offsets sit between texels: with
// linear filtering and a one-texel u_step, five reads cover nine texels. Its weights, 0.2270270 +
// 2 * 0.3162162 + 2 * 0.0702703, add up to 1, so brightness is kept; changing one means
// rebalancing the rest.
const char* kFullscreenVertex = R"(
in vec3 a_position;
out vec2 v_uv;
void main() {
  v_uv = a_position.xy * 0.5 + 0.5;
  gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
)";

// Separable Gaussian, one axis per pass.
const char* kPostBlurFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_step;
out vec4 fragColor;
void main() {
  vec3 c = texture(u_source, v_uv).rgb * 0.2270270;
  c += texture(u_source, v_uv + u_step * 1.3846154).rgb * 0.3162162;
  c += texture(u_source, v_uv - u_step * 1.3846154).rgb * 0.3162162;
  c += texture(u_source, v_uv + u_step * 3.2307692).rgb * 0.0702703;
  c += texture(u_source, v_uv - u_step * 3.2307692).rgb * 0.0702703;
  fragColor = vec4(c, 1.0);
}
)";

// Edge smoothing (the classic FXAA luma-direction filter) followed by colour grading.
const char* kPostFinalFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;
uniform float u_fxaa;
uniform vec3 u_grade;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 Fxaa(vec2 uv) {
  vec3 nw = texture(u_source, uv + vec2(-1.0, -1.0) * u_texel).rgb;
  vec3 ne = texture(u_source, uv + vec2(1.0, -1.0) * u_texel).rgb;
  vec3 sw = texture(u_source, uv + vec2(-1.0, 1.0) * u_texel).rgb;
  vec3 se = texture(u_source, uv + vec2(1.0, 1.0) * u_texel).rgb;
  vec3 m = texture(u_source, uv).rgb;
  float lNW = Luma(nw), lNE = Luma(ne), lSW = Luma(sw), lSE = Luma(se), lM = Luma(m);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  if (lMax - lMin < max(0.0312, lMax * 0.125)) return m;
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
  float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * u_texel;
  vec3 a = 0.5 * (texture(u_source, uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                  texture(u_source, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(u_source, uv - dir * 0.5).rgb + texture(u_source, uv + dir * 0.5).rgb);
  float lB = Luma(b);
  return (lB < lMin || lB > lMax) ? a : b;
}
void main() {
  vec3 c = u_fxaa > 0.5 ? Fxaa(v_uv) : texture(u_source, v_uv).rgb;
  // u_grade = (brightness, saturation, contrast) as multipliers, 1 = neutral.
  c *= u_grade.x;
  c = mix(vec3(Luma(c)), c, u_grade.y);
  c = (c - 0.5) * u_grade.z + 0.5;
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// A fragment stage that samples u_grabTex has to pass grab as true, which sets needsGrab; the
// default suits shaders that read only their own textures.
ShaderSource Make(const char* name, const char* vs, const char* fs, BlendMode blend, bool grab = false) {
  ShaderSource s;
  s.name = name;
  s.vertex = vs;
  s.fragment = fs;
  s.blend = blend;
  s.needsGrab = grab;
  s.origin = "built-in";
  return s;
}

}  // namespace

// Sprite and UI have identical stages and blending and differ only in name. UIBlur blends by the
// tint's alpha, so the sharp frame shows through where that is low; at _Size 2 and a height of 960
// its radius is 8 pixels, read with 1 + 8 + 16 taps. The post passes are opaque because they write
// alpha 1. In the final one, edges whose contrast is below an eighth of the brightest sample stay
// untouched, and contrast pivots on 0.5, so a factor of 2 takes 0.6 to 0.7.
std::vector<ShaderSource> BuiltInShaders() {
  return {
      Make("Lit", kLitVertex, kLitFragment, BlendMode::Opaque),
      Make("Unlit", kBasicVertex, kBasicFragment, BlendMode::Opaque),
      Make("Sprite", kBasicVertex, kBasicFragment, BlendMode::Alpha),
      Make("Additive", kBasicVertex, kBasicFragment, BlendMode::Additive),
      Make("UI", kBasicVertex, kBasicFragment, BlendMode::Alpha),
      Make("UIBlur", kBasicVertex, kUIBlurFragment, BlendMode::Alpha, true),
      Make(kPostBlurShader, kFullscreenVertex, kPostBlurFragment, BlendMode::Opaque),
      Make(kPostFinalShader, kFullscreenVertex, kPostFinalFragment, BlendMode::Opaque),
  };
}

}  // namespace platform
