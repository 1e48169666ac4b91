/*
 * Builds a linked GL program from a name and two shader bodies, and throws std::runtime_error with
 * the driver's log when a stage does not compile or the pair does not link. The constructor
 * compiles both bodies behind a prelude chosen from the running context, links them and lets the
 * shader objects go, keeping the program id. Location then answers from a cache held by the
 * object. A GL context has to be current from construction to destruction.
 */
#include "platform/render/gl/GLProgram.h"

#include "platform/render/gl/GLShaderSources.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {
// The same bodies compile on desktop GL and on GL ES: only the version line and precision differ.
const char* Prelude() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = version && std::strstr(version, "OpenGL ES") != nullptr;
    return es ? GLShaderSources::kEsPrelude : GLShaderSources::kDesktopPrelude;
}

// The info log of a shader or a program, read through the matching pair of GL calls.
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint id, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(id, GL_INFO_LOG_LENGTH, &length);
    // One byte more than reported, so a log of length 0 still reads as an empty, terminated
    // string.
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    getLog(id, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* body) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[2] = {Prelude(), body};
    // The prelude goes first because the version line has to precede other code. The null lengths
    // mark both strings as zero-terminated.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' does not compile: " + log);
    }
    return shader;
}
} // namespace

GLProgram::GLProgram(const std::string& name, const char* vertexBody, const char* fragmentBody)
    : m_name(name) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    m_id = glCreateProgram();
    glAttachShader(m_id, vertex);
    glAttachShader(m_id, fragment);
    glLinkProgram(m_id);
    // Deleting an attached shader only flags it; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(m_id, glGetProgramiv, glGetProgramInfoLog);
        // The destructor does not run for an object whose constructor throws, so the program is
        // released here.
        glDeleteProgram(m_id);
        throw std::runtime_error("shader '" + name + "' does not link: " + log);
    }
}

GLProgram::~GLProgram() {
    glDeleteProgram(m_id);
}

GLint GLProgram::Location(const std::string& uniform) {
    auto it = m_locations.find(uniform);
    if (it != m_locations.end()) return it->second;
    const GLint location = glGetUniformLocation(m_id, uniform.c_str());
    // A result of -1 is stored too, so a missing uniform is asked of GL once.
    m_locations.emplace(uniform, location);
    return location;
}

} // namespace Engine
