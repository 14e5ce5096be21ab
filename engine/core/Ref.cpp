#include "engine/core/Ref.h"

#include <cstdio>
#include <cstdlib>

namespace strike {

void FailDeadRef(std::string_view typeName) {
    // Straight to stderr: the process stops here, whatever the log's level or captures.
    std::fprintf(stderr, "error: dereferenced an empty or destroyed Ref<%.*s>: test it first\n",
                 int(typeName.size()), typeName.data());
    std::abort();
}

}  // namespace strike
