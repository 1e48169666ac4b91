/*
 * Gives each object the next instance id as it is constructed, counting from 1.
 */
#include "platform/core/Object.h"

namespace Engine {

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : Object("Object") {}
Object::Object(std::string name) : m_name(std::move(name)), m_instanceId(g_nextInstanceId++) {}
Object::~Object() = default;

} // namespace Engine
