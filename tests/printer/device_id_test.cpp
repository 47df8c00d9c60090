// IEEE 1284 device IDs as printers report them, and the emulation each one points to.
#include "printer/device_id.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "printer/code_tables.hpp"

namespace tw::test {
namespace {

TEST(DeviceId, RealWorldShapedStrings) {
  const std::optional<Emulation> none;
  struct {
    const char* id;
    const char* maker;
    const char* model;
    const char* commands;
    std::optional<Emulation> emulation;
  } cases[] = {
      {"MFG:EPSON;CMD:ESCPL2,BDC,D4,D4PX;MDL:LX-350;CLS:PRINTER;DES:EPSON LX-350;", "EPSON",
       "LX-350", "ESCPL2,BDC,D4,D4PX", Emulation::kEpson},
      {"MANUFACTURER:OKI DATA CORP;COMMAND SET:PCL,IBMPPR,EPSONFX;MODEL:ML320;", "OKI DATA CORP",
       "ML320", "PCL,IBMPPR,EPSONFX", Emulation::kIbm},
      {"mfg:IBM;mdl:Proprinter XL24;cmd:PPR;", "IBM", "Proprinter XL24", "PPR", Emulation::kIbm},
      {"MFG:Epson ; MDL:FX-890 ; CMD: ESC/P ;", "Epson", "FX-890", "ESC/P", Emulation::kEpson},
      // ESC/P 2, the 24-pin printers' later set, is ESC/P too, with or without the blank.
      {"MFG:EPSON;MDL:LQ-590;CMD:ESC/P2,BDC;", "EPSON", "LQ-590", "ESC/P2,BDC", Emulation::kEpson},
      {"MFG:EPSON;MDL:LQ-2090;CMD:ESC/P 2,BDC;", "EPSON", "LQ-2090", "ESC/P 2,BDC",
       Emulation::kEpson},
      {"MFG:Lexmark;MDL:2390 Plus;CMD:IBM Proprinter,ESC/P;", "Lexmark", "2390 Plus",
       "IBM Proprinter,ESC/P",
       Emulation::kIbm},  // blanks inside a name do not count; the first fit wins
      {"MFG:Hewlett-Packard;MDL:LaserJet 4;CMD:PJL,PCL,POSTSCRIPT;", "Hewlett-Packard",
       "LaserJet 4", "PJL,PCL,POSTSCRIPT", none},
      {"MFG:Star;MODEL:LC-90;CLS:PRINTER", "Star", "LC-90", "", none},
      {"garbage without colons;;;MDL:x", "", "x", "", none},
      {"", "", "", "", none},
      {"MFG:First;MFG:Second;CMD:ESCP2", "First", "", "ESCP2",
       Emulation::kEpson},  // the first one counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const DeviceIdentity identity = ParseDeviceId(c.id);
    EXPECT_EQ(identity.manufacturer, c.maker);
    EXPECT_EQ(identity.model, c.model);
    EXPECT_EQ(identity.command_set, c.commands);
    EXPECT_EQ(EmulationForCommandSet(identity.command_set), c.emulation);
  }
}

}  // namespace
}  // namespace tw::test
