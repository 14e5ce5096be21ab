/*
 * Writes a colour to a stream as readable text, with alpha last and no clamping of values.
 */
#include "engine/core/Color.h"

#include <ostream>

namespace strike {

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << Mathf::FormatGeneral(c.r) << ", " << Mathf::FormatGeneral(c.g) << ", "
               << Mathf::FormatGeneral(c.b) << ", " << Mathf::FormatGeneral(c.a) << ')';
}

}  // namespace strike
