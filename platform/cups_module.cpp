// The entry point of the print queue module.
#include "platform/port_cups.hpp"

extern "C" __attribute__((visibility("default"))) tw::PrinterPort* tinweave_cups_port(
    const char* queue, int timeout_ms) {
  return tw::MakeCupsQueuePort(queue, timeout_ms).release();
}
