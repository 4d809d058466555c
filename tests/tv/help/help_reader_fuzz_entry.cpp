/*
 * Reads arbitrary bytes as a help file and takes whatever was accepted through viewers three
 * widths wide, so that a crash or the abort below marks the failing input.
 */
#include "tests/tv/help/help_reader_fuzz_entry.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "tv/help_file.h"
#include "tv/help_viewer.h"

namespace tv::test {

void helpReaderFuzzOne(const uint8_t* data, size_t size) {
  auto file = std::make_shared<THelpFile>();
  const THelpStatus status = file->readBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (status != THelpStatus::ok) {
    if (file->topicCount() != 0) std::abort();  // a refused file keeps nothing
    return;
  }
  for (size_t i = 0; i < file->topicCount(); ++i) {
    for (int width : {1, 7, 60}) {
      THelpViewer v(TRect(0, 0, width, 5), nullptr, nullptr, file, 0);
      v.switchToTopic(int(i), false);
      v.draw();
      for (int r = 0; r < v.crossRefCount(); ++r) {
        v.select(r);
        v.draw();
        v.followSelected();
        v.draw();
        // Returns to topic i, so that the next r again counts this topic's own cross-references.
        v.goBack();
      }
    }
  }
}

}  // namespace tv::test
