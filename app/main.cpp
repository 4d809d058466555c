// korvan: the simulator and debugger of COM20051 firmware.
#include "batch/batch_mode.h"
#include "batch/startup.h"
#include "app/interactive.h"

int main(int argc, char** argv) { return korvan_main(argc, argv, system_services(), run_interactive); }
