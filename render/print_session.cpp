/*
 * Buffers a port's bytes and feeds them in pieces through an EscapeParser into an Interpreter that
 * hands finished pages to the sink. Start builds the parser and sets the interpreter's model from
 * the emulation current when bytes first reach it; Reset and Finish drop the parser, so the next
 * job asks for the emulation again.
 */
#include "render/print_session.hpp"

#include <utility>

#include "printer/code_tables.hpp"

namespace tw::render {
namespace {

// Bytes are parsed in pieces of about this size: a port hands them on one at a time.
constexpr std::size_t kPiece = 4096;

// Without a configuration the CUSTOM codes are the built-in ones: the EPSON table.
const CodeTable& TableFor(Emulation emulation, const ConfigRecord* config) {
  const CodeTable* table = config != nullptr              ? TableOf(emulation, *config)
                           : emulation == Emulation::kIbm ? &kIbmTable
                                                          : &kEpsonTable;
  // A configuration may have no table for the emulation; EPSON is used then.
  return table != nullptr ? *table : kEpsonTable;
}

Interpreter::Widths WidthsOf(Faces* faces) {
  if (faces == nullptr) return {};
  // Only the pointer is captured, so the faces must outlive the interpreter; with no faces the
  // width callback is left empty.
  return [faces](char32_t code, std::uint8_t cp437, const Style& style) {
    return faces->ProportionalAdvance(code, cp437, style);
  };
}

}  // namespace

PrinterModel ModelOfEmulation(Emulation emulation, const ConfigRecord* config, int pins) {
  return ModelOf(CommandSetOf(emulation, TableFor(emulation, config)), pins);
}

PrintSession::PrintSession(std::function<Emulation()> emulation, int pins, Faces* faces,
                           const ConfigRecord* config, Interpreter::PageSink sink)
    : emulation_(std::move(emulation)),
      pins_(pins),
      config_(config),
      interpreter_(ModelOf(CommandSet::kEpson, pins), WidthsOf(faces), std::move(sink)) {}

void PrintSession::Start() {
  if (parser_) return;
  const Emulation emulation = emulation_ ? emulation_() : Emulation::kEpson;
  const PrinterModel model = ModelOfEmulation(emulation, config_, pins_);
  parser_ = std::make_unique<EscapeParser>(TableFor(emulation, config_), model);
  interpreter_.SetModel(model);
}

void PrintSession::Flush(bool end) {
  if (!pending_.empty()) {
    Start();
    // fed_ marks that bytes reached the parser since the last Finish.
    parser_->Push(pending_, [this](const EscapeItem& item) { interpreter_.Apply(item); });
    pending_.clear();
    fed_ = true;
  }
  if (end && parser_) {
    // Sequences never straddle a reset or a job's end.
    parser_->Finish([this](const EscapeItem& item) { interpreter_.Apply(item); });
    parser_.reset();
  }
}

void PrintSession::Write(std::uint8_t byte) {
  pending_.push_back(static_cast<char>(byte));
  if (pending_.size() >= kPiece) Flush(false);
}

void PrintSession::Write(std::string_view bytes) {
  // A large piece skips the buffer only when nothing is buffered, so it never overtakes earlier
  // bytes.
  if (pending_.empty() && bytes.size() >= kPiece) {
    Start();
    parser_->Push(bytes, [this](const EscapeItem& item) { interpreter_.Apply(item); });
    fed_ = true;
    return;
  }
  pending_.append(bytes);
  if (pending_.size() >= kPiece) Flush(false);
}

void PrintSession::Reset() {
  Flush(true);
  interpreter_.Reset();
}

void PrintSession::Finish() {
  Flush(true);
  interpreter_.Finish();
  // The interpreter is finished after the parser's last items are applied, so sequences cut off at
  // the end still count.
  fed_ = false;
}

}  // namespace tw::render
