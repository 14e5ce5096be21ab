#include "engine/EngineTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace strike {

void RegisterEngineTypes() {
    TypeRegistry::Of<Behaviour>();
    TypeRegistry::Of<Transform>();
}

}  // namespace strike
