/*
 * Reads the clip area from the object's RectTransform, which is put in place on creation.
 */
#include "platform/ui/RectMask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

Rect RectMask::clipRect() const {
    return RectTransform::Ensure(gameObject()).worldRect();
}

void RectMask::OnCreate() {
    RectTransform::Ensure(gameObject());
}

} // namespace Engine
