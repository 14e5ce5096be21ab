#pragma once
// Turns the text of a data file into a DataJson tree. Comments (// and /* */) are allowed.
// Text nested deeper than kMaxDataDepth is refused as a whole, so no walk over a parsed tree
// (building objects, reading fields, copying) can run out of stack. A key written twice in
// one object is kept once, with its last value, and noted: nothing else reports it, since
// the tree holds only one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataFile.h"

namespace strike {

// Arrays and objects inside each other. A scene object's children add two levels each, so
// this still allows hierarchies some sixty objects deep.
inline constexpr std::size_t kMaxDataDepth = 128;

struct ParsedJson {
    DataJson root;                  // null when the text was refused
    std::string error;              // why: a syntax error with its line and column, or nesting
    std::vector<DataFault> faults;  // keys given twice, each at the JSON pointer of the second
};

ParsedJson ParseDataJson(std::string_view text);

}  // namespace strike
