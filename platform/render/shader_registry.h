#pragma once
// Shaders by name. The built-in ones ("Lit", "Unlit", "Sprite", "Additive", "UI", "UIBlur"
// and the post stage's) live in the code; any other name is looked up once as the content
// file shaders/<Name>.glsl. Sources are GLSL written once and compiled with either a
// "#version 330 core" or a "#version 300 es" header, so they must keep to what both accept.
//
// A shader file holds both stages, split by marker lines:
//
//     // anything here (uniforms, helpers) is shared by both stages
//     #blend alpha            optional: opaque | alpha | additive (default alpha for files)
//     #shader vertex
//     ... vertex stage, with main() ...
//     #shader fragment
//     ... fragment stage, with main(), writing `out vec4 fragColor;` ...
//
// What the renderer provides (declare only what you use):
//   attributes  vec3 a_position, vec3 a_normal, vec4 a_color, vec2 a_uv
//               (UI batches: a_position is in pixels with z = 0, a_color is the vertex colour)
//   matrices    mat4 u_model, u_view, u_projection; mat3 u_normalMatrix
//               (UI: u_model and u_view are identity, u_projection maps pixels to clip space)
//   misc        float u_time (seconds), vec2 u_screenSize (target pixels), vec3 u_cameraPos
//   material    every float, colour (vec4) and texture (sampler2D) property under its own
//               name, "_Color" and "_MainTex" included; each texture also as <name>_ST =
//               vec4(scale.xy, offset.xy). Missing textures are white; missing colours
//               white; missing floats 0.
//   UI blur     sampler2D u_grabTex: what was drawn before this batch (for backdrops)
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class BlendMode { Opaque, Alpha, Additive };
enum class GlslDialect { Gl330, Gles300 };
enum class ShaderStage { Vertex, Fragment };

struct ShaderSource {
  std::string name;
  std::string common;  // shared by both stages
  std::string vertex;
  std::string fragment;
  BlendMode blend = BlendMode::Opaque;
  bool needsGrab = false;  // reads u_grabTex (the UI blur)
  std::string origin;      // "built-in" or the file it came from
  int commonLine = 1, vertexLine = 1, fragmentLine = 1;  // first line of each part in the file
};

class ShaderRegistry {
 public:
  // nullptr (and a logged error, once per name) when the name is neither built in,
  // registered, nor a readable, well-formed file.
  static const ShaderSource* Find(const std::string& name);
  static void Register(ShaderSource source);
  // Parses the file format above; false with a message in *error when a stage is missing.
  static bool Parse(const std::string& name, const std::string& text, ShaderSource& out, std::string* error);
  // The full text handed to the compiler for one stage.
  static std::string Compose(const ShaderSource& source, ShaderStage stage, GlslDialect dialect);
  static std::vector<std::string> BuiltInNames();
  // Moves on whenever a shader is registered, so compiled programs can be refreshed.
  static uint64_t generation();
  // Forgets shaders loaded from files and registered by code (tests, hot reload).
  static void ResetLoaded();
};

}  // namespace platform
