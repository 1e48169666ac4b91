#pragma once

#include "platform/core/SmallFunction.h"
#include "platform/tween/TweenMath.h"
#include "platform/tween/TweenState.h"

namespace Engine {

// A tween of a plain value (float, vector or colour) from its start to an end, through a setter.
template <class T> class ValueTweenState final : public TweenState {
public:
    using Getter = SmallFunction<T()>;
    using Setter = SmallFunction<void(T)>;

    ValueTweenState(Getter getter, Setter setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)) {
        m_endInput = end;
    }
    // A tween between two given values; the getter is not needed.
    ValueTweenState(T start, T end, Setter setter) : m_setter(std::move(setter)) {
        m_start = start;
        m_endInput = end;
        m_fixedStart = true;
    }

    void ApplyFrom() override {
        if (m_captured) return;
        const T current = m_getter ? m_getter() : m_start;
        m_start = relative ? TweenMath::Add(current, m_endInput) : m_endInput;
        m_end = current;
        m_change = TweenMath::Subtract(m_end, m_start);
        m_captured = true;
        m_fromApplied = true;
        if (m_setter) m_setter(m_start);
    }

protected:
    void CaptureValues() override {
        if (m_fromApplied) return;
        if (!m_fixedStart && m_getter) m_start = m_getter();
        m_end = relative ? TweenMath::Add(m_start, m_endInput) : m_endInput;
        m_change = TweenMath::Subtract(m_end, m_start);
    }

    void Render(int loop, double, double progress, bool) override {
        if (!m_setter) return;
        const float eased = EasedProgress(progress);
        if (loopType == LoopType::Incremental) {
            m_setter(TweenMath::Add(m_start, TweenMath::Scale(m_change, static_cast<float>(loop) + eased)));
            return;
        }
        // Exact ends: a finished tween holds its end value, not a rounded neighbour.
        if (eased == 1.f)
            m_setter(m_end);
        else if (eased == 0.f)
            m_setter(m_start);
        else
            m_setter(TweenMath::Add(m_start, TweenMath::Scale(m_change, eased)));
    }

private:
    Getter m_getter;
    Setter m_setter;
    T m_start{}, m_end{}, m_change{}, m_endInput{};
    bool m_fixedStart = false;
    bool m_fromApplied = false;
};

} // namespace Engine
