// A job for the printer read in pieces from a file or standard input: a capture of what a
// port was sent, a dump file (its decimal bytes back to the bytes), or a text file (each
// line feed given its carriage return, as a print filter does). Nothing is read whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/result.hpp"
#include "platform/stream_files.hpp"

namespace tw {

// A dump file holds decimal bytes separated by blanks, in CRLF lines: nothing else. Its
// text back to the bytes, in pieces of any size.
class DumpDecoder {
 public:
  // True when `start` (the first piece of a stream, or all of it) reads as a dump file:
  // only digits, blanks, CR and LF, numbers up to 255, and at least one line ended.
  static bool Recognise(std::string_view start);
  // Appends the bytes of the text; false when it holds what a dump file does not.
  bool Decode(std::string_view text, std::string& bytes);
  // The number still open at the end of the file.
  void Finish(std::string& bytes);

 private:
  int value_ = -1;
};

enum class JobForm {
  kCapture,  // the bytes as a port was sent them, or a dump file of them
  kText,     // a text file: its line feeds get carriage returns
};

class JobReader {
 public:
  JobReader(InputStream input, JobForm form);

  // The next piece of the job into `piece` (it may be empty); false at the end.
  Result<bool> Next(std::string& piece);

 private:
  Result<std::size_t> Fill(std::string& raw);

  InputStream input_;
  JobForm form_;
  bool started_ = false;
  bool dump_ = false;
  bool ended_ = false;
  DumpDecoder decoder_;
  char last_ = 0;  // the byte before the piece, for the text's carriage returns
  std::size_t offset_ = 0;
};

// The size of the pieces a job is read in; the first piece of a capture is filled to this
// before it is told whether it is a dump file.
inline constexpr std::size_t kJobPiece = 64 * 1024;

}  // namespace tw
