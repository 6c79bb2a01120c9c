// The prize wheel's stick: the UI image shader with a motion blur that smears the picture
// round its middle by up to _Angle * 3 degrees (the popup sets _Angle from 10 down to 0 as
// the wheel slows).
#blend alpha
#shader vertex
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
#shader fragment
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Angle;
out vec4 fragColor;
void main() {
  float spread = radians(_Angle * 3.0);
  vec2 centre = vec2(0.5);
  vec2 d = v_uv - centre;
  vec4 sum = vec4(0.0);
  for (int k = 0; k < 9; ++k) {
    float a = spread * (float(k) / 8.0 - 0.5);
    float s = sin(a);
    float c = cos(a);
    sum += texture(_MainTex, centre + vec2(c * d.x - s * d.y, s * d.x + c * d.y));
  }
  fragColor = sum / 9.0 * v_color * _Color;
}
