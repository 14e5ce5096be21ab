/*
 * Sends an interface event's data-bound calls as messages, pairing targets and methods by index
 * and going through them in list order.
 */
#include "engine/ui/UIEvent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace strike {

void InvokeBoundCalls(const std::vector<Ref<GameObject>>& targets,
                      const std::vector<std::string>& methods, const std::any& argument) {
    // The longer list sets the count, so 3 targets with 2 methods still reach index 2 and report
    // its missing method.
    const std::size_t n = std::max(targets.size(), methods.size());
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* target = i < targets.size() ? targets[i].get() : nullptr;
        if (!target) continue;  // destroyed, or never set: nothing to call
        if (i >= methods.size() || methods[i].empty()) {
            Log::Error("interface event call " + std::to_string(i) + " to " + target->name +
                       " names no method; add one to the event's Methods list");
            continue;
        }
        target->SendMessage(methods[i], argument);
    }
}

}  // namespace strike
