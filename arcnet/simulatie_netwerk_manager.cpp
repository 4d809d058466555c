/*
 * Feeds register images from the event file to the two nodes until the next event is later than
 * the clock.
 */
#include "arcnet/simulatie_netwerk_manager.h"

void simulatie_netwerk_manager::reset() {
  nodes[0].reset();
  nodes[1].reset();
  arcnet_events.reopen();
}

void simulatie_netwerk_manager::deliver_due_events() {
  if (!clock_) return;
  while (arcnet_events.holds_event() && arcnet_events.time <= *clock_) {
    if (arcnet_events.kind == 1 && arcnet_events.node < 2) {
      nodes[arcnet_events.node].set_next_image(arcnet_events.image);
      // The network's trace: each delivery as a line the input can replay.
      if (arcnet_events.output_event_file[0] != '\0') {
        char text[event20010::kLineSize];
        event20010::format_line(text, arcnet_events.time, arcnet_events.node, arcnet_events.image);
        arcnet_events.write_line(text);
      }
    }
    // May overwrite time, node and image, so delivery and trace come first.
    arcnet_events.read_next();
    // Both nodes process their registers again, even after an event for neither.
    nodes[0].apply_next_image();
    nodes[1].apply_next_image();
  }
}
