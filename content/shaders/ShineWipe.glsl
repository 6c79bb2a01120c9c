// A glint swept across a UI image. The glint is a soft slanted band that lightens the image
// where it has ink; "_ShineWipeTex_ST" (scale.xy, offset.zw) places it: as the horizontal
// offset runs from -0.5 to 0.8 the band crosses the image from just off its left edge to
// just past its right one (-1 .. 1 starts and ends further out). "_ShineWipeTex" tints the
// glint (white when unset).
#blend alpha
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform sampler2D _ShineWipeTex;
uniform vec4 _ShineWipeTex_ST;

#shader vertex
in vec3 a_position;
in vec4 a_color;
in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec4 v_color;
out vec2 v_uv;
out vec2 v_local;
void main() {
  v_color = a_color;
  v_local = a_uv;
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}

#shader fragment
in vec4 v_color;
in vec2 v_uv;
in vec2 v_local;
out vec4 fragColor;
void main() {
  vec4 base = texture(_MainTex, v_uv) * v_color * _Color;
  float s = v_local.x + 0.1 * (v_local.y - 0.5);
  float centre = 1.5 * _ShineWipeTex_ST.z + 0.3;
  float d = abs(s - centre) / 0.15;
  float glint = 1.0 - smoothstep(0.0, 1.0, d);
  vec3 tint = texture(_ShineWipeTex, vec2(0.5, 0.5)).rgb;
  fragColor = vec4(mix(base.rgb, tint, 0.65 * glint), base.a);
}
