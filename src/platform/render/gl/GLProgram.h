#pragma once

#include "platform/render/gl/GL.h"

#include <string>
#include <unordered_map>

namespace Engine {

// A linked shader program with its uniform locations looked up once each.
class GLProgram {
public:
    GLProgram(const std::string& name, const char* vertexBody, const char* fragmentBody);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    void Use() const { glUseProgram(m_id); }
    // -1 when the program has no such uniform (setting it is then a no-op).
    GLint Location(const std::string& name);
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    GLuint m_id = 0;
    std::unordered_map<std::string, GLint> m_locations;
};

} // namespace Engine
