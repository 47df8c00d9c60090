// A CUPS print queue as a printer port. The client (libcups and the libraries it brings:
// TLS, Kerberos, Avahi) lives in a module of its own, loaded when a cups: binding is first
// opened, so that a program that prints elsewhere never maps it.
#pragma once

#include <memory>
#include <string>

#include "platform/printer_port.hpp"

namespace tw {

// The queue named `queue` on the print server libcups is configured for (CUPS_SERVER,
// client.conf); an empty name means the user's default destination. Each request to the
// server gives up after timeout_ms. Goes through the module; when the module cannot be
// loaded the port is in error and its reason says why.
std::unique_ptr<PrinterPort> MakeCupsPort(const std::string& queue, int timeout_ms);

// The client itself: linked only into the module and its tests.
std::unique_ptr<PrinterPort> MakeCupsQueuePort(const std::string& queue, int timeout_ms);

// PrinterPort* tinweave_cups_port(const char* queue, int timeout_ms): owned by the caller.
using OpenCupsPortFunction = PrinterPort* (*)(const char* queue, int timeout_ms);
constexpr const char* kOpenCupsPort = "tinweave_cups_port";

}  // namespace tw
