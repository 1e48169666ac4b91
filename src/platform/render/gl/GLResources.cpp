/*
 * Makes and frees the GL objects that drawing works with: off-screen framebuffers, and two caches
 * that keep meshes and textures on the GPU under the address of their CPU-side object. A cache
 * lookup first checks that the address still stands for the same object, then compares version
 * numbers and uploads when they differ. Sweep lets go of entries whose owner is gone or, for
 * ordinary textures, that have gone unused. The GL context must be current throughout, in
 * constructors and destructors too. Making a target or uploading changes the current bindings, so
 * a caller binds its own framebuffer and textures afterwards.
 */
#include "platform/render/gl/GLResources.h"

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <stdexcept>

namespace Engine {

namespace {
constexpr int kFloatsPerVertex = 12; // position 3, normal 3, uv 2, colour 4

// Locations 0 to 3 must match the layout(location) numbers in kSurfaceVertex. With 4-byte floats
// the attributes start at bytes 0, 12, 24 and 32 of a 48-byte vertex, the order in which Pack
// writes them.
void DescribeVertexLayout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        // Records the buffer bound to GL_ARRAY_BUFFER at this moment into the bound vertex array,
        // so both must be bound before the call.
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += sizes[i] * sizeof(float);
    }
}

// Interleaves the vertex arrays, filling what a mesh lacks; false when an index points past the vertices.
bool Pack(const Mesh& mesh, std::vector<float>& out) {
    // The positions decide the vertex count; the other arrays may be shorter or empty. With no
    // positions, a single index is enough to fail the check below.
    const std::size_t n = mesh.positions.size();
    for (std::uint32_t index : mesh.indices)
        if (index >= n) return false;
    out.resize(n * kFloatsPerVertex);
    float* p = out.data();
    for (std::size_t i = 0; i < n; ++i, p += kFloatsPerVertex) {
        const Vector3 pos = mesh.positions[i];
        const Vector3 normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        const float v[kFloatsPerVertex] = {pos.x, pos.y, pos.z, normal.x, normal.y, normal.z,
                                           uv.x,  uv.y,  c.r,   c.g,      c.b,      c.a};
        std::copy(v, v + kFloatsPerVertex, p);
    }
    return true;
}

void AllocateColor(int width, int height, bool laidOutAsTheWindow) {
#ifndef __EMSCRIPTEN__
    // An unsized format takes the layout of the pixels given (none here), so the driver keeps that one.
    if (laidOutAsTheWindow) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        return;
    }
#endif
    (void)laidOutAsTheWindow; // WebGL has no such layout
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}
} // namespace

// Colour and depth are both textures, so that a later pass can sample either. Returns with
// framebuffer 0 bound and the depth texture still bound on the active unit.
GLTarget CreateTarget(int width, int height, bool laidOutAsTheWindow) {
    GLTarget t;
    t.width = width;
    t.height = height;
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    AllocateColor(width, height, laidOutAsTheWindow);
    // The default minifying filter reads mipmaps, which are not made here; without this the
    // texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glGenTextures(1, &t.depth);
    glBindTexture(GL_TEXTURE_2D, t.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Depth is read texel by texel: OpenGL ES 3.0 does not filter depth textures linearly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    // The status is that of the bound framebuffer, so it is read before framebuffer 0 is bound
    // again.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // GLTarget has no destructor; throwing without this would leak the three GL objects.
        DestroyTarget(t);
        throw std::runtime_error("cannot make an off-screen target of " + std::to_string(width) + "x" +
                                 std::to_string(height));
    }
    return t;
}

// Here color and depth name renderbuffers, not textures, so the picture has to be resolved into a
// plain target before a shader can sample it. samples must be above 0, because DestroyTarget tells
// the two kinds apart by it.
GLTarget CreateMultisampledTarget(int width, int height, int samples) {
    GLTarget t;
    t.width = width;
    t.height = height;
    t.samples = samples;
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // Depth takes the same sample count as colour; a framebuffer whose attachments differ in it is
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        DestroyTarget(t);
        throw std::runtime_error("cannot make a multisampled off-screen target of " + std::to_string(width) +
                                 "x" + std::to_string(height));
    }
    return t;
}

// Frees by kind, since texture and renderbuffer names are separate and the same number can exist
// in both. The reset at the end turns a second call into a no-op.
void DestroyTarget(GLTarget& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.samples > 0) {
        if (t.color) glDeleteRenderbuffers(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    } else {
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteTextures(1, &t.depth);
    }
    t = GLTarget{};
}

GLMeshCache::GLMeshCache() {
    m_spares.reserve(kMostSpares); // a sweep in play keeps them without growing the list
    // The list of spares is still empty, so this makes new arrays; they serve BindStreamed for the
    // cache's whole life.
    m_stream = TakeArrays();
}

GLMeshCache::~GLMeshCache() {
    // A set of arrays belongs to one entry, to the spares or to the stream, so these steps delete
    // each one once.
    for (auto& [key, entry] : m_entries)
        Delete(entry.arrays);
    for (Arrays& spare : m_spares)
        Delete(spare);
    Delete(m_stream);
}

// A vertex array keeps its layout and its buffers: a spare one is ready for any mesh.
GLMeshCache::Arrays GLMeshCache::TakeArrays() {
    if (!m_spares.empty()) {
        // A spare still holds the data of its former mesh until Upload replaces it.
        const Arrays arrays = m_spares.back();
        m_spares.pop_back();
        return arrays;
    }
    Arrays a;
    glGenVertexArrays(1, &a.vertexArray);
    glGenBuffers(1, &a.vertices);
    glGenBuffers(1, &a.indices);
    glBindVertexArray(a.vertexArray);
    m_bound = a.vertexArray;
    glBindBuffer(GL_ARRAY_BUFFER, a.vertices);
    // The element buffer's binding is part of the vertex array's state, so the vertex array has to
    // be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, a.indices);
    DescribeVertexLayout();
    return a;
}

void GLMeshCache::Release(Entry& e) {
    // Up to 64 spares are kept, which fits the room reserved in the constructor, so the list does
    // not grow here.
    if (m_spares.size() < kMostSpares)
        m_spares.push_back(e.arrays);
    else
        Delete(e.arrays);
    // The names now belong to the spares or are deleted; the entry must not go on using them.
    e.arrays = {};
}

void GLMeshCache::Delete(Arrays& a) {
    glDeleteVertexArrays(1, &a.vertexArray);
    glDeleteBuffers(1, &a.vertices);
    glDeleteBuffers(1, &a.indices);
    a = {};
}

// Skips a bind that would change nothing. This holds only while m_bound is true to GL, so code
// that binds a vertex array elsewhere must call ForgetBinding.
void GLMeshCache::BindArray(GLuint vertexArray) {
    if (m_bound == vertexArray) return;
    glBindVertexArray(vertexArray);
    m_bound = vertexArray;
}

GLsizei GLMeshCache::Upload(const Mesh& mesh, const Arrays& arrays, GLenum usage) {
    // Kept between calls, so an upload no larger than an earlier one on this thread allocates no
    // memory for packing.
    thread_local std::vector<float> packed;
    if (!Pack(mesh, packed)) {
        Log::Error("Mesh '", mesh.name(), "' has an index past its vertices; not drawn");
        return 0;
    }
    // Bound whatever the last binding: the upload goes to the array's own element buffer.
    glBindVertexArray(arrays.vertexArray);
    m_bound = arrays.vertexArray;
    // glBufferData replaces the whole store, so arrays taken over from a smaller or larger mesh
    // need no resizing. Indices go up as 32-bit values, and draws must use GL_UNSIGNED_INT.
    glBindBuffer(GL_ARRAY_BUFFER, arrays.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(float)), packed.data(),
                 usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 usage);
    return static_cast<GLsizei>(mesh.indices.size());
}

// The mesh must not be null. A new address gets an empty entry whose owner locks to null, which
// differs from the mesh and so leads into the setup below.
GLsizei GLMeshCache::Bind(const std::shared_ptr<const Mesh>& mesh) {
    Entry& e = m_entries[mesh.get()];
    if (e.owner.lock() != mesh) { // new, or a new mesh where a freed one lived
        // The old arrays go to the end of the spares, from where TakeArrays usually hands them
        // straight back.
        if (e.arrays.vertexArray) Release(e);
        e = Entry{};
        e.owner = mesh;
        e.arrays = TakeArrays();
    }
    if (e.version != mesh->version()) {
        e.indexCount = Upload(*mesh, e.arrays, GL_STATIC_DRAW);
        // Recorded even when Upload refused the mesh: the error is then logged once per version
        // rather than at each draw, and the stored count of 0 is returned until the mesh changes.
        e.version = mesh->version();
    }
    BindArray(e.arrays.vertexArray);
    return e.indexCount;
}

// Uploads at every call, with no version check. All streamed meshes share one set of buffers, so
// each must be drawn before the next is streamed.
GLsizei GLMeshCache::BindStreamed(const Mesh& mesh) {
    return Upload(mesh, m_stream, GL_STREAM_DRAW);
}

void GLMeshCache::Sweep() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

// One white texel stands in for a missing texture: multiplying by it changes no colour.
GLTextureCache::GLTextureCache() {
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GLTextureCache::~GLTextureCache() {
    for (auto& [key, entry] : m_entries)
        glDeleteTextures(1, &entry.id);
    // Destroying a target also deletes its colour texture; m_targetColors merely repeats those
    // names and frees nothing.
    for (auto& [key, entry] : m_targets)
        DestroyTarget(entry.target);
    glDeleteTextures(1, &m_white);
}

void GLTextureCache::Upload(const Texture& texture, GLuint id) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    const bool linear = texture.filter == Texture::Filter::Linear;
    // Mipmaps are made only for textures both smoothly filtered and repeated. UploadRegion tests
    // the same condition, and the two must stay in step.
    const bool mipmaps = linear && texture.wrap == Texture::Wrap::Repeat;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The texture must already have storage of the full size from Upload, as glTexSubImage2D cannot
// make or resize it.
void GLTextureCache::UploadRegion(const Texture& texture, GLuint id, const Texture::Region& region) {
    if (region.width <= 0 || region.height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // These settings pick the rectangle out of the full image. For a region at (10, 20) in a
    // picture 256 wide, reading starts at pixel 20 * 256 + 10 = 5130 and moves on 256 pixels per
    // row.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, region.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, region.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, texture.pixels().data());
    // Unpack settings outlast the call, and Upload sets just the alignment: left as they are, they
    // would shift its next picture.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    // The smaller levels still show the old content and are made again from the changed base.
    if (texture.filter == Texture::Filter::Linear && texture.wrap == Texture::Wrap::Repeat)
        glGenerateMipmap(GL_TEXTURE_2D);
}

GLuint GLTextureCache::Get(const Texture* texture) {
    if (!texture) return m_white;
    // A render texture's picture is drawn on the GPU, so its colour attachment is returned before
    // any upload from the CPU side is considered.
    if (auto it = m_targetColors.find(texture); it != m_targetColors.end()) return it->second;
    Entry& e = m_entries[texture];
    if (e.serial != texture->serial()) { // new, or a new texture where a freed one lived
        if (e.id) glDeleteTextures(1, &e.id);
        e = Entry{};
        e.serial = texture->serial();
        glGenTextures(1, &e.id);
    }
    // Stamped at every lookup, which keeps a texture in use from being swept.
    e.lastUsed = m_sweeps;
    if (e.version != texture->version()) {
        // A font's atlas changes a glyph at a time: only what changed is taken again.
        const std::optional<Texture::Region> changed =
            e.version == 0 ? std::nullopt : texture->ChangedSince(e.version);
        // With no region to go by, as on the first upload, the whole picture is sent, which also
        // gives the texture its storage.
        if (changed)
            UploadRegion(*texture, e.id, *changed);
        else
            Upload(*texture, e.id);
        e.version = texture->version();
    }
    return e.id;
}

// The reference stays valid while other targets are added, until Sweep erases the entry. Making a
// target leaves framebuffer 0 bound, so bind the result after this call, not before.
const GLTarget& GLTextureCache::TargetFor(const std::shared_ptr<RenderTexture>& rt) {
    TargetEntry& e = m_targets[rt.get()];
    if (e.owner.lock() != rt) {
        if (e.target.framebuffer) DestroyTarget(e.target);
        e.owner = rt;
        e.target = CreateTarget(rt->width(), rt->height());
        // Lets Get find the attachment when a material samples this render texture.
        m_targetColors[rt->colorTexture().get()] = e.target.color;
    }
    return e.target;
}

void GLTextureCache::Sweep() {
    constexpr std::uint64_t kIdleSweeps = 5;
    ++m_sweeps;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // A texture last used at sweep 10 is kept through sweep 15 and freed at sweep 16. The key
        // may point to a destroyed texture, so it is not dereferenced.
        if (m_sweeps - it->second.lastUsed > kIdleSweeps) {
            glDeleteTextures(1, &it->second.id);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (it->second.owner.expired()) {
            // Matched by GL name, as the owner is gone and cannot be asked for its colour texture.
            // This must come before DestroyTarget, which sets that name to 0.
            std::erase_if(m_targetColors, [&](const auto& c) { return c.second == it->second.target.color; });
            DestroyTarget(it->second.target);
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
