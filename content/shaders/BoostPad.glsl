// The boost pad's arrows: flat-lit like the world, pulsing softly towards the road ahead,
// and flashing bright when a boost starts ("_Brightness" 1, falling back to 0).
#blend opaque
uniform vec4 _Color;
uniform float _Brightness;
uniform float u_time;

#shader vertex
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat3 u_normalMatrix;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_local;
void main() {
  v_normal = u_normalMatrix * a_normal;
  v_color = a_color;
  v_local = a_position;
  gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}

#shader fragment
in vec3 v_normal;
in vec4 v_color;
in vec3 v_local;
out vec4 fragColor;
void main() {
  vec3 n = normalize(v_normal);
  float light = 0.7 + 0.3 * clamp(dot(n, normalize(vec3(0.3, 1.0, -0.4))), 0.0, 1.0);
  float pulse = 0.5 + 0.5 * sin(u_time * 7.0 - v_local.x * 9.0);
  vec3 c = v_color.rgb * _Color.rgb * light * (1.0 + 0.25 * pulse + 2.5 * _Brightness);
  fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
