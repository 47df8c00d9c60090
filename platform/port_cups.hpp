// A CUPS print queue as a printer port.
#pragma once

#include <memory>
#include <string>

#include "platform/printer_port.hpp"

namespace tw {

// The queue named `queue` on the print server libcups is configured for (CUPS_SERVER,
// client.conf); an empty name means the user's default destination. Each request to the
// server gives up after timeout_ms.
std::unique_ptr<PrinterPort> MakeCupsPort(const std::string& queue, int timeout_ms);

}  // namespace tw
