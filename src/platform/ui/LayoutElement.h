#pragma once

#include "platform/core/Component.h"

namespace Engine {

// Sizes a layout group reads for this child instead of the ones its graphics suggest; a negative value
// means "not set". `ignoreLayout` takes the child out of its parent's layout altogether.
class LayoutElement : public Component {
public:
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    bool ignoreLayout = false;
};

} // namespace Engine
