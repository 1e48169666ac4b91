#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <typeindex>

namespace Kestro::UI {

class AUIManager;

// An overlay bar over the panels, shown and hidden by class through the manager; what showing
// means is the subclass's.
class AUITopCanvas : public Engine::Component {
public:
    AUIManager* UIManager() const { return m_UIManager.get(); }
    void SetUIManager(AUIManager* manager);

    virtual bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible) { m_visible = visible; }
    virtual std::type_index GetType() const { return typeid(*this); }

protected:
    bool m_visible = false;

private:
    Engine::Ref<AUIManager> m_UIManager;
};

} // namespace Kestro::UI
