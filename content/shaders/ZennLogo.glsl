// Our studio's mark on the splash. Eight drops (x, y, radius in the mark's own units, from its
// centre; "_LogoWidth" and "_LogoHeight" are its size) make a metaball field that reveals the mark's picture;
// the picture's red picks "_Colour1" (1) or "_Colour2" (0), its green shades. "_Exposure"
// flashes it towards white (1 white, 0 none).
#blend alpha
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec4 _Drops[8];
uniform vec4 _Colour1;
uniform vec4 _Colour2;
uniform float _Exposure;
uniform float _LogoWidth;
uniform float _LogoHeight;

#shader vertex
in vec3 a_position;
in vec4 a_color;
in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec4 v_color;
out vec2 v_uv;
void main() {
  v_color = a_color;
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}

#shader fragment
in vec4 v_color;
in vec2 v_uv;
out vec4 fragColor;
void main() {
  vec2 p = (v_uv - vec2(0.5)) * vec2(_LogoWidth, _LogoHeight);
  float field = 0.0;
  for (int i = 0; i < 8; ++i) {
    vec2 d = p - _Drops[i].xy;
    float r = _Drops[i].z;
    field += r * r / max(dot(d, d), 1e-4);
  }
  // Each drop alone shows a disc of a bit over half its radius (field 3 at its edge), so the
  // drops stay drops until they run together; a smooth edge a pixel or so wide.
  const float level = 3.0;
  float edge = clamp(fwidth(field), 1e-3, 1.5);
  float inside = smoothstep(level - edge, level + edge, field);
  vec4 t = texture(_MainTex, v_uv);
  vec3 colour = mix(_Colour2.rgb, _Colour1.rgb, t.r) * (0.72 + 0.28 * t.g);
  colour = mix(colour, vec3(1.0), clamp(_Exposure, 0.0, 1.0));
  fragColor = vec4(colour, t.a * inside) * v_color * _Color;
}
