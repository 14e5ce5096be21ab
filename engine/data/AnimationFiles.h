#pragma once
// Loads the animation clips and controllers of a data directory's animations/ folder into a
// library, reading each *.json file as every data file is read (regular files of a sane
// size, nesting limited). Each bad file or entry is logged as an error and skipped.
#include <filesystem>

namespace strike {

class AnimationLibrary;

// Every *.json entry of `dir`, in name order; a missing directory adds nothing. Returns how
// many clips and controllers were added.
int LoadAnimationFiles(AnimationLibrary& library, const std::filesystem::path& dir);

}  // namespace strike
