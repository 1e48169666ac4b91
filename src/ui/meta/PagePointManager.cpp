/*
 * Keeps a growing pool of page dots, where the position in the list is the page number. ShopPanel
 * sets the count first and the index second, so that new dots exist and are switched on before one
 * is marked.
 */
#include "ui/meta/PagePointManager.h"

#include "platform/core/GameObject.h"
#include "ui/meta/PagePoint.h"

namespace Kestro::Scene::MainScene::UI {

void PagePointManager::SetPageCount(int pageCount) {
    while (static_cast<int>(m_points.size()) < pageCount && m_pointTemplate) {
        Engine::GameObject& point = Engine::Instantiate(m_pointTemplate, &transform());
        // An entry is added even when the component is missing, so the loop still ends; the loops
        // below skip empty entries.
        m_points.emplace_back(point.GetComponent<PagePoint>());
    }
    for (std::size_t i = 0; i < m_points.size(); ++i)
        if (PagePoint* point = m_points[i].get())
            point->gameObject().SetActive(static_cast<int>(i) < pageCount);
}

// An index outside the list leaves no dot marked.
void PagePointManager::SetPageIndex(int pageIndex) {
    for (std::size_t i = 0; i < m_points.size(); ++i)
        if (PagePoint* point = m_points[i].get()) point->SetIsCurrent(static_cast<int>(i) == pageIndex);
}

} // namespace Kestro::Scene::MainScene::UI
