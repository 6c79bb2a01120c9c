/*
 * Draws a frame with OpenGL or OpenGL ES in four stages: cameras into the scene target or their
 * own textures, post-processing from the scene into the frame target, the 2D overlay on top, and a
 * scaled copy into the window. The order matters because each stage builds on the result of the
 * one before. GPU copies of programs, meshes, textures and targets live in maps inside Impl; they
 * are made on first use, renewed when their source changes, and swept after their CPU objects die.
 * Screenshots read the kept frame target, so they need one finished frame.
 */
#include "platform/render/gl_renderer.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "platform/assets/safe_file.h"
#include "platform/core/debug.h"
#include "platform/core/input.h"
#include "platform/core/quoted.h"
#include "platform/core/time.h"
#include "platform/render/builtin_shaders.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_queue.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader_registry.h"
#include "platform/render/window.h"

namespace platform {
namespace {

// One vertex as it lies in the buffer. SetupMeshVao describes this layout to GL by offset and
// component count, so a change to a field here needs the same change there.
struct GpuVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 color;
  glm::vec2 uv;
};

// Build ties these numbers to the a_ names before linking, so one vertex array works with each
// program it is drawn with.
enum Attrib : GLuint { kPosition = 0, kNormal = 1, kColor = 2, kUv = 3 };

// A compiled shader with what is needed to feed it. An entry with ok false and id 0 records a
// failed build, which keeps GetProgram from compiling the same broken source at each draw.
struct Program {
  GLuint id = 0;
  bool ok = false;
  BlendMode blend = BlendMode::Opaque;
  bool needsGrab = false;
  // The registry's generation at build time; GetProgram compares it to notice that shaders have
  // changed.
  uint64_t generation = 0;
  struct Uniform {
    std::string name;
    GLenum type;
    GLint location;
    int unit = -1;  // samplers
    GLint size = 1;  // array length
  };
  std::vector<Uniform> properties;  // names starting with '_' (material-facing)
  std::vector<Uniform> samplers;    // every sampler, with its texture unit
  std::unordered_map<std::string, GLint> locations;

  // Gives -1 for a uniform the linked program does not have, and the Set helpers then skip it. A
  // linker may drop uniforms that do not affect the result, so this is a normal case.
  GLint Loc(const char* name) const {
    auto it = locations.find(name);
    return it == locations.end() ? -1 : it->second;
  }
};

struct GpuMesh {
  // Weak, so the cache does not keep a mesh alive; Sweep frees the buffers once this has expired.
  std::weak_ptr<Mesh> mesh;
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
};

struct GpuTexture {
  std::weak_ptr<Texture> texture;
  GLuint id = 0;
  uint64_t version = 0;
  bool linear = true, repeat = false;
};

// A framebuffer with its attachments, with the size they were made for. Target compares that size
// with the render texture to detect a resize. A depth of 0 means the texture asked for no depth
// buffer.
struct GpuTarget {
  std::weak_ptr<Texture> texture;
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

struct StreamBuffer {
  GLuint vao = 0, vbo = 0, ibo = 0;
};

std::string GlString(GLenum e) {
  const GLubyte* s = glGetString(e);
  return s ? reinterpret_cast<const char*>(s) : "?";
}

// Allocates level 0 only. With mipmaps set, the filter also needs the smaller levels, which exist
// only after glGenerateMipmap, so such a texture must be filled as GrabFrame does before it is
// sampled. Clamping stops samples past an edge from wrapping round to the other side.
GLuint MakeColorTexture(int w, int h, bool mipmaps = false) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Depth and stencil share this one buffer, to match the combined attachment point used in MakeFbo.
GLuint MakeDepthBuffer(int w, int h) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  return rb;
}

// Leaves the new framebuffer bound, and Target relies on that for its first clear.
GLuint MakeFbo(GLuint color, GLuint depth) {
  GLuint f = 0;
  glGenFramebuffers(1, &f);
  glBindFramebuffer(GL_FRAMEBUFFER, f);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  return f;
}

// The vertex array remembers the index buffer and, for each attribute, the vertex buffer and
// layout. Drawing later needs only glBindVertexArray.
void SetupMeshVao(GLuint vao, GLuint vbo, GLuint ibo) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  const GLsizei stride = sizeof(GpuVertex);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
}

void SetupUiVao(GLuint vao, GLuint vbo, GLuint ibo) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  const GLsizei stride = sizeof(Vertex2D);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, position)));
  // With the array off, shaders read a constant normal instead, which DrawOverlay sets.
  glDisableVertexAttribArray(kNormal);
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, color)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
}

// Merges the mesh's separate arrays into one. If the normals do not match the positions in number,
// they are recomputed on a copy, so the caller's mesh stays untouched. Colours or uvs of the wrong
// length are ignored as a whole: every vertex then gets white or (0, 0).
std::vector<GpuVertex> Interleave(const Mesh& m) {
  const Mesh* src = &m;
  Mesh withNormals;
  if (m.normals.size() != m.positions.size()) {
    withNormals = m;
    withNormals.RecalculateNormals();
    src = &withNormals;
  }
  std::vector<GpuVertex> v(src->positions.size());
  bool hasColor = src->colors.size() == v.size(), hasUv = src->uvs.size() == v.size();
  for (size_t i = 0; i < v.size(); ++i) {
    v[i].position = src->positions[i];
    v[i].normal = src->normals[i];
    v[i].color = hasColor ? src->colors[i] : glm::vec4(1.0f);
    v[i].uv = hasUv ? src->uvs[i] : glm::vec2(0.0f);
  }
  return v;
}

}  // namespace

// The GL state and the passes behind the public class. These methods need the window's context to
// be current, which is why the public methods that use GL call MakeCurrent first.
struct GlRenderer::Impl {
  Window* window = nullptr;
  bool gles = false;
  std::string description;

  std::unordered_map<std::string, Program> programs;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  // Keyed by address, and an address can be reused after a texture dies. Lookups therefore also
  // compare the stored weak pointer with the texture asked for.
  std::unordered_map<const Texture*, GpuTexture> textures;
  std::unordered_map<const Texture*, GpuTarget> targets;
  GLuint white = 0;
  StreamBuffer dynamicBuf, uiBuf;
  GLuint fullscreenVao = 0, fullscreenVbo = 0;

  // Frame targets at Screen's size.
  int fw = 0, fh = 0;
  // The scene target has depth for the 3D passes. The frame target has none, as it receives only
  // fullscreen and overlay draws, which run with the depth test off.
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  GLuint frameFbo = 0, frameColor = 0;
  GLuint blurFbo[2] = {0, 0}, blurTex[2] = {0, 0};
  int bw = 0, bh = 0;
  GLuint grabTex = 0;
  // Cleared when the targets are remade and set at the end of RenderFrame, so a screenshot right
  // after a resize is refused instead of returning undefined pixels.
  bool haveFrame = false;

  RenderQueue queue;
  std::vector<GpuVertex> scratch;
  std::vector<uint32_t> scratchIdx;
  std::vector<Vertex2D> uiVerts;
  int64_t frame = 0;

  // Points at the renderer's counters only while RenderFrame runs and is null after it. DrawCamera
  // and DrawOverlay write through it, so they must be called from there.
  RenderStats* stats = nullptr;

  // ---- programs ----
  bool Build(const ShaderSource& src, bool asGles, Program& out, std::string* error) {
    // Compiles both stages, links them and lists the uniforms. On failure `out` is left unchanged
    // and no GL object remains, so a caller that passes a fresh Program sees id 0.
    GlslDialect d = asGles ? GlslDialect::Gles300 : GlslDialect::Gl330;
    auto compile = [&](GLenum type, ShaderStage stage, GLuint& sh) {
      std::string text = ShaderRegistry::Compose(src, stage, d);
      sh = glCreateShader(type);
      const char* c = text.c_str();
      glShaderSource(sh, 1, &c, nullptr);
      glCompileShader(sh);
      GLint ok = 0;
      glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
      if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        if (error)
          *error = "shader \"" + src.name + "\" (" + src.origin + ") " +
                   (stage == ShaderStage::Vertex ? "vertex" : "fragment") + " stage: " + log;
        return false;
      }
      return true;
    };
    GLuint vs = 0, fs = 0;
    // The && skips the fragment stage when the vertex stage fails, so fs may still be 0 in the
    // cleanup below.
    bool ok = compile(GL_VERTEX_SHADER, ShaderStage::Vertex, vs) && compile(GL_FRAGMENT_SHADER, ShaderStage::Fragment, fs);
    if (!ok) {
      if (vs) glDeleteShader(vs);
      if (fs) glDeleteShader(fs);
      return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Locations bound by name take effect at the next link, so these calls must come before
    // glLinkProgram.
    glBindAttribLocation(p, kPosition, "a_position");
    glBindAttribLocation(p, kNormal, "a_normal");
    glBindAttribLocation(p, kColor, "a_color");
    glBindAttribLocation(p, kUv, "a_uv");
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
      char log[2048] = {0};
      glGetProgramInfoLog(p, sizeof log, nullptr, log);
      if (error) *error = "shader \"" + src.name + "\" (" + src.origin + ") does not link: " + log;
      glDeleteProgram(p);
      return false;
    }
    out = Program();
    out.id = p;
    out.ok = true;
    out.blend = src.blend;
    out.needsGrab = src.needsGrab;
    out.generation = ShaderRegistry::generation();
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i acts on the program in use. Sampler units are stored in the program, so setting
    // them once here lasts for its whole life.
    glUseProgram(p);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
      char name[256];
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(p, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
      std::string n = name;
      // GL reports an array under its first element, so "_Points[0]" is stored as "_Points", the
      // form in which materials and Loc look it up.
      if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
      GLint loc = glGetUniformLocation(p, n.c_str());
      out.locations[n] = loc;
      Program::Uniform u{n, type, loc};
      u.size = size;
      if (type == GL_SAMPLER_2D) {
        u.unit = unit++;
        glUniform1i(loc, u.unit);
        out.samplers.push_back(u);
      }
      // Samplers whose names start with an underscore land in this list too; the switch in
      // SetMaterial passes over them, and its sampler loop handles them.
      if (!n.empty() && n[0] == '_') out.properties.push_back(u);
    }
    return true;
  }

  // Finds or builds a program and returns null when neither it nor the fallback works. The pointer
  // leads into the map; adding other programs does not move it, but a rebuild of this one ends its
  // life.
  const Program* GetProgram(const std::string& name, const char* fallback) {
    auto it = programs.find(name);
    // A new registry generation drops the old build, except for names under "Hidden/", which keep
    // their first one.
    if (it != programs.end() && it->second.generation != ShaderRegistry::generation() && name.rfind("Hidden/", 0) != 0) {
      if (it->second.id) glDeleteProgram(it->second.id);
      programs.erase(it);
      it = programs.end();
    }
    if (it == programs.end()) {
      Program p;
      const ShaderSource* src = ShaderRegistry::Find(name);
      std::string err;
      if (src && !Build(*src, gles, p, &err)) Debug::LogError("Error - " + err);
      // Failures are stored with the generation too, so a compile error is logged once per
      // generation and tried again after the shaders change.
      p.generation = ShaderRegistry::generation();
      it = programs.emplace(name, std::move(p)).first;
    }
    if (it->second.ok || !fallback || name == fallback) return it->second.ok ? &it->second : nullptr;
    // The fallback is looked up without a fallback of its own, so this recursion goes one level
    // deep at most.
    return GetProgram(fallback, nullptr);
  }

  // ---- resources ----
  GLuint TextureId(const std::shared_ptr<Texture>& t) {
    // A missing texture becomes the 1x1 white one, so samplers have something valid to read.
    if (!t) return white;
    // isRenderTarget is set only by RenderTexture's constructor (Texture is not polymorphic).
    if (t->isRenderTarget) return Target(std::static_pointer_cast<RenderTexture>(t)).color;
    GpuTexture& g = textures[t.get()];
    if (g.id && g.texture.lock() != t) {  // a new texture at a reused address
      glDeleteTextures(1, &g.id);
      g = GpuTexture();
    }
    if (!g.id) {
      glGenTextures(1, &g.id);
      g.texture = t;
      g.version = 0;
    }
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Pixels go up only when the CPU version differs from the uploaded one, so an unchanged
    // texture costs no transfer.
    if (g.version != t->version()) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
      g.version = t->version();
      // A new texture starts with a GL minification filter that expects mipmaps, and none are made
      // here. Storing the opposite flag makes the next test succeed, so the filters do get set.
      g.linear = !t->filterLinear;  // force the parameters below
      t->gpuHandle = g.id;
      t->gpuVersion = g.version;
    }
    if (g.linear != t->filterLinear || g.repeat != t->repeat) {
      GLint f = t->filterLinear ? GL_LINEAR : GL_NEAREST, w = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
      g.linear = t->filterLinear;
      g.repeat = t->repeat;
    }
    return g.id;
  }

  // Returns the framebuffer for a render texture, making it on first use. A changed size, or
  // another texture at the same address, frees the old objects and starts again.
  GpuTarget& Target(const std::shared_ptr<RenderTexture>& rt) {
    GpuTarget& g = targets[rt.get()];
    if (g.fbo && (g.texture.lock() != rt || g.width != rt->width() || g.height != rt->height())) {
      FreeTarget(g);
      g = GpuTarget();
    }
    if (!g.fbo) {
      g.texture = rt;
      g.width = rt->width();
      g.height = rt->height();
      g.color = MakeColorTexture(g.width, g.height);
      g.depth = rt->depthBits > 0 ? MakeDepthBuffer(g.width, g.height) : 0;
      g.fbo = MakeFbo(g.color, g.depth);
      // New storage has undefined contents, and a camera may clear nothing. Starting from
      // transparent black gives the texture a known picture before its first draw.
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT | (g.depth ? GL_DEPTH_BUFFER_BIT : 0));
      rt->gpuHandle = g.color;
    }
    return g;
  }

  static void FreeTarget(GpuTarget& g) {
    if (g.fbo) glDeleteFramebuffers(1, &g.fbo);
    if (g.color) glDeleteTextures(1, &g.color);
    if (g.depth) glDeleteRenderbuffers(1, &g.depth);
  }

  GpuMesh& MeshBuffers(const std::shared_ptr<Mesh>& m) {
    GpuMesh& g = meshes[m->id()];
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
      SetupMeshVao(g.vao, g.vbo, g.ibo);
      g.mesh = m;
    }
    if (g.version != m->version()) {
      auto v = Interleave(*m);
      // The index buffer target belongs to the bound vertex array, so this mesh's array must be
      // bound before the index upload; otherwise the data would go to another mesh's buffer.
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GpuVertex)), v.data(), GL_STATIC_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(uint32_t)),
                   m->indices.data(), GL_STATIC_DRAW);
      g.version = m->version();
    }
    return g;
  }

  // Frees GPU copies whose CPU objects are gone.
  void Sweep() {
    // erase returns the next entry, so the loop steps forward by itself only when nothing was
    // removed.
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (it->second.mesh.expired()) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.texture.expired()) {
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = targets.begin(); it != targets.end();) {
      if (it->second.texture.expired()) {
        FreeTarget(it->second);
        it = targets.erase(it);
      } else {
        ++it;
      }
    }
  }

  void EnsureFrameTargets(int w, int h) {
    // Most frames keep their size and stop here. A zero sceneFbo means the targets do not exist
    // yet.
    if (w == fw && h == fh && sceneFbo) return;
    FreeFrameTargets();
    fw = w;
    fh = h;
    sceneColor = MakeColorTexture(w, h);
    sceneDepth = MakeDepthBuffer(w, h);
    sceneFbo = MakeFbo(sceneColor, sceneDepth);
    frameColor = MakeColorTexture(w, h);
    frameFbo = MakeFbo(frameColor, 0);
    // Half size makes the blur cheaper; the minimum of 1 keeps a one-pixel frame from asking for
    // an empty texture.
    bw = std::max(1, w / 2);
    bh = std::max(1, h / 2);
    for (int i = 0; i < 2; ++i) {
      blurTex[i] = MakeColorTexture(bw, bh);
      blurFbo[i] = MakeFbo(blurTex[i], 0);
    }
    grabTex = MakeColorTexture(w, h, true);
    haveFrame = false;
  }

  void FreeFrameTargets() {
    GLuint fbos[] = {sceneFbo, frameFbo, blurFbo[0], blurFbo[1]};
    GLuint texs[] = {sceneColor, frameColor, blurTex[0], blurTex[1], grabTex};
    for (GLuint f : fbos)
      if (f) glDeleteFramebuffers(1, &f);
    for (GLuint t : texs)
      if (t) glDeleteTextures(1, &t);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
    // Zeroed handles make a second call delete nothing, and they make EnsureFrameTargets build
    // again.
    sceneFbo = frameFbo = blurFbo[0] = blurFbo[1] = 0;
    sceneColor = frameColor = blurTex[0] = blurTex[1] = grabTex = sceneDepth = 0;
  }

  // ---- state and uniforms ----
  void ApplyBlend(BlendMode mode, bool transparent, bool depthTest) {
    // A transparent item with an opaque shader is still blended. Blended modes test depth without
    // writing it, so one see-through surface does not hide another drawn after it, and they show
    // both faces.
    if (transparent && mode == BlendMode::Opaque) mode = BlendMode::Alpha;
    if (depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    switch (mode) {
      case BlendMode::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        break;
      case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75. Using the colour factors for it would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        break;
      case BlendMode::Additive:
        glEnable(GL_BLEND);
        // The zero and one for alpha leave the target's alpha as it was, so a glow adds light but
        // no coverage.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        break;
    }
  }

  // This and the setters below write to the program in use, so glUseProgram must have been called
  // for `p` first.
  void SetMat4(const Program& p, const char* n, const glm::mat4& m) {
    if (GLint l = p.Loc(n); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
  }
  void SetVec3(const Program& p, const char* n, const glm::vec3& v) {
    if (GLint l = p.Loc(n); l >= 0) glUniform3fv(l, 1, glm::value_ptr(v));
  }
  void SetVec4(const Program& p, const char* n, const glm::vec4& v) {
    if (GLint l = p.Loc(n); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
  }
  void SetVec2(const Program& p, const char* n, const glm::vec2& v) {
    if (GLint l = p.Loc(n); l >= 0) glUniform2fv(l, 1, glm::value_ptr(v));
  }
  void SetFloat(const Program& p, const char* n, float v) {
    if (GLint l = p.Loc(n); l >= 0) glUniform1f(l, v);
  }

  void SetScene(const Program& p, const CameraView* view, const glm::vec2& screen) {
    SetFloat(p, "u_time", Time::time());
    SetVec2(p, "u_screenSize", screen);
    // The overlay passes no view: it gets time and screen size here and sets its own matrices in
    // DrawOverlay.
    if (!view) return;
    SetMat4(p, "u_view", view->view);
    SetMat4(p, "u_projection", view->projection);
    SetVec3(p, "u_cameraPos", view->position);
    SetVec3(p, "u_viewForward", view->forward);
    SetFloat(p, "u_orthographic", view->orthographic ? 1.0f : 0.0f);
    const RenderSettings& rs = RenderSettings::Get();
    // Negated, so the shader receives the direction towards the light rather than the one the
    // light travels in.
    SetVec3(p, "u_lightDir", -glm::normalize(rs.lightDirection));
    SetVec3(p, "u_lightColor", rs.lightColor * rs.lightIntensity);
    SetFloat(p, "u_lightWrap", rs.lightWrap);
    SetVec3(p, "u_ambientSky", rs.ambientSky);
    SetVec3(p, "u_ambientGround", rs.ambientGround);
    SetFloat(p, "u_rim", rs.rimStrength);
    SetVec4(p, "u_fog", {rs.fog ? 1.0f : 0.0f, rs.fogStart, rs.fogEnd, 0.0f});
    SetVec3(p, "u_fogColor", rs.fogColor);
  }

  void SetModel(const Program& p, const glm::mat4& model) {
    SetMat4(p, "u_model", model);
    if (GLint l = p.Loc("u_normalMatrix"); l >= 0) {
      // The inverse transpose keeps normals at right angles to a surface under uneven scale. With
      // scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0). It is worked out only for
      // programs that have the uniform.
      glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
      glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(nm));
    }
  }

  // Every material-facing uniform of the program from the material (defaults when absent),
  // and every sampler bound to its unit.
  void SetMaterial(const Program& p, const Material& m, const glm::vec4& tint, const std::shared_ptr<Texture>& mainOverride,
                   GLuint special = 0) {
    for (const auto& u : p.properties) {
      switch (u.type) {
        case GL_FLOAT:
          glUniform1f(u.location, m.GetFloat(u.name, 0.0f));
          break;
        case GL_FLOAT_VEC4: {
          if (u.size > 1) {
            // An array: as many entries as the material has, the rest zero.
            std::vector<glm::vec4> values(static_cast<size_t>(u.size), glm::vec4(0.0f));
            if (const auto* a = m.GetVectorArray(u.name))
              std::copy_n(a->begin(), std::min(a->size(), values.size()), values.begin());
            // The whole array is written, zeros included, because uniforms keep their values
            // between draws and entries from the previous material would otherwise remain.
            glUniform4fv(u.location, u.size, glm::value_ptr(values[0]));
            break;
          }
          // "_MainTex_ST" carries the tiling of "_MainTex": scale in x and y, offset in z and w.
          if (u.name.size() > 3 && u.name.compare(u.name.size() - 3, 3, "_ST") == 0) {
            std::string tex = u.name.substr(0, u.name.size() - 3);
            glm::vec2 s = m.GetTextureScale(tex), o = m.GetTextureOffset(tex);
            glUniform4f(u.location, s.x, s.y, o.x, o.y);
          } else {
            glm::vec4 c = m.GetColor(u.name, glm::vec4(1.0f));
            // The item's tint multiplies only this one property; other colours are sent as the
            // material has them.
            if (u.name == "_Color") c *= tint;
            glUniform4fv(u.location, 1, glm::value_ptr(c));
          }
          break;
        }
        case GL_FLOAT_VEC3: {
          glm::vec4 c = m.GetColor(u.name, glm::vec4(1.0f));
          glUniform3f(u.location, c.r, c.g, c.b);
          break;
        }
        case GL_FLOAT_VEC2: {
          // An absent two-part value becomes zero, whereas absent colours above become white.
          glm::vec4 c = m.GetColor(u.name, glm::vec4(0.0f));
          glUniform2f(u.location, c.x, c.y);
          break;
        }
        case GL_INT:
        case GL_BOOL:
          glUniform1i(u.location, static_cast<int>(m.GetFloat(u.name, 0.0f)));
          break;
        default:
          break;
      }
    }
    for (const auto& s : p.samplers) {
      GLuint id;
      // The item's own texture wins over the material's main texture, and white stands in when
      // both are null. The two u_ names take the picture handed in by the pass, not one from the
      // material.
      if (s.name == "_MainTex") id = TextureId(mainOverride ? mainOverride : m.mainTexture);
      else if (s.name == "u_grabTex" || s.name == "u_source") id = special ? special : white;
      else id = TextureId(m.GetTexture(s.name));
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(s.unit));
      glBindTexture(GL_TEXTURE_2D, id);
    }
    // Unit 0 is selected again because code outside this method, such as GrabFrame, binds textures
    // without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
  }

  // ---- passes ----
  void DrawCamera(Camera& cam) {
    GLuint fbo;
    if (cam.targetTexture) fbo = Target(cam.targetTexture).fbo;
    else fbo = sceneFbo;
    Rect pr = cam.pixelRect();
    int x = static_cast<int>(std::lround(pr.x)), y = static_cast<int>(std::lround(pr.y));
    int w = static_cast<int>(std::lround(pr.width)), h = static_cast<int>(std::lround(pr.height));
    // An empty rectangle ends here, before the queue is built, so such a camera adds nothing to
    // the culled count.
    if (w <= 0 || h <= 0) return;
    CameraView view = CameraView::From(cam);
    queue.Build(view);
    stats->culled += queue.culledCount;
    glm::vec2 target(cam.targetSize());

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor. Without it, a camera covering half the
    // target would wipe the other half as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // Depth clears obey the depth mask, and a transparent draw from the previous camera may have
    // left it off.
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == Camera::ClearFlags::SolidColor) {
      glm::vec4 c = cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == Camera::ClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }

    // This pass's generated geometry goes up in one buffer.
    if (!queue.dynamic.indices.empty()) {
      // The queue's items refer to this mesh by index range, so the upload must come before the
      // loop that draws them. Each camera replaces the previous one's contents.
      scratch = Interleave(queue.dynamic);
      glBindVertexArray(dynamicBuf.vao);
      glBindBuffer(GL_ARRAY_BUFFER, dynamicBuf.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(GpuVertex)), scratch.data(),
                   GL_STREAM_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(queue.dynamic.indices.size() * sizeof(uint32_t)),
                   queue.dynamic.indices.data(), GL_STREAM_DRAW);
    }

    // Scene values are sent only when the program changes between neighbouring items. Blend state,
    // model and material are sent for every item, as they may differ under one program.
    const Program* bound = nullptr;
    for (const DrawItem& item : queue.items) {
      // A broken or unknown shader is replaced by "Sprite" for transparent items and "Lit" for the
      // rest; if that fails as well, the item is skipped.
      const Program* p = GetProgram(item.material->shader, item.transparent ? "Sprite" : "Lit");
      if (!p) continue;
      if (p != bound) {
        glUseProgram(p->id);
        SetScene(*p, &view, target);
        bound = p;
      }
      ApplyBlend(p->blend, item.transparent, true);
      SetModel(*p, item.model);
      SetMaterial(*p, *item.material, item.tint, item.texture);
      if (item.dynamic) glBindVertexArray(dynamicBuf.vao);
      else glBindVertexArray(MeshBuffers(item.mesh).vao);
      // The last argument is a byte offset into the bound index buffer, so indexStart 6 becomes 6
      // * 4 = 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(item.indexStart) * sizeof(uint32_t)));
      ++stats->drawCalls;
      stats->triangles += static_cast<int>(item.indexCount / 3);
    }
    // A scissor left on would also cut the later post-processing draws and the copy to the window.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
  }

  // One oversized triangle covers the viewport, with the parts outside cut off. The program must
  // be in use and its uniforms set beforehand.
  void Fullscreen() {
    glBindVertexArray(fullscreenVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // Post-processing runs once over the shared scene, so one camera's settings serve the whole
  // picture: the main camera if it draws to the screen, else the last drawn on-screen camera, else
  // the defaults.
  PostProcessSettings PickPost(const std::vector<Camera*>& cams) {
    Camera* main = Camera::main();
    if (main && !main->targetTexture) return main->postProcessing;
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
      if (!(*it)->targetTexture) return (*it)->postProcessing;
    return PostProcessSettings();
  }

  void PostStage(const PostProcessSettings& s) {
    // The cameras' state must be reset here. The fullscreen triangle runs counter-clockwise while
    // fronts are clockwise, so back-face culling would drop it and nothing would be drawn.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    GLuint src = sceneColor;
    int srcW = fw, srcH = fh;
    // An empty material makes SetMaterial send its defaults; the picture to read arrives through
    // `special`.
    static const Material kNone;
    if (s.blurActive()) {
      const Program* bp = GetProgram(kPostBlurShader, nullptr);
      if (bp) {
        // The setting is measured at a height of 1080 lines so that the blur looks alike at other
        // sizes: 10 on a 540 line frame becomes a radius of 5.
        float radius = s.blur * static_cast<float>(fh) / 1080.0f;
        int passes = radius > 12.0f ? 3 : radius > 5.0f ? 2 : 1;
        // Repeated blurs widen with the square root of their number, so the step shrinks to match.
        // A radius of 16 takes 3 passes with a step of 16 / (3.23 * 1.732), about 2.86 pixels.
        float stepPx = radius / (3.23f * std::sqrt(static_cast<float>(passes)));
        glUseProgram(bp->id);
        glViewport(0, 0, bw, bh);
        for (int i = 0; i < passes; ++i) {
          // A texture cannot be read while it is being drawn into, so the sideways blur goes to
          // texture 0 and the vertical one reads that and writes texture 1. Later passes start
          // from texture 1.
          glBindFramebuffer(GL_FRAMEBUFFER, blurFbo[0]);
          SetMaterial(*bp, kNone, glm::vec4(1.0f), nullptr, src);
          SetVec2(*bp, "u_step", {stepPx / static_cast<float>(srcW), 0.0f});
          Fullscreen();
          glBindFramebuffer(GL_FRAMEBUFFER, blurFbo[1]);
          SetMaterial(*bp, kNone, glm::vec4(1.0f), nullptr, blurTex[0]);
          SetVec2(*bp, "u_step", {0.0f, stepPx / static_cast<float>(fh)});
          Fullscreen();
          src = blurTex[1];
          srcW = bw;
          srcH = bh;
        }
      }
    }
    const Program* fp = GetProgram(kPostFinalShader, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glViewport(0, 0, fw, fh);
    if (!fp) {
      // Without the final program the scene is copied over ungraded, so the overlay still has a
      // picture beneath it. Only the read side is rebound; drawing stays on frameFbo.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
      glBlitFramebuffer(0, 0, fw, fh, 0, 0, fw, fh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      return;
    }
    glUseProgram(fp->id);
    SetMaterial(*fp, kNone, glm::vec4(1.0f), nullptr, src);
    SetVec2(*fp, "u_texel", {1.0f / static_cast<float>(srcW), 1.0f / static_cast<float>(srcH)});
    // Edge smoothing is skipped under a blur, which softens edges already.
    SetFloat(*fp, "u_fxaa", s.antiAliasing && !s.blurActive() ? 1.0f : 0.0f);
    // The parts are brightness, saturation and contrast, where 1 means no change. A brightness of
    // -20 gives 0.8, and values below -100 are held at 0.
    glm::vec3 grade(1.0f);
    if (s.enabled)
      grade = glm::max(glm::vec3(1.0f + s.brightness / 100.0f, 1.0f + s.saturation / 100.0f, 1.0f + s.contrast / 100.0f),
                       glm::vec3(0.0f));
    SetVec3(*fp, "u_grade", grade);
    Fullscreen();
  }

  void GrabFrame() {
    // The frame cannot be sampled while it is the draw target, so it is copied first. The copy
    // includes the overlay batches drawn so far, and the smaller levels are rebuilt from it each
    // time.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo);
    glBindTexture(GL_TEXTURE_2D, grabTex);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, fw, fh);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
  }

  void DrawOverlay(const DrawList2D& list) {
    if (list.batches.empty()) return;
    // All batches are packed into one vertex and one index buffer, so there is one upload per
    // frame while each batch keeps its own range to draw.
    uiVerts.clear();
    scratchIdx.clear();
    struct Range {
      uint32_t start, count;
    };
    std::vector<Range> ranges;
    ranges.reserve(list.batches.size());
    for (const auto& b : list.batches) {
      uint32_t base = static_cast<uint32_t>(uiVerts.size());
      uint32_t start = static_cast<uint32_t>(scratchIdx.size());
      uiVerts.insert(uiVerts.end(), b.vertices.begin(), b.vertices.end());
      // Indices are shifted by the vertices already stored: after a batch of 4, index 2 becomes 6.
      // The check uses the batch's own vertex count, so a bad index cannot pick up a neighbour's
      // vertex.
      for (uint32_t i : b.indices)
        if (i < b.vertices.size()) scratchIdx.push_back(base + i);
      // Keep whole triangles only, in case an index was out of range.
      scratchIdx.resize(start + (scratchIdx.size() - start) / 3 * 3);
      // Kept even when the count is 0, so that ranges and batches share the same numbering in the
      // draw loop.
      ranges.push_back({start, static_cast<uint32_t>(scratchIdx.size()) - start});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glViewport(0, 0, fw, fh);
    glBindVertexArray(uiBuf.vao);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuf.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts.size() * sizeof(Vertex2D)), uiVerts.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchIdx.size() * sizeof(uint32_t)), scratchIdx.data(),
                 GL_STREAM_DRAW);
    // Supplies the normal for all overlay vertices, since Vertex2D has none and SetupUiVao turned
    // that array off.
    glVertexAttrib3f(kNormal, 0.0f, 0.0f, -1.0f);
    // Maps pixels to clip space with the origin at the bottom left: x 0 is the left edge and x fw
    // the right one.
    glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(fw), 0.0f, static_cast<float>(fh), -1.0f, 1.0f);
    glm::vec2 screen(fw, fh);
    std::shared_ptr<Material> uiDefault = DefaultMaterial("UI");
    for (size_t i = 0; i < list.batches.size(); ++i) {
      const DrawBatch2D& b = list.batches[i];
      if (ranges[i].count == 0) continue;
      const Material& mat = b.material ? *b.material : *uiDefault;
      const Program* p = GetProgram(mat.shader, "UI");
      if (!p) continue;
      // This must run before the batch's own draw so that the copy shows only what lies beneath
      // it. Each such batch pays for a full copy and new mipmaps.
      if (p->needsGrab) GrabFrame();
      glBindVertexArray(uiBuf.vao);
      glUseProgram(p->id);
      SetScene(*p, nullptr, screen);
      SetMat4(*p, "u_projection", proj);
      SetMat4(*p, "u_view", glm::mat4(1.0f));
      SetModel(*p, glm::mat4(1.0f));
      // An opaque shader is blended by alpha here, because overlay pictures are drawn over one
      // another without depth.
      BlendMode mode = p->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
      ApplyBlend(mode, true, false);
      if (b.clip) {
        glEnable(GL_SCISSOR_TEST);
        // Sizes are held at zero or more, since glScissor rejects a negative one and would keep
        // the previous rectangle.
        glScissor(static_cast<GLint>(std::floor(b.clipRect.x)), static_cast<GLint>(std::floor(b.clipRect.y)),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(b.clipRect.z))),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(b.clipRect.w))));
      }
      SetMaterial(*p, mat, glm::vec4(1.0f), b.texture, p->needsGrab ? grabTex : 0);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ranges[i].count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(ranges[i].start) * sizeof(uint32_t)));
      if (b.clip) glDisable(GL_SCISSOR_TEST);
      ++stats->drawCalls;
    }
    glBindVertexArray(0);
  }

  bool ReadFbo(GLuint fbo, int w, int h, std::vector<uint8_t>& rgba) {
    // Four bytes per pixel, with the bottom row first as GL delivers it. WritePng flips the rows;
    // other callers receive them in this order.
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
  }

  // The finished frame into `target` (a framebuffer of `size` pixels): scaled into the
  // window's present rect, with dark bars around it when that is not the whole target.
  void Present(GLuint target, glm::ivec2 size) {
    glm::ivec4 r = window->presentRect();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // The bars are cleared only when the picture does not cover the whole target, as otherwise the
    // copy overwrites every pixel.
    if (r.x != 0 || r.y != 0 || r.z != size.x || r.w != size.y) {
      glViewport(0, 0, size.x, size.y);
      glClearColor(0.07f, 0.065f, 0.08f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    // At equal size each pixel is copied exactly; at other sizes linear filtering smooths the
    // scaling.
    bool same = r.z == fw && r.w == fh;
    glBlitFramebuffer(0, 0, fw, fh, r.x, r.y, r.x + r.z, r.y + r.w, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
};

namespace {

// Encoded in memory and written through a temporary file, so a full disk is an error, never
// a torn picture. `rgba` runs bottom up, as GL reads it.
bool WritePng(const std::string& path, std::vector<uint8_t>& rgba, int w, int h) {
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  int stride = w * 4;
  std::string png;
  // The encoder delivers the file in pieces, and each one is added to the string passed as
  // context. The lambda captures nothing, so it can serve as a plain C callback.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // Set in advance for a failed encoding, in which case the && below skips the write and this text
  // is logged.
  std::string why = "could not encode the picture";
  // A negative stride writes the rows top down.
  bool ok = stbi_write_png_to_func(append, &png, w, h, 4, rgba.data() + static_cast<size_t>(h - 1) * stride,
                                   -stride) != 0 &&
            SafeFile::WriteAtomically(path, png, &why);
  if (!ok) {
    Debug::LogError("Error - could not write the screenshot " + EscapeControlCharacters(path) + ": " + why);
    return false;
  }
  Debug::Log("Screenshot saved: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

}  // namespace

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The window must outlive the renderer, as its context is made current here before any GL object
// is deleted.
GlRenderer::~GlRenderer() {
  Impl& m = *impl_;
  if (m.window) m.window->MakeCurrent();
  m.FreeFrameTargets();
  for (auto& [_, p] : m.programs)
    if (p.id) glDeleteProgram(p.id);
  for (auto& [_, g] : m.meshes) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  for (auto& [_, t] : m.textures) glDeleteTextures(1, &t.id);
  for (auto& [_, t] : m.targets) Impl::FreeTarget(t);
  StreamBuffer bufs[] = {m.dynamicBuf, m.uiBuf};
  for (auto& b : bufs) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
  }
  glDeleteVertexArrays(1, &m.fullscreenVao);
  glDeleteBuffers(1, &m.fullscreenVbo);
  glDeleteTextures(1, &m.white);
}

// Returns null, with the reason in `error`, when there is no window, GL is too old or a built-in
// shader fails.
std::unique_ptr<GlRenderer> GlRenderer::Create(Window* window, std::string* error) {
  if (!window) {
    if (error) *error = "the GL renderer needs a window (none was created)";
    return nullptr;
  }
  window->MakeCurrent();
  bool desktop = epoxy_is_desktop_gl();
  // The version comes as ten times the major number plus the minor, so 3.3 is 33 and ES 3.0 is 30.
  int version = epoxy_gl_version();
  if ((desktop && version < 33) || (!desktop && version < 30)) {
    if (error)
      *error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
               " is too old (3.3 or ES 3.0 needed)";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  Impl& m = *impl;
  m.window = window;
  m.gles = !desktop;
  m.description = "OpenGL " + GlString(GL_VERSION) + " on " + GlString(GL_RENDERER) + " (" + GlString(GL_VENDOR) +
                  "), GLSL " + GlString(GL_SHADING_LANGUAGE_VERSION) + ", shaders as " +
                  (m.gles ? "#version 300 es" : "#version 330 core");

  glGenTextures(1, &m.white);
  glBindTexture(GL_TEXTURE_2D, m.white);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  for (StreamBuffer* b : {&m.dynamicBuf, &m.uiBuf}) {
    glGenVertexArrays(1, &b->vao);
    glGenBuffers(1, &b->vbo);
    glGenBuffers(1, &b->ibo);
  }
  SetupMeshVao(m.dynamicBuf.vao, m.dynamicBuf.vbo, m.dynamicBuf.ibo);
  SetupUiVao(m.uiBuf.vao, m.uiBuf.vbo, m.uiBuf.ibo);
  glGenVertexArrays(1, &m.fullscreenVao);
  glGenBuffers(1, &m.fullscreenVbo);
  glBindVertexArray(m.fullscreenVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.fullscreenVbo);
  // The corners reach 3, twice as far as the visible range of -1 to 1, so the visible square fits
  // inside the triangle.
  const float tri[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
  glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  glFrontFace(GL_CW);  // clockwise fronts: the left-handed world seen through the camera
  glCullFace(GL_BACK);
  // Equal depth passes, so a surface drawn later at the same depth replaces the earlier one.
  glDepthFunc(GL_LEQUAL);

  // Compile the built-ins now so a broken driver shows up at start, not mid-game.
  for (const std::string& name : ShaderRegistry::BuiltInNames()) {
    // No fallback is given, as a substitute would hide which shader failed.
    if (!m.GetProgram(name, nullptr)) {
      if (error) *error = "the built-in shader \"" + name + "\" does not compile on this driver";
      return nullptr;
    }
  }
  Debug::Log("Renderer: " + m.description);
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

std::string GlRenderer::deviceDescription() const { return impl_->description; }

// Draws and shows one frame. Stages share the targets in Impl and leave GL state behind, so each
// sets the state it depends on.
void GlRenderer::RenderFrame() {
  Impl& m = *impl_;
  m.window->MakeCurrent();
  stats_ = RenderStats();
  m.stats = &stats_;
  // Camera::targetSize applies the same minimum of 1, so camera rectangles fit the scene target
  // even when the window has no area.
  int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  m.EnsureFrameTargets(w, h);

  glBindFramebuffer(GL_FRAMEBUFFER, m.sceneFbo);
  glViewport(0, 0, w, h);
  // The previous frame ended with depth writes off, and the depth clear below would do nothing
  // without this.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  // Cameras clear only their own rectangle, and some clear nothing, so the whole target starts
  // from black here.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  auto cams = Camera::allCameras();
  // Cameras with a target texture come first in the list, so on-screen cameras can show textures
  // drawn in this same frame.
  for (Camera* c : cams) m.DrawCamera(*c);
  stats_.cameras = static_cast<int>(cams.size());
  m.PostStage(m.PickPost(cams));

  CollectOverlay();
  stats_.overlayBatches = static_cast<int>(overlayList_.batches.size());
  m.DrawOverlay(overlayList_);

  // Show it: the frame scaled into the window's present rect.
  m.Present(0, m.window->drawableSize());
  m.window->SwapBuffers();
  m.haveFrame = true;
  ++framesRendered_;
  // Every 300th frame looks for dead objects, so a GPU copy can outlive its CPU object by up to
  // 300 frames.
  if (++m.frame % 300 == 0) m.Sweep();
  m.stats = nullptr;
}

// Saves the frame at its own render size, as it was before scaling and bars. It reads the target
// kept from the last RenderFrame and draws nothing new.
bool GlRenderer::Screenshot(const std::string& path) {
  Impl& m = *impl_;
  if (!m.haveFrame) {
    Debug::LogError("Error - no frame has been drawn yet, so there is no screenshot for " + path);
    return false;
  }
  m.window->MakeCurrent();
  std::vector<uint8_t> rgba;
  if (!m.ReadFbo(m.frameFbo, m.fw, m.fh, rgba)) {
    Debug::LogError("Error - could not read the frame back for " + path);
    return false;
  }
  return WritePng(path, rgba, m.fw, m.fh);
}

bool GlRenderer::ScreenshotWindow(const std::string& path) {
  Impl& m = *impl_;
  if (!m.haveFrame) {
    Debug::LogError("Error - no frame has been drawn yet, so there is no screenshot for " + path);
    return false;
  }
  m.window->MakeCurrent();
  glm::ivec2 d = m.window->drawableSize();
  // The window's back buffer is undefined after a swap, so Present is repeated into a temporary
  // framebuffer of the window's size, bars included.
  GLuint fbo = 0, colour = 0;
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, d.x, d.y);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  std::vector<uint8_t> rgba;
  if (complete) m.Present(fbo, d);
  bool read = complete && m.ReadFbo(fbo, d.x, d.y, rgba);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Both temporary objects are deleted before the result is checked, so the failure path frees
  // them too.
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &colour);
  if (!read) {
    Debug::LogError("Error - could not read the window's picture back for " + path);
    return false;
  }
  return WritePng(path, rgba, d.x, d.y);
}

bool GlRenderer::ReadRenderTexture(const RenderTexture& target, std::vector<uint8_t>& rgba) {
  Impl& m = *impl_;
  m.window->MakeCurrent();
  auto it = m.targets.find(&target);
  // A texture no pass has used yet has no framebuffer, so its CPU pixels are returned. find is
  // used because [] would add an empty entry.
  if (it == m.targets.end() || !it->second.fbo) {
    rgba = target.pixels();
    return true;
  }
  return m.ReadFbo(it->second.fbo, it->second.width, it->second.height, rgba);
}

void GlRenderer::WaitIdle() {
  impl_->window->MakeCurrent();
  // Blocks until the GPU has completed all commands given so far.
  glFinish();
}

// Test-compiles a shader in the dialect the caller picks, whatever the context uses. The result is
// deleted at once and never enters the program map, so drawing is unaffected.
bool GlRenderer::CompileShader(const std::string& name, bool gles, std::string* error) {
  impl_->window->MakeCurrent();
  const ShaderSource* src = ShaderRegistry::Find(name);
  if (!src) {
    if (error) *error = "no shader named \"" + name + "\"";
    return false;
  }
  Program p;
  bool ok = impl_->Build(*src, gles, p, error);
  if (p.id) glDeleteProgram(p.id);
  return ok;
}

}  // namespace platform
