// The glow over a boost pad: soft rings added onto the road in "_TintColor", whose alpha
// flashes to 1 when a boost starts and fades back to nothing.
#blend additive
uniform vec4 _Color;
uniform vec4 _TintColor;

#shader vertex
in vec3 a_position;
in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}

#shader fragment
in vec4 v_color;
out vec4 fragColor;
void main() {
  fragColor = v_color * _TintColor * _Color;
}
