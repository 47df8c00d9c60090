// The rest of the program reaches the page renderer through its module.
#include <cstdlib>
#include <utility>

#include "platform/module_files.hpp"
#include "platform/port_backends.hpp"
#include "platform/program_module.hpp"
#include "render/render_module.hpp"

namespace tw::render {
namespace {

// A text the module allocated, taken over and freed.
std::string Take(char* text) {
  // A null text from the module reads as empty. Freeing a null pointer does nothing, so both cases
  // go through the same free.
  std::string taken = text != nullptr ? text : "";
  std::free(text);
  return taken;
}

// The module's port behind the program's port interface.
class ModulePort final : public PrinterPort {
 public:
  // Owns the handle returned by the module's open: close is called once, in the destructor, which
  // is why copying is refused.
  ModulePort(const PreviewPortFunctions* functions, void* handle)
      : functions_(functions), handle_(handle) {}
  ~ModulePort() override { functions_->close(handle_); }
  ModulePort(const ModulePort&) = delete;
  ModulePort& operator=(const ModulePort&) = delete;

  std::uint8_t Write(std::uint8_t byte) override { return functions_->write(handle_, byte); }
  std::uint8_t Reset() override { return functions_->reset(handle_); }
  std::uint8_t Status() override { return functions_->status(handle_); }
  std::string Reason() const override { return Take(functions_->reason(handle_)); }
  std::uint8_t EndJob() override { return functions_->end_job(handle_); }
  bool ResetsPrinter() const override { return false; }

 private:
  const PreviewPortFunctions* functions_;
  void* handle_;
};

}  // namespace

PortFactory LoadedPreviewPortFactory(const std::int16_t* emulation, const ConfigRecord* config) {
  // The timeout is ignored. The module's table is looked up each time a port is opened, not when
  // the factory is made. The emulation and config pointers are captured as they are and are read
  // later by the module, so they must outlive every port.
  return [emulation, config](const std::string& target, int /*timeout_ms*/) {
    const auto table =
        ModuleFunction<PreviewPortTable>(module_files::kRender, kPreviewPortFunctions);
    // When the module cannot be loaded, a dead port carries the lookup's message as its reason.
    if (!table) return MakeDeadPort(table.failure().Message());
    const PreviewPortFunctions* functions = (*table)();
    return std::unique_ptr<PrinterPort>(
        new ModulePort(functions, functions->open(target.c_str(), emulation, config)));
  };
}

Result<RenderedPages> RenderPages(const PageRequest& request) {
  const auto render = ModuleFunction<RenderPagesFunction>(module_files::kRender, kRenderPages);
  if (!render) return render.failure();
  char* text = nullptr;
  PageOutcome outcome;
  // Only a return of 1 counts as written. The message is taken, and so freed, before the branch,
  // so it is freed on both paths; on failure it is the reason.
  const bool written = (*render)(&request, &outcome, &text) == 1;
  std::string message = Take(text);
  if (!written) return Failure{"", message};
  RenderedPages pages;
  pages.pages = outcome.pages;
  pages.cut_short = outcome.cut_short != 0;
  // One file name per line: "a.png\nb.png" gives "a.png" and "b.png", "a.png\n" gives only
  // "a.png", and an empty message gives none. On the last line find returns npos, which min clamps
  // to the size, and at = end + 1 then ends the loop.
  for (std::size_t at = 0; at < message.size();) {
    const std::size_t end = std::min(message.find('\n', at), message.size());
    pages.files.push_back(message.substr(at, end - at));
    at = end + 1;
  }
  return pages;
}

}  // namespace tw::render
