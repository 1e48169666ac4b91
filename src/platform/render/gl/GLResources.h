#pragma once

#include "platform/render/Texture.h"
#include "platform/render/gl/GL.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class Mesh;
class RenderTexture;

// A framebuffer with a colour texture and, when asked, a depth texture the effects can read; or, when
// multisampled, with colour and depth buffers that are resolved into a plain target to be read.
struct GLTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    int samples = 0;
};
// Laid out as the window's pixels are (blue first), a software renderer copies the target's picture to
// the screen by its fast path.
GLTarget CreateTarget(int width, int height, bool laidOutAsTheWindow = false);
GLTarget CreateMultisampledTarget(int width, int height, int samples);
void DestroyTarget(GLTarget& target);

// Meshes on the GPU, uploaded on first use and again when their version moves. Entries whose mesh
// is gone are freed by Sweep, and their vertex arrays and buffers kept for the meshes made next (bursts
// and pickups come and go all through play); a mesh at a reused address is told apart by its owner.
class GLMeshCache {
public:
    GLMeshCache();
    ~GLMeshCache();
    // Binds the mesh's vertex array; returns its index count, 0 when it cannot be drawn.
    GLsizei Bind(const std::shared_ptr<const Mesh>& mesh);
    // Uploads into the shared streaming buffers and binds them.
    GLsizei BindStreamed(const Mesh& mesh);
    // Another vertex array may have been bound since the last Bind.
    void ForgetBinding() { m_bound = kUnknown; }
    void Sweep();

private:
    struct Arrays {
        GLuint vertexArray = 0, vertices = 0, indices = 0;
    };
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t version = 0;
        Arrays arrays;
        GLsizei indexCount = 0;
    };
    static constexpr GLuint kUnknown = ~0u;
    static constexpr std::size_t kMostSpares = 64;
    GLsizei Upload(const Mesh& mesh, const Arrays& arrays, GLenum usage);
    void BindArray(GLuint vertexArray);
    Arrays TakeArrays();
    void Release(Entry& entry);
    static void Delete(Arrays& arrays);

    std::unordered_map<const Mesh*, Entry> m_entries;
    std::vector<Arrays> m_spares; // of freed entries, ready for the next meshes
    Arrays m_stream;
    GLuint m_bound = kUnknown;
};

// Textures on the GPU by address and serial, uploaded again when their version moves; a texture not
// drawn for a while is let go (and uploaded again if it comes back). Render textures resolve to their
// framebuffer's colour.
class GLTextureCache {
public:
    GLTextureCache();
    ~GLTextureCache();
    GLuint Get(const Texture* texture);
    GLuint white() const { return m_white; }
    // The framebuffer of a render texture, made on first use.
    const GLTarget& TargetFor(const std::shared_ptr<RenderTexture>& renderTexture);
    void Sweep();

private:
    struct Entry {
        std::uint64_t serial = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        GLuint id = 0;
    };
    struct TargetEntry {
        std::weak_ptr<const RenderTexture> owner;
        GLTarget target;
    };
    static void Upload(const Texture& texture, GLuint id);
    static void UploadRegion(const Texture& texture, GLuint id, const Texture::Region& region);

    std::unordered_map<const Texture*, Entry> m_entries;
    std::unordered_map<const RenderTexture*, TargetEntry> m_targets;
    std::unordered_map<const Texture*, GLuint> m_targetColors;
    GLuint m_white = 0;
    std::uint64_t m_sweeps = 0;
};

} // namespace Engine
