// The customer's countdown ring. Drawn on a sprite quad (uv 0..1): a coloured arc on a white
// band whose first "_Arc1" degrees, clockwise from the top, are already used up (grey), so
// the ring empties as the arc grows. The arc takes the sprite's colour.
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
  // A white band carries the coloured arc, so the ring reads on grass, road and sky alike.
  float band = smoothstep(0.26 - aa, 0.26, r) * (1.0 - smoothstep(0.49, 0.49 + aa, r));
  float arc = smoothstep(0.32 - aa, 0.32, r) * (1.0 - smoothstep(0.43, 0.43 + aa, r));
  // Degrees clockwise from the top, 0..360.
  float a = degrees(atan(p.x, p.y));
  if (a < 0.0) a += 360.0;
  float left = step(_Arc1, a);
  vec4 c = v_color * _Color;
  vec3 used = vec3(0.86, 0.84, 0.82);
  vec3 col = mix(vec3(1.0), mix(used, c.rgb, left), arc);
  fragColor = vec4(col, 0.95 * band * c.a);
}
