#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

class RectTransform;

// How a canvas scales its reference layout to the screen.
enum class ScreenMatchMode {
    // Blends the width and height scales in log space by `matchWidthOrHeight`.
    MatchWidthOrHeight,
    // The smaller of the two scales, so the whole reference layout stays on screen at any aspect.
    Expand,
};

// A screen-space overlay: its rectangle covers the screen in reference units, scaled so that a
// 1080x1920 layout fits the screen as its `screenMatchMode` says.
// Root canvases draw in `sortOrder` (higher on top); a canvas inside another is part of that one.
class Canvas : public Component {
public:
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int order);
    const Vector2& referenceResolution() const { return m_referenceResolution; }
    void setReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return m_screenMatchMode; }
    void setScreenMatchMode(ScreenMatchMode mode);
    // With MatchWidthOrHeight: 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return m_match; }
    void setMatchWidthOrHeight(float match);
    // Screen pixels per reference unit.
    float scaleFactor() const { return m_scaleFactor; }

    RectTransform& rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Fits the rectangle to a screen of this size; the world calls it through its resize event.
    void ApplyScreenSize(int width, int height);

    // Brings every layout of the current world up to date now, for code that reads positions at once.
    static void ForceUpdateCanvases();
    static float ComputeScaleFactor(Vector2 screen, Vector2 reference, float match);
    static float ComputeExpandScaleFactor(Vector2 screen, Vector2 reference);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_sortOrder = 0;
    Vector2 m_referenceResolution{1080, 1920};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0.5f;
    float m_scaleFactor = 1;
    bool m_registered = false;
};

} // namespace Engine
