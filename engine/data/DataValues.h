#pragma once
// Conversions from JSON values to the engine's value types, shared by component fields and
// object keys. Each returns false and says what is wrong, and how to write it, in `why`;
// the output is left untouched then. Numbers must be finite as floats.
//
//   Vector2/Vector3   [x, y] / [x, y, z]
//   Quaternion        Euler angles [x, y, z] in degrees, or [x, y, z, w] (normalised)
//   Color             [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
//   LayerMask         the bits as an integer, or a list of layer names and indices
//   layer             an index 0..31 or a layer name
#include <string>

#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/data/DataFile.h"

namespace strike {

bool ReadBool(const DataJson& v, bool& out, std::string& why);
bool ReadInt(const DataJson& v, int& out, std::string& why);
bool ReadFloat(const DataJson& v, float& out, std::string& why);
bool ReadString(const DataJson& v, std::string& out, std::string& why);
bool ReadVector2(const DataJson& v, Vector2& out, std::string& why);
bool ReadVector3(const DataJson& v, Vector3& out, std::string& why);
bool ReadQuaternion(const DataJson& v, Quaternion& out, std::string& why);
bool ReadColor(const DataJson& v, Color& out, std::string& why);
bool ReadLayerMask(const DataJson& v, LayerMask& out, std::string& why);
bool ReadLayer(const DataJson& v, int& out, std::string& why);
// By name from the table, or by one of its values; any int when the table is empty.
bool ReadEnum(const DataJson& v, const EnumTable& names, int& out, std::string& why);

// "a string", "a number", ... for messages.
std::string DescribeJson(const DataJson& v);

}  // namespace strike
