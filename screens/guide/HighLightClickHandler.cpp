/*
 * Passes each click on to onHighLightClick, looked up anew at click time.
 */
#include "screens/guide/HighLightClickHandler.h"

namespace rebound {

HighLightClickHandler::HighLightClickHandler() {
    AddClickListener([this] {
        if (onHighLightClick) onHighLightClick();
    });
}

}  // namespace rebound
