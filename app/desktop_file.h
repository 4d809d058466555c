// Desktop files: the windows of the desktop as an object stream, front to
// back, ended by a null object. "korvanet.ds8" in the more-lines video mode,
// "korvanet.dst" otherwise, in the current directory.
//
// Loading reads the whole file before it touches the desktop: a file that
// cannot be read leaves the windows as they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "views/view_context.h"

namespace tv {
class TDeskTop;
class TView;
class ipstream;
}  // namespace tv

inline constexpr const char* kDesktopFileNormal = "korvanet.dst";
inline constexpr const char* kDesktopFile8x8 = "korvanet.ds8";

// The file name for a screen mode.
const char* desktop_file_name(uint16_t screen_mode);

enum class desktop_result : uint8_t { ok, cannot_create, not_found, cannot_open, read_error };

// The message box text of a result (null for ok).
const char* desktop_message(desktop_result result);

// Writes every view of the desktop but its background, front to back, and
// a null object. When the file could not be written whole, a partial file
// is deleted (only a regular file: a device or folder there stays).
desktop_result save_desktop_file(const tv::TDeskTop& desktop, const std::string& path);

// Reads the windows of a desktop stream up to its null object. On a damaged
// stream everything read so far is deleted and false is answered.
bool read_desktop_views(tv::ipstream& is, std::vector<tv::TView*>& views);

// Reads the file whole, then closes the desktop's windows (when it agrees)
// and inserts the file's windows in their saved order in front of the
// background, each box given the context before it is first drawn.
desktop_result load_desktop_file(tv::TDeskTop& desktop, const std::string& path, const view_context& context);

// Gives the boxes of the windows read the context, then inserts them in
// their order in front of the desktop's background.
void insert_desktop_views(tv::TDeskTop& desktop, const std::vector<tv::TView*>& views, const view_context& context);
