// A printer of the current emulation as a port or a command feeds it: bytes and resets in
// the order they come, read as they arrive; each sheet handed on as it leaves the printer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "printer/escape_parser.hpp"
#include "printer/records.hpp"
#include "render/faces.hpp"
#include "render/interpreter.hpp"

namespace tw::render {

class PrintSession {
 public:
  // `emulation` answers the emulation in force, read when a run of bytes starts (after a
  // reset or the end of a job); the CUSTOM emulation reads with the custom codes of
  // `config`, the built-in ones without it. `pins` 9 or 24 chooses the head, anything
  // else the set's own. `faces` gives the proportional advances (none: the matrix's).
  PrintSession(std::function<Emulation()> emulation, int pins, Faces* faces,
               const ConfigRecord* config, Interpreter::PageSink sink);

  void Write(std::uint8_t byte);
  void Write(std::string_view bytes);
  // The port's reset: the printer goes back to its power-on state, the paper stays.
  void Reset();
  // The end of a job: what is still held is read to its end, and the sheet under the head
  // goes out.
  void Finish();
  // True when bytes came since the last Finish.
  bool Pending() const { return fed_ || !pending_.empty(); }
  // True once the sheets' taker wanted no more.
  bool stopped() const { return interpreter_.stopped(); }

 private:
  void Start();
  void Flush(bool end);

  std::function<Emulation()> emulation_;
  int pins_;
  const ConfigRecord* config_;
  Interpreter interpreter_;
  std::unique_ptr<EscapeParser> parser_;  // for the run of bytes under way
  std::string pending_;
  bool fed_ = false;
};

// The head of an emulation's printer: its command set, with 9 or 24 pins (anything else:
// the set's own).
PrinterModel ModelOfEmulation(Emulation emulation, const ConfigRecord* config, int pins);

}  // namespace tw::render
