/*
 * Reads a job piece by piece and turns it into the bytes to print. JobReader::Next gets raw bytes
 * from Fill and decides on the first piece whether a capture is a dump file. It then decodes a
 * dump with DumpDecoder, gives each line feed of a text file its carriage return, or passes a
 * capture through unchanged. DumpDecoder keeps the number in progress in value_ across calls, so a
 * number split between pieces still decodes once.
 */
#include "printer/job_reader.hpp"

#include <utility>

namespace tw {

bool DumpDecoder::Recognise(std::string_view start) {
  int value = -1;
  bool digits = false;
  for (const char c : start) {
    if (c >= '0' && c <= '9') {
      // A value of -1 means no digit has been seen yet. For example "2", "5", "6" give 2, 25 and
      // then 256, which is refused.
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 255) return false;
      digits = true;
      continue;
    }
    if (c != ' ' && c != '\r' && c != '\n') return false;
    value = -1;
  }
  // At least one digit and one CRLF are needed: "12 34" with no line end is not a dump.
  return digits && start.find("\r\n") != std::string_view::npos;
}

bool DumpDecoder::Decode(std::string_view text, std::string& bytes) {
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      value_ = (value_ < 0 ? 0 : value_ * 10) + (c - '0');
      if (value_ > 255) return false;
      continue;
    }
    if (c != ' ' && c != '\r' && c != '\n') return false;
    // A separator with no digits before it adds nothing, so runs of blanks and line ends give no
    // bytes.
    if (value_ >= 0) bytes.push_back(static_cast<char>(value_));
    value_ = -1;
  }
  return true;
}

void DumpDecoder::Finish(std::string& bytes) {
  if (value_ >= 0) bytes.push_back(static_cast<char>(value_));
  value_ = -1;
}

JobReader::JobReader(InputStream input, JobForm form) : input_(std::move(input)), form_(form) {}

namespace {

bool DumpText(std::string_view text) {
  for (const char c : text)
    if ((c < '0' || c > '9') && c != ' ' && c != '\r' && c != '\n') return false;
  return true;
}

}  // namespace

// Up to one piece of the input. The first piece of a capture is read on while it may still
// be a dump file, so that a dump is told by a whole piece; any other byte decides at once.
Result<std::size_t> JobReader::Fill(std::string& raw) {
  raw.resize(kJobPiece);
  std::size_t have = 0;
  // Only a capture's first piece is read on while it may still be a dump.
  bool undecided = !started_ && form_ == JobForm::kCapture;
  do {
    auto n = input_.Read(raw.data() + have, raw.size() - have);
    if (!n) return n.failure();
    // A read of 0 bytes is the end; ended_ makes the next call to Next answer false.
    if (*n == 0) {
      ended_ = true;
      break;
    }
    // The first byte a dump cannot hold stops further reading at once.
    undecided = undecided && DumpText(std::string_view(raw).substr(have, *n));
    have += *n;
  } while (undecided && have < raw.size());
  raw.resize(have);
  return have;
}

Result<bool> JobReader::Next(std::string& piece) {
  piece.clear();
  if (ended_) return false;
  std::string raw;
  auto n = Fill(raw);
  if (!n) return n.failure();
  if (!started_) {
    started_ = true;
    // A text job is never taken for a dump.
    dump_ = form_ == JobForm::kCapture && DumpDecoder::Recognise(raw);
  }
  const std::size_t at = offset_;
  offset_ += raw.size();
  if (dump_) {
    if (!decoder_.Decode(raw, piece))
      return Failure{input_.name(), "not a dump file after all: byte " + std::to_string(at) +
                                        " onwards holds more than decimal bytes"};
    // At the end of the input, a last number with no separator after it is added.
    if (ended_) decoder_.Finish(piece);
    return true;
  }
  if (form_ == JobForm::kText) {
    piece.reserve(raw.size() + raw.size() / 32);
    for (const char c : raw) {
      // last_ carries over between pieces, so a CRLF cut between two pieces gets no second CR.
      if (c == '\n' && last_ != '\r') piece += '\r';
      piece += c;
      last_ = c;
    }
    return true;
  }
  piece = std::move(raw);
  return true;
}

}  // namespace tw
