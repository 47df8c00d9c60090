// The IEEE 1284 device ID that a printer reports about itself ("MFG:EPSON;MDL:LX-350;
// CMD:ESCPL2,BDC;"), read through the printer driver.
#pragma once

#include <span>
#include <string>

#include "platform/result.hpp"

namespace tw {

// The device ID of the printer at a device path: the USB printer driver's device-ID
// request for /dev/usb/lp*, the parallel port's ieee1284_id in sysfs for /dev/lp* where the
// system offers one; or why there is none.
Result<std::string> ReadDeviceId(const std::string& device);

// The ID in the USB printer driver's answer: two bytes of length, big-endian and counting
// themselves, then the ID's text. A length beyond the answer is cut to it.
Result<std::string> DeviceIdOfUsbAnswer(std::span<const unsigned char> answer);

}  // namespace tw
