#include "render/print_session.hpp"

#include <utility>

#include "printer/code_tables.hpp"

namespace tw::render {
namespace {

std::function<int(std::uint8_t)> WidthsOf(const FontMetrics* metrics) {
  if (metrics == nullptr) return {};
  return [metrics](std::uint8_t ch) { return metrics->ProportionalAdvance(ch); };
}

}  // namespace

PrintSession::PrintSession(std::function<std::int16_t()> emulation, const FontMetrics* metrics,
                           const ConfigRecord* config)
    : emulation_(std::move(emulation)), config_(config), interpreter_(WidthsOf(metrics)) {}

void PrintSession::Flush() {
  if (pending_.empty()) return;
  const std::int16_t emulation = emulation_ ? emulation_() : std::int16_t{EPSON};
  // Without a configuration the CUSTOM codes are the built-in ones: the EPSON table.
  const CodeTable* table = config_ != nullptr ? TableOf(emulation, *config_)
                           : emulation == IBM ? &IBM_TABLE
                                              : &EPSON_TABLE;
  if (table == nullptr) table = &EPSON_TABLE;
  // Sequences never straddle a reset or a job's end, so each run is parsed whole.
  const EscapeParser parser(*table, CommandSetOf(emulation, *table));
  interpreter_.Feed(pending_, parser);
  pending_.clear();
  fed_ = true;
}

void PrintSession::Reset() {
  Flush();
  interpreter_.Reset();
}

Document PrintSession::Finish() {
  Flush();
  fed_ = false;
  return interpreter_.Finish();
}

}  // namespace tw::render
