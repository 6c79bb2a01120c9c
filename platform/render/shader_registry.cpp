/*
 * Resolves shader names to GLSL sources and builds the text for the compiler. Find looks among
 * sources registered or read earlier, then among the built-in ones, then in a content file, which
 * it splits with Parse and keeps. All of this shares one State for the process, which also
 * remembers names that failed, so a bad name costs one file read and one log line. Register and
 * ResetLoaded raise the generation; a file that Find loads does not.
 */
#include "platform/render/shader_registry.h"

#include <map>
#include <memory>
#include <sstream>

#include "platform/assets/resources.h"
#include "platform/core/debug.h"
#include "platform/render/builtin_shaders.h"

namespace platform {
namespace {

// Map nodes stay where they are when others are added, so a pointer handed out by Find survives
// later loads.
struct State {
  std::map<std::string, ShaderSource> builtIn;
  std::map<std::string, ShaderSource> loaded;  // registered by code or read from files
  std::map<std::string, bool> failed;          // names already reported missing
  uint64_t generation = 1;
};

State& S() {
  static State s = [] {
    State st;
    for (auto& src : BuiltInShaders()) st.builtIn[src.name] = src;
    return st;
  }();
  return s;
}

// A blank line makes both searches fail together, so testing one is enough. "\r" is in the set
// because getline leaves it on lines with Windows endings.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

bool ShaderRegistry::Parse(const std::string& name, const std::string& text, ShaderSource& out, std::string* error) {
  ShaderSource s;
  s.name = name;
  // This overrides the struct's own default of Opaque, so a file without a #blend line blends by
  // alpha.
  s.blend = BlendMode::Alpha;
  std::string* part = &s.common;
  bool haveVertex = false, haveFragment = false;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "shader \"" + name + "\" line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::string t = Trim(line);
    if (t.rfind("#shader", 0) == 0) {
      std::string stage = Trim(t.substr(7));
      if (stage == "vertex") {
        part = &s.vertex;
        haveVertex = true;
        s.vertexLine = lineNo + 1;
      } else if (stage == "fragment") {
        part = &s.fragment;
        haveFragment = true;
        s.fragmentLine = lineNo + 1;
      } else {
        return fail("unknown stage \"" + stage + "\" (expected vertex or fragment)");
      }
      continue;
    }
    if (t.rfind("#blend", 0) == 0) {
      std::string mode = Trim(t.substr(6));
      if (mode == "opaque") s.blend = BlendMode::Opaque;
      else if (mode == "alpha") s.blend = BlendMode::Alpha;
      else if (mode == "additive") s.blend = BlendMode::Additive;
      else return fail("unknown blend mode \"" + mode + "\" (expected opaque, alpha or additive)");
      continue;
    }
    if (t.rfind("#version", 0) == 0) continue;  // the renderer supplies the header
    // A plain text search: the name inside a GLSL comment sets the flag too.
    if (t.find("u_grabTex") != std::string::npos) s.needsGrab = true;
    *part += line;
    *part += '\n';
  }
  if (!haveVertex) return fail("no \"#shader vertex\" section");
  if (!haveFragment) return fail("no \"#shader fragment\" section");
  // Parsing fills a local source and moves it out at the very end, so a failed parse leaves the
  // caller's object untouched.
  out = std::move(s);
  return true;
}

const ShaderSource* ShaderRegistry::Find(const std::string& name) {
  State& st = S();
  // Loaded sources come first, which lets Register replace a built-in shader under the same name.
  if (auto it = st.loaded.find(name); it != st.loaded.end()) return &it->second;
  if (auto it = st.builtIn.find(name); it != st.builtIn.end()) return &it->second;
  // A failed name stays failed, even if its file turns up later, until Register or ResetLoaded
  // clears it.
  if (st.failed.count(name)) return nullptr;
  std::string path = "shaders/" + name + ".glsl";
  auto text = Resources::LoadText(path);
  if (!text) {
    Debug::LogError("Error - shader \"" + name + "\" is neither built in nor found as " + path);
    st.failed[name] = true;
    return nullptr;
  }
  ShaderSource src;
  std::string err;
  if (!Parse(name, *text, src, &err)) {
    Debug::LogError("Error - " + err + " (" + path + ")");
    st.failed[name] = true;
    return nullptr;
  }
  // Set after Parse, which replaces the whole of src on success.
  src.origin = path;
  auto [it, _] = st.loaded.emplace(name, std::move(src));
  return &it->second;
}

void ShaderRegistry::Register(ShaderSource source) {
  State& st = S();
  std::string name = source.name;
  if (source.origin.empty()) source.origin = "registered";
  st.failed.erase(name);
  st.loaded[name] = std::move(source);
  ++st.generation;
}

// GLSL wants #version ahead of everything else. The stage define follows, so the common part can
// test VERTEX or FRAGMENT. The precision lines are needed because ES fragment shaders have no
// default float precision; desktop 3.30 accepts them as well.
std::string ShaderRegistry::Compose(const ShaderSource& s, ShaderStage stage, GlslDialect dialect) {
  std::string out = dialect == GlslDialect::Gles300 ? "#version 300 es\n" : "#version 330 core\n";
  out += stage == ShaderStage::Vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
  out += "precision highp float;\nprecision highp int;\n";
  out += s.common;
  out += stage == ShaderStage::Vertex ? s.vertex : s.fragment;
  return out;
}

std::vector<std::string> ShaderRegistry::BuiltInNames() {
  std::vector<std::string> names;
  for (auto& [n, _] : S().builtIn) names.push_back(n);
  return names;
}

uint64_t ShaderRegistry::generation() { return S().generation; }

// Pointers that Find returned for loaded shaders dangle after this; those to built-in ones stay
// valid.
void ShaderRegistry::ResetLoaded() {
  State& st = S();
  st.loaded.clear();
  st.failed.clear();
  ++st.generation;
}

}  // namespace platform
