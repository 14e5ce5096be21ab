#pragma once

namespace strike {

// Input has no component classes: touches, keys and the screen are read through Input::,
// Screen:: and Application::. Kept so every engine folder registers the same way.
void RegisterInputTypes();

}  // namespace strike
