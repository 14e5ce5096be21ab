#include "engine/input/InputTypes.h"

namespace strike {

void RegisterInputTypes() {}

}  // namespace strike
