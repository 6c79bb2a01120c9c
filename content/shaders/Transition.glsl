// The full-screen cover of scene transitions. The mask texture's alpha says when each pixel
// gets covered: as "_Value" runs from it to it + 2 x "_Blur" (so a value of 0 covers
// nothing and 1 + 2 x blur covers everything); its colour is the cover's art,
// which "_Colour" replaces as far as its alpha says (the default, clear, keeps the art).
//
// The mask is looked up in screen-width units: x runs 0..1 across the screen, y is measured
// in screen widths from the middle (0.5 at the centre), so circles stay round on any shape and
// a world offset of one view width moves a spotlight by one screen width on either axis.
// "_TransitionTex_ST" (scale.xy, offset.zw) places the mask in those units.
//
// "_Radial" k > 0 marks a circle mask whose alpha is 1 - k x the distance from its centre:
// that alpha is then computed here instead of read, so the circle's edge is exact at any
// screen size rather than a stretched 8-bit ramp.
#blend alpha
uniform sampler2D _TransitionTex;
uniform vec4 _TransitionTex_ST;
uniform vec4 _Colour;
uniform float _Value;
uniform float _Blur;
uniform float _Radial;
uniform vec2 u_screenSize;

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
  vec2 size = max(u_screenSize, vec2(1.0));
  vec2 w = vec2(gl_FragCoord.x / size.x, (gl_FragCoord.y - 0.5 * size.y) / size.x + 0.5);
  vec2 uv = w * _TransitionTex_ST.xy + _TransitionTex_ST.zw;
  vec4 mask = texture(_TransitionTex, uv);
  if (_Radial > 0.0) mask.a = clamp(1.0 - _Radial * length(uv - vec2(0.5)), 0.0, 1.0);
  float soft = max(_Blur, 0.002);
  float cover = smoothstep(mask.a, mask.a + 2.0 * soft, _Value);
  // A thin lighter seam where the cover is half there gives the edge some body.
  float seam = cover * (1.0 - cover) * 4.0;
  vec3 art = mix(mask.rgb, _Colour.rgb, clamp(_Colour.a, 0.0, 1.0));
  art = mix(art, min(art * 1.6 + vec3(0.08), vec3(1.0)), seam * 0.5);
  fragColor = vec4(art, cover * v_color.a);
}
