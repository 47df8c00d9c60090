// The IEEE 1284 device ID that a printer reports about itself ("MFG:EPSON;MDL:LX-350;
// CMD:ESCPL2,BDC;"), read through the printer driver.
#pragma once

#include <optional>
#include <string>

namespace tw {

// The device ID of the printer at a device path: the USB printer driver's device-ID
// request for /dev/usb/lp*, the parallel port's ieee1284_id in sysfs for /dev/lp* where the
// system offers one. Nothing when there is none; `reason` then says why.
std::optional<std::string> ReadDeviceId(const std::string& device, std::string& reason);

}  // namespace tw
