#pragma once

namespace Engine::GLShaderSources {

// Shader bodies without a version line: the backend adds the prelude of the GL it runs on, so the
// same text serves desktop GL 3.3 core and GL ES 3.0.
extern const char* const kDesktopPrelude;
extern const char* const kEsPrelude;

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kFullScreenVertex;
extern const char* const kScreenRectangleVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kCopyFragment;
extern const char* const kPostFragment;
extern const char* const kUIVertex;
extern const char* const kUIFragment;

} // namespace Engine::GLShaderSources
