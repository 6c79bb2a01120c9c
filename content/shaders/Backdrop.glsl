// A picture shown softly out of focus: the story's kitchen behind Bruno. A 5x5 Gaussian
// over the (small) texture, "_Blur" texels between taps, tinted by the vertex colour.
#blend opaque
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _Blur;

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
  vec2 texel = _Blur / vec2(textureSize(_MainTex, 0));
  vec3 sum = vec3(0.0);
  float wsum = 0.0;
  for (int y = -2; y <= 2; ++y) {
    for (int x = -2; x <= 2; ++x) {
      float w = exp(-0.5 * float(x * x + y * y) / 1.4);
      sum += texture(_MainTex, v_uv + vec2(float(x), float(y)) * texel).rgb * w;
      wsum += w;
    }
  }
  fragColor = vec4(sum / wsum, 1.0) * v_color * _Color;
}
