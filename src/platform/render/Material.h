#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

// How a surface is drawn: a shader by name, a colour, a texture and named shader parameters
// ("_Offset", "_Tiling"...). Materials are shared by pointer; change a copy for one object.
class Material {
public:
    explicit Material(std::string shader = "Lit") : shader(std::move(shader)) {}

    std::string shader; // "Lit", "Unlit", "Sky", "Water", "Sprite", "Particle", "Line"...
    Color color = Color::White();
    std::shared_ptr<Texture> texture;
    bool transparent = false;
    bool doubleSided = false; // draw back faces too

    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0) const;
    bool HasFloat(const std::string& name) const { return m_floats.count(name) > 0; }
    void SetVector(const std::string& name, const Vector4& value) { m_vectors[name] = value; }
    Vector4 GetVector(const std::string& name, const Vector4& fallback = Vector4(0)) const;
    void SetColor(const std::string& name, const Color& value) { m_colors[name] = value; }
    Color GetColor(const std::string& name, const Color& fallback = Color::White()) const;

    void SetMatrix(const std::string& name, const Matrix4& value) { m_matrices[name] = value; }
    Matrix4 GetMatrix(const std::string& name, const Matrix4& fallback = Matrix4(1)) const;
    bool HasVector(const std::string& name) const { return m_vectors.count(name) > 0; }
    bool HasColor(const std::string& name) const { return m_colors.count(name) > 0; }
    bool HasMatrix(const std::string& name) const { return m_matrices.count(name) > 0; }

    const std::map<std::string, float>& floats() const { return m_floats; }
    const std::map<std::string, Vector4>& vectors() const { return m_vectors; }
    const std::map<std::string, Color>& colors() const { return m_colors; }
    const std::map<std::string, Matrix4>& matrices() const { return m_matrices; }

private:
    std::map<std::string, float> m_floats;
    std::map<std::string, Vector4> m_vectors;
    std::map<std::string, Color> m_colors;
    std::map<std::string, Matrix4> m_matrices;
};

} // namespace Engine
