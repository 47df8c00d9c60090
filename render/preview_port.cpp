/*
 * Parses a "preview:" binding and runs a printer port whose bytes go through a PrintSession, with
 * each finished sheet written by a PageWriter. Load builds the faces and the session on first use;
 * the session hands sheets to TakePage, which opens the file at the first sheet and keeps the
 * first failure in job_failure_. EndJob finishes the session, closes the writer and turns the
 * outcome into the status and reason that Status and Reason report.
 */
#include "render/preview_port.hpp"

#include <charconv>
#include <string_view>
#include <utility>

#include "platform/port_backends.hpp"
#include "platform/stream_files.hpp"

namespace tw::render {
namespace {

// A whole number from the text, within [low, high].
std::optional<int> NumberIn(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number in range: "300x" and "" both fail.
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

}  // namespace

PreviewTarget ParsePreviewTarget(const std::string& rest) {
  // Only the last '?' starts options, and one unknown option keeps all of rest as the path:
  // "out.png?dpi=300&pins=9" gives out.png at 300 dpi and 9 pins, while "a?b.png" or a trailing
  // "&" stays a file name.
  const std::size_t at = rest.rfind('?');
  if (at == std::string::npos) return {rest};
  PreviewTarget target{rest.substr(0, at)};
  std::string_view options = std::string_view(rest).substr(at + 1);
  while (true) {
    const std::size_t amp = std::min(options.find('&'), options.size());
    const std::string_view option = options.substr(0, amp);
    if (option.starts_with("dpi=")) {
      const auto dpi = NumberIn(option.substr(4), kMinDpi, kMaxDpi);
      if (!dpi) return {rest};  // not a resolution: part of the file's name
      target.dpi = *dpi;
    } else if (option == "pins=9" || option == "pins=24") {
      target.pins = option == "pins=9" ? 9 : 24;
    } else {
      return {rest};
    }
    if (amp == options.size()) break;
    options.remove_prefix(amp + 1);
  }
  return target;
}

PreviewPort::PreviewPort(PreviewTarget target, std::function<Emulation()> emulation,
                         const ConfigRecord* config)
    : target_(std::move(target)), emulation_(std::move(emulation)), config_(config) {}

PreviewPort::~PreviewPort() {
  if (session_ && session_->Pending()) EndJob();  // no one is left to be told how it went
}

std::uint8_t PreviewPort::Fail(const Failure& failure) {
  reason_ = failure.Message();
  return status_ = kStatusIoError;
}

bool PreviewPort::Load() {
  if (session_) return true;
  auto faces = Faces::Load();
  if (!faces) {
    Fail(faces.failure());
    return false;
  }
  faces_ = std::move(*faces);
  // The session keeps a raw pointer to the faces; faces_ is declared before session_, so it is
  // destroyed after it.
  session_ =
      std::make_unique<PrintSession>(emulation_, target_.pins, faces_.get(), config_,
                                     [this](Page&& page) { return TakePage(std::move(page)); });
  return true;
}

// Each sheet to the file as it comes; the file is opened with the job's first sheet.
bool PreviewPort::TakePage(Page&& page) {
  // After the first failure every later sheet of the job is refused; the failure waits for EndJob.
  if (job_failure_) return false;
  if (!writer_) {
    auto writer = OpenPageWriter(target_.path, target_.dpi, *faces_);
    if (!writer) {
      job_failure_ = writer.failure();
      return false;
    }
    writer_ = std::move(*writer);
  }
  // Sheets past the cap are refused, and EndJob reports the job as cut short.
  if (writer_->pages() >= static_cast<std::size_t>(kDefaultMaxPages)) {
    cut_short_ = true;
    return false;
  }
  if (tw::Status added = writer_->Add(page); !added) {
    job_failure_ = added.failure();
    return false;
  }
  return true;
}

std::uint8_t PreviewPort::Write(std::uint8_t byte) {
  // A name that is not a page file loads nothing; the byte is dropped with the no-device status.
  if (!IsPageFilePath(target_.path)) return Status();
  if (!Load()) return status_;
  session_->Write(byte);
  return job_failure_ ? std::uint8_t{kStatusIoError} : kStatusReady;
}

// The font and the file's place are looked at here already, so that the port check at
// initialisation tells.
std::uint8_t PreviewPort::Reset() {
  if (!IsPageFilePath(target_.path)) return Status();
  if (!Load()) return status_;
  session_->Reset();
  return Status();
}

std::uint8_t PreviewPort::Status() {
  if (!IsPageFilePath(target_.path)) {
    reason_ = "pages go only into a file whose name ends in .png or .pdf";
    return status_ = kStatusNoDevice;
  }
  // Both checks run on every call, so a file or folder changed since the last job is noticed; a
  // job failure is reported until EndJob clears it.
  for (const tw::Status& check :
       {CheckRegularOrAbsent(target_.path), CheckDirectoryWritable(target_.path)})
    if (!check) return Fail(check.failure());
  if (job_failure_) return Fail(*job_failure_);
  reason_.clear();
  return status_ = kStatusReady;
}

std::uint8_t PreviewPort::EndJob() {
  // With nothing pending the last status is repeated.
  if (!session_ || !session_->Pending()) return status_;
  session_->Finish();
  // One reason is reported, first of: the job's failure, no sheet at all, the writer failing to
  // finish, the page cap.
  std::optional<Failure> failure = std::move(job_failure_);
  job_failure_.reset();
  if (!failure && !writer_) failure = Failure{target_.path, "nothing was printed"};
  if (writer_) {
    auto written = writer_->Finish();
    if (!written && !failure) failure = written.failure();
  }
  // The next job opens the file anew.
  writer_.reset();
  if (!failure && cut_short_)
    failure = Failure{target_.path,
                      "the job stopped after " + std::to_string(kDefaultMaxPages) + " pages"};
  cut_short_ = false;
  if (failure) return Fail(*failure);
  reason_.clear();
  return status_ = kStatusReady;
}

PortFactory PreviewPortFactory(std::function<Emulation()> emulation, const ConfigRecord* config) {
  // The timeout is unused; each binding gets its own port and its own copy of the emulation
  // callback.
  return [emulation = std::move(emulation), config](const std::string& rest, int /*timeout_ms*/) {
    return std::make_unique<PreviewPort>(ParsePreviewTarget(rest), emulation, config);
  };
}

}  // namespace tw::render
