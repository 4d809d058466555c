// korvan: the simulator and debugger of COM20051 firmware.
#include "app/engine/batch_mode.h"
#include "app/engine/startup.h"
#include "app/interactive.h"

int main(int argc, char** argv) {
  return korvan_main(argc, argv, system_services(), run_interactive);
}
