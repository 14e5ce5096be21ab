/*
 * Streams a Vector4 as text in x, y, z, w order, returning the stream so that insertions chain.
 */
#include "engine/core/Vector4.h"

#include <ostream>

namespace strike {

std::ostream& operator<<(std::ostream& out, const Vector4& v) {
    return out << '(' << Mathf::FormatGeneral(v.x) << ", " << Mathf::FormatGeneral(v.y) << ", "
               << Mathf::FormatGeneral(v.z) << ", " << Mathf::FormatGeneral(v.w) << ')';
}

}  // namespace strike
