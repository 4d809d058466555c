// Registers the stream names of the menus, status line, dialog and
// controls with their build functions, beside the framework's views.
#pragma once

namespace tv {

void registerControls();

}  // namespace tv
