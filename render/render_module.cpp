// The entry points of the page renderer's module.
#include "render/render_module.hpp"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/exit_signal.hpp"
#include "platform/stream_files.hpp"
#include "printer/job_reader.hpp"
#include "render/faces.hpp"
#include "render/page_files.hpp"
#include "render/preview_port.hpp"
#include "render/print_session.hpp"
#include "render/program_output.hpp"

namespace {

using tw::render::PageRequest;

// The message in memory of the C library's, which the caller frees: a text of any length
// (a document of many PNG pages names them all) crosses between the two C++ runtimes.
char* Tell(const std::string& text) {
  return ::strdup(text.c_str());
}

// The bytes the printer is sent before the job: the setup's, or the self test.
std::string Lead(const PageRequest& request) {
  switch (request.kind) {
    case PageRequest::Kind::kSetup: {
      const bool sample = request.input < 0 && request.bytes == nullptr;
      return tw::render::SetupBytes(*request.setup, sample ? tw::render::kSampleText : "",
                                    *request.config);
    }
    case PageRequest::Kind::kSelfTest:
      return tw::render::SelfTestBytes(request.emulation, *request.config);
    case PageRequest::Kind::kStream:
      return {};
  }
  return {};
}

// Ctrl+C, SIGTERM and SIGHUP end a preview between two pieces of its job, so that the file
// it was writing is removed and the one it was to replace stays whole.
class CatchExitSignals {
 public:
  CatchExitSignals() { tw::exit_signal::Catch(); }
  ~CatchExitSignals() { tw::exit_signal::Release(); }
  CatchExitSignals(const CatchExitSignals&) = delete;
  CatchExitSignals& operator=(const CatchExitSignals&) = delete;
};

// The job read and printed as it arrives, each sheet written as it comes out.
tw::Result<tw::render::RenderedPages> Render(const PageRequest& request) {
  const CatchExitSignals signals;
  auto faces = tw::render::Faces::Load();
  if (!faces) return faces.failure();
  auto writer = tw::render::OpenPageWriter(request.path, request.dpi, **faces);
  if (!writer) return writer.failure();
  tw::render::PageWriter& pages = **writer;
  std::optional<tw::Failure> failure;
  bool cut_short = false;
  const tw::Emulation emulation = request.kind == PageRequest::Kind::kSetup
                                      ? tw::EmulationOf(*request.setup)
                                      : request.emulation;
  tw::render::PrintSession session(
      [emulation] { return emulation; }, request.pins, faces->get(), request.config,
      [&](tw::render::Page&& page) {
        if (request.max_pages > 0 && pages.pages() >= static_cast<std::size_t>(request.max_pages)) {
          cut_short = true;
          return false;
        }
        if (tw::Status added = pages.Add(page); !added) {
          failure = added.failure();
          return false;
        }
        return true;
      });
  session.Reset();
  session.Write(Lead(request));
  if (request.input >= 0) {
    const auto form =
        request.kind == PageRequest::Kind::kSetup ? tw::JobForm::kText : tw::JobForm::kCapture;
    tw::JobReader reader(tw::InputStream::Borrow(request.input), form);
    std::string piece;
    while (!session.stopped()) {
      if (tw::exit_signal::Noted()) return tw::Failure{"", "interrupted"};
      auto more = reader.Next(piece);
      if (!more) return more.failure();
      if (!*more) break;
      session.Write(piece);
    }
  } else if (request.bytes != nullptr) {
    session.Write(std::string_view(request.bytes, request.size));
  }
  session.Finish();
  if (failure) return *failure;
  auto files = pages.Finish();
  if (!files) return files.failure();
  tw::render::RenderedPages rendered;
  rendered.files = std::move(*files);
  rendered.pages = static_cast<int>(pages.pages());
  rendered.cut_short = cut_short;
  return rendered;
}

// The preview port behind plain functions: the program holds a handle, never the object.
tw::PrinterPort* Port(void* handle) {
  return static_cast<tw::PrinterPort*>(handle);
}

const tw::render::PreviewPortFunctions kPortFunctions = {
    [](const char* target, const std::int16_t* emulation, const tw::ConfigRecord* config) -> void* {
      // The emulation is a field of the packed setup record, at an odd address: read as
      // bytes.
      const auto read = [emulation] {
        std::int16_t value = 0;
        std::memcpy(&value, emulation, sizeof value);
        return static_cast<tw::Emulation>(value);
      };
      return tw::render::PreviewPortFactory(read, config)(target, 0).release();
    },
    [](void* port, std::uint8_t byte) { return Port(port)->Write(byte); },
    [](void* port) { return Port(port)->Reset(); },
    [](void* port) { return Port(port)->Status(); },
    [](void* port) { return Port(port)->EndJob(); },
    [](void* port) { return Tell(Port(port)->Reason()); },
    [](void* port) { delete Port(port); },
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const tw::render::PreviewPortFunctions*
tinweave_preview_port_functions() {
  return &kPortFunctions;
}

extern "C" __attribute__((visibility("default"))) int tinweave_render_pages(
    const PageRequest* request, tw::render::PageOutcome* outcome, char** message) {
  const auto rendered = Render(*request);
  if (!rendered) {
    *message = Tell(rendered.failure().Message());
    return 0;
  }
  std::string files;
  for (const std::string& file : rendered->files) files += (files.empty() ? "" : "\n") + file;
  outcome->pages = rendered->pages;
  outcome->cut_short = rendered->cut_short ? 1 : 0;
  *message = Tell(files);
  return 1;
}
