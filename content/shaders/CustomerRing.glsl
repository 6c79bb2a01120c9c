// The customer's countdown ring. Drawn on a sprite quad (uv 0..1): a ring around the centre
// whose first "_Arc1" degrees, clockwise from the top, are already used up, so the ring
// empties as the arc grows. The ring takes the sprite's colour; a faint track shows the
// used-up part.
#blend alpha
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _Arc1;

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
  vec2 p = v_uv - vec2(0.5);
  float r = length(p);
  float aa = fwidth(r) * 1.5 + 0.002;
  float ring = smoothstep(0.31 - aa, 0.31, r) * (1.0 - smoothstep(0.47, 0.47 + aa, r));
  // Degrees clockwise from the top, 0..360.
  float a = degrees(atan(p.x, p.y));
  if (a < 0.0) a += 360.0;
  float left = step(_Arc1, a);
  vec4 c = v_color * _Color;
  vec4 track = vec4(0.0, 0.0, 0.0, 0.18);
  vec4 col = mix(track, c, left);
  fragColor = vec4(col.rgb, col.a * ring);
}
