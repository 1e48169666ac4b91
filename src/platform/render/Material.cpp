/*
 * Named shader parameters live in one map per type, so the same name can hold a float and a colour
 * at once. Reading a name that was never set returns the caller's fallback and adds nothing, so
 * reads leave the Has methods' answers alone.
 */
#include "platform/render/Material.h"

namespace Engine {

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? fallback : it->second;
}

Vector4 Material::GetVector(const std::string& name, const Vector4& fallback) const {
    auto it = m_vectors.find(name);
    return it == m_vectors.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& name, const Color& fallback) const {
    auto it = m_colors.find(name);
    return it == m_colors.end() ? fallback : it->second;
}

Matrix4 Material::GetMatrix(const std::string& name, const Matrix4& fallback) const {
    auto it = m_matrices.find(name);
    return it == m_matrices.end() ? fallback : it->second;
}

} // namespace Engine
