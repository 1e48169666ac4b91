#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace Engine {

class RectTransform;

// A component that places its children. It rebuilds when what it reads changed (its own size, the
// children, their order, activity and layout elements), checked once per UI update, never by polling
// the layout itself. Switched off, it leaves the children where they are.
class LayoutGroup : public Component {
public:
    RectTransform& rectTransform() const;
    void SetDirty() { m_dirty = true; }
    void RebuildIfChanged();

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void Rebuild() = 0;
    // A digest of every input of the layout.
    virtual std::uint64_t InputsDigest() const = 0;

private:
    std::uint64_t m_digest = 0;
    bool m_dirty = true;
};

} // namespace Engine
