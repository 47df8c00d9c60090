// A printer service that records every byte per port and answers with scripted statuses.
// Like the real one, it has LPT1..LPT3 only: any other number answers kStatusNoDevice.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/printer_port.hpp"

namespace tw::test {

class FakePrinterService final : public PrinterService {
 public:
  // Answers the queued print statuses in turn, then ready; a byte answered with a
  // time-out or I/O error is not recorded, as it did not go out.
  std::uint8_t Print(int printer, std::uint8_t byte) override {
    if (!Known(printer)) return kStatusNoDevice;
    std::uint8_t answer = kStatusReady;
    if (!print_statuses.empty()) {
      answer = print_statuses.front();
      print_statuses.pop_front();
    }
    if (!(answer & (kStatusTimeout | kStatusIoError)))
      bytes[static_cast<std::size_t>(printer)].push_back(byte);
    return answer;
  }
  std::uint8_t Initialize(int printer) override {
    initialized.push_back(printer);
    return Known(printer) ? kStatusReady : kStatusNoDevice;
  }
  // Answers the queued statuses in turn, then `status`.
  std::uint8_t Status(int printer) override {
    if (!Known(printer)) return kStatusNoDevice;
    if (statuses.empty()) return status;
    const std::uint8_t next = statuses.front();
    statuses.pop_front();
    return next;
  }

  std::string Binding(int printer) override {
    return "LPT" + std::to_string(printer + 1) + " = fake";
  }
  std::string Reason(int) override { return reason; }
  void BeginJob(int printer, const std::string& title) override {
    jobs.push_back({printer, title});
  }
  // Answers the queued job statuses in turn, then `end_job_status`.
  std::uint8_t EndJob(int) override {
    ++ended_jobs;
    if (end_job_statuses.empty()) return end_job_status;
    const std::uint8_t next = end_job_statuses.front();
    end_job_statuses.pop_front();
    return next;
  }

  static bool Known(int printer) { return printer >= 0 && printer < 3; }

  struct Job {
    int printer;
    std::string title;
  };

  std::array<std::vector<std::uint8_t>, 3> bytes;
  std::vector<Job> jobs;
  int ended_jobs = 0;
  std::uint8_t end_job_status = kStatusReady;
  std::deque<std::uint8_t> end_job_statuses;
  std::string reason;
  std::vector<int> initialized;
  std::deque<std::uint8_t> statuses;
  std::deque<std::uint8_t> print_statuses;
  std::uint8_t status = kStatusReady;
};

}  // namespace tw::test
