#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

#include <vector>

namespace Kestro::Scene::MainScene::UI {

class PagePoint;

// The row of dots under the shop's grid: one per page, the current one filled.
class PagePointManager : public Engine::Component {
public:
    // Authored: builds one PagePoint.
    Engine::Prefab m_pointTemplate;

    const std::vector<Engine::Ref<PagePoint>>& points() const { return m_points; }

    // Makes points until there are enough (they are never destroyed) and shows the first `pageCount`.
    void SetPageCount(int pageCount);
    void SetPageIndex(int pageIndex);

private:
    std::vector<Engine::Ref<PagePoint>> m_points;
};

} // namespace Kestro::Scene::MainScene::UI
