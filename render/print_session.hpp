// A printer of the current emulation as a port feeds it: bytes and resets in the order they
// come, the pages handed out at the end of each job.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "printer/records.hpp"
#include "render/interpreter.hpp"
#include "render/page_raster.hpp"

namespace tw::render {

class PrintSession {
 public:
  // emulation answers the emulation in force (its table is read when bytes are read); the
  // CUSTOM emulation reads with the custom codes of `config`, the built-in ones without it.
  PrintSession(std::function<std::int16_t()> emulation, const FontMetrics* metrics,
               const ConfigRecord* config = nullptr);

  void Write(std::uint8_t byte) { pending_.push_back(static_cast<char>(byte)); }
  void Reset();
  // True when bytes came since the last Finish.
  bool Pending() const { return fed_ || !pending_.empty(); }
  Document Finish();

 private:
  void Flush();

  std::function<std::int16_t()> emulation_;
  const ConfigRecord* config_;
  Interpreter interpreter_;
  std::string pending_;
  bool fed_ = false;
};

}  // namespace tw::render
