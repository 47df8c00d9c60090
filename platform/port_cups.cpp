// cups:QUEUE and cups: (the default destination) — a print queue of the CUPS server that
// libcups finds by itself (CUPS_SERVER, client.conf, the local socket). A queue prints in
// jobs, so the bytes of one user action are collected and handed over as one raw job when
// the action ends; nothing is streamed byte by byte over the network.
#include "platform/port_cups.hpp"

#include <cups/cups.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/port_backends.hpp"

namespace tw {
namespace {

constexpr const char* kNoServer = "cannot connect to the print server";
constexpr const char* kSilentServer = "the print server does not answer";
constexpr const char* kNoQueue = "no such queue";
constexpr const char* kNoDefault = "no default queue";
constexpr const char* kLooseTitle = "Tinweave";

// libcups asks for a password on the terminal when the server wants one; that would hang
// the display in the middle of a key press, so no password is ever given: the request
// fails and its reason is shown instead.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) {
  return nullptr;
}

class CupsPort final : public PrinterPort {
 public:
  CupsPort(std::string queue, int timeout_ms) : queue_(std::move(queue)), timeout_ms_(timeout_ms) {
    cupsSetPasswordCB2(NoPassword, nullptr);
  }

  ~CupsPort() override {
    // Every way out of the program destroys its ports: the bytes already taken are printed.
    Submit(in_job_ ? title_ : kLooseTitle);
    Disconnect();
  }
  CupsPort(const CupsPort&) = delete;
  CupsPort& operator=(const CupsPort&) = delete;

  std::uint8_t Write(std::uint8_t byte) override {
    pending_.push_back(byte);
    return kStatusReady;
  }

  // A queue has no reset line: initialising the port reads the queue's state afresh and
  // gives a server that did not answer another chance.
  std::uint8_t Reset() override {
    if (!in_job_) Submit(kLooseTitle);
    unreachable_ = false;
    Disconnect();
    return Status();
  }

  std::uint8_t Status() override { return QueryQueue(); }

  std::string Reason() const override { return reason_; }
  bool ResetsPrinter() const override { return false; }  // a queue has no reset line
  std::string LastJob() const override { return last_job_; }

  // In the print system's own words: "queue dm: idle", "queue dm: stopped: Out of ribbon".
  std::string StateWords(std::uint8_t status) const override {
    std::string words;
    if (!queried_)
      words = reason_.empty() ? PrinterPort::StateWords(status) : reason_;
    else if (state_ == IPP_PSTATE_STOPPED)
      words = accepting_ ? "stopped" : "stopped, not accepting jobs";
    else if (!accepting_)
      words = "not accepting jobs";
    else
      words = state_ == IPP_PSTATE_PROCESSING ? "processing" : "idle";
    if (queried_ && !message_.empty() && (state_ == IPP_PSTATE_STOPPED || !accepting_))
      words += ": " + message_;
    return name_.empty() ? words : "queue " + name_ + ": " + words;
  }

  void BeginJob(const std::string& title) override {
    // Bytes that arrived outside any action are not mixed into this one.
    if (!in_job_) Submit(kLooseTitle);
    in_job_ = true;
    title_ = title;
  }

  std::uint8_t EndJob() override {
    const std::string title = in_job_ ? title_ : kLooseTitle;
    in_job_ = false;
    return Submit(title);
  }

 private:
  std::uint8_t Fail(std::uint8_t status, std::string reason) {
    reason_ = std::move(reason);
    return status;
  }

  void Disconnect() {
    if (http_ != nullptr) httpClose(http_);
    http_ = nullptr;
  }

  // One time-out per initialisation: once the server has not answered, nothing more is
  // tried until the next reset, and the reason stays the one first seen.
  bool Connect() {
    if (unreachable_) return false;
    if (http_ != nullptr) return true;
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         timeout_ms_, nullptr);
    if (http_ == nullptr) {
      unreachable_ = true;
      reason_ = kNoServer;
      return false;
    }
    httpSetTimeout(http_, timeout_ms_ / 1000.0, nullptr, nullptr);
    return true;
  }

  // After a failed request: a connection that broke or timed out is the server's fault,
  // anything else is what the server said.
  std::uint8_t RequestFailed(std::uint8_t status) {
    if (http_ != nullptr && httpError(http_) != 0) {
      unreachable_ = true;
      Disconnect();
      return Fail(kStatusNoDevice, kSilentServer);
    }
    return Fail(status, cupsLastErrorString());
  }

  // The queue's name; the user's default destination for "cups:". Empty when there is none.
  std::string QueueName() {
    if (!queue_.empty()) return queue_;
    cups_dest_t* dest = cupsGetNamedDest(http_, nullptr, nullptr);
    if (dest == nullptr) return {};
    std::string name = dest->name;
    cupsFreeDests(1, dest);
    return name;
  }

  std::uint8_t QueryQueue() {
    queried_ = false;
    name_.clear();
    if (!Connect()) return kStatusNoDevice;
    const std::string name = QueueName();
    if (name.empty()) {
      if (httpError(http_) != 0) return RequestFailed(kStatusNoDevice);
      return Fail(kStatusNoDevice, kNoDefault);
    }

    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.c_str());
    static const char* const kWanted[] = {"printer-state", "printer-state-message",
                                          "printer-is-accepting-jobs"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  sizeof kWanted / sizeof kWanted[0], nullptr, kWanted);
    ipp_t* response = cupsDoRequest(http_, request, "/");
    name_ = name;
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
      ippDelete(response);
      return Fail(kStatusNoDevice, kNoQueue);
    }
    if (response == nullptr || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
      ippDelete(response);
      return RequestFailed(kStatusNoDevice);
    }

    ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting =
        ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    ipp_attribute_t* message = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
    const bool stopped = state != nullptr && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    const bool refuses = accepting != nullptr && ippGetBoolean(accepting, 0) == 0;
    std::string text;
    if (message != nullptr && ippGetString(message, 0, nullptr) != nullptr)
      text = ippGetString(message, 0, nullptr);
    queried_ = true;
    state_ =
        state != nullptr ? static_cast<ipp_pstate_t>(ippGetInteger(state, 0)) : IPP_PSTATE_IDLE;
    accepting_ = !refuses;
    message_ = text;
    ippDelete(response);

    if (!stopped && !refuses) {
      reason_.clear();
      return kStatusReady;
    }
    if (text.empty()) text = stopped ? "queue stopped" : "queue not accepting jobs";
    return Fail(kStatusIoError, text);
  }

  // Hands the collected bytes over as one raw job. Nothing collected, nothing sent.
  std::uint8_t Submit(const std::string& title) {
    if (pending_.empty()) return kStatusReady;
    const std::vector<std::uint8_t> bytes = std::move(pending_);
    pending_.clear();

    if (!Connect()) return kStatusNoDevice;
    const std::string name = QueueName();
    if (name.empty()) {
      if (httpError(http_) != 0) return RequestFailed(kStatusNoDevice);
      return Fail(kStatusNoDevice, kNoDefault);
    }
    const int job = cupsCreateJob(http_, name.c_str(), title.c_str(), 0, nullptr);
    if (job == 0) {
      const std::uint8_t status = RequestFailed(kStatusIoError);
      if (unreachable_) return status;
      // The scheduler refuses a job for a queue it does not know with a bare "not found"
      // of the page; asking for the queue tells it apart from a refusal.
      const std::string refusal = reason_;
      if (QueryQueue() == kStatusNoDevice) return kStatusNoDevice;
      return Fail(status, refusal);
    }
    bool sent = cupsStartDocument(http_, name.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) ==
                HTTP_STATUS_CONTINUE;
    sent = sent && cupsWriteRequestData(http_, reinterpret_cast<const char*>(bytes.data()),
                                        bytes.size()) == HTTP_STATUS_CONTINUE;
    // Finished even after a failed write, so that the server's answer is read.
    const bool finished = cupsFinishDocument(http_, name.c_str()) == IPP_STATUS_OK;
    if (sent && finished) {
      reason_.clear();
      last_job_ = name + "-" + std::to_string(job);
      return kStatusReady;
    }
    const std::uint8_t status = RequestFailed(kStatusIoError);
    // A job left without its document would wait in the queue for ever.
    if (http_ != nullptr) cupsCancelJob2(http_, name.c_str(), job, 0);
    return status;
  }

  std::string queue_;
  int timeout_ms_;
  http_t* http_ = nullptr;
  bool unreachable_ = false;
  bool in_job_ = false;
  std::string title_;
  std::vector<std::uint8_t> pending_;
  std::string reason_;
  std::string last_job_;
  // What the last look at the queue found: its name, and its state when it answered.
  std::string name_;
  bool queried_ = false;
  ipp_pstate_t state_ = IPP_PSTATE_IDLE;
  bool accepting_ = true;
  std::string message_;  // the queue's state message
};

}  // namespace

std::unique_ptr<PrinterPort> MakeCupsQueuePort(const std::string& queue, int timeout_ms) {
  return std::make_unique<CupsPort>(queue, timeout_ms);
}

}  // namespace tw
