// preview: what the printer makes of a setup, of the self test or of a captured stream,
// drawn as pages by the page renderer.
#include <CLI/CLI.hpp>

#include <memory>

#include "app/cli_commands.hpp"
#include "app/cli_common.hpp"
#include "platform/ascii.hpp"
#include "printer/code_tables.hpp"
#include "render/render_module.hpp"

namespace tw::cli {
namespace {

// A text file's lines end in a line feed alone; the printer would only feed the paper
// and print the next line on from where the last one ended, so each gets its carriage
// return, as a print filter does.
std::string PrinterLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
    lines += text[i];
  }
  return lines;
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && LowerCase(text).ends_with(end);
}

}  // namespace

bool IsPageFileName(const std::string& path) {
  return EndsWith(path, ".png") || EndsWith(path, ".pdf");
}

Run SetUpPreview(CLI::App& command) {
  auto options = std::make_shared<PreviewOptions>();
  auto* setup = command.add_option("SETUP", options->setup, "A setup name or a path to a .tw file")
                    ->type_name("");
  command.add_option("-o,--output", options->output, "The page file: NAME.png or NAME.pdf")
      ->required()
      ->check(CLI::Validator(
          [](std::string& path) {
            return IsPageFileName(path) ? std::string() : "the file must end in .png or .pdf";
          },
          "", "page file"))
      ->type_name("FILE.png|FILE.pdf");
  auto* text = command
                   .add_option("--text", options->text,
                               "Print this text file after the setup (default: a sample)")
                   ->type_name("FILE");
  auto* self_test = command.add_flag("--self-test", options->self_test,
                                     "The self-test page of the setup's emulation");
  auto* from = command
                   .add_option("--from", options->from,
                               "A captured stream or dump file (- for standard input)")
                   ->type_name("FILE");
  command
      .add_option("--emulation", options->emulation,
                  "epson, ibm or custom: the printer of --self-test or --from")
      ->check(CLI::IsMember({"epson", "ibm", "custom"}, CLI::ignore_case))
      ->type_name("EMULATION");
  command.add_option("--dpi", options->dpi, "Dots per inch of the pages (default 120)")
      ->check(CLI::Range(30, 600))
      ->type_name("N");
  from->excludes(setup)->excludes(text)->excludes(self_test);
  text->excludes(self_test);
  // A setup brings its own emulation; only the self test and a capture may name another.
  command.callback([options] {
    if (!options->emulation.empty() && !options->self_test && options->from.empty())
      throw CLI::ValidationError("--emulation", "goes with --self-test or --from");
  });
  return [options] { return Preview(*options); };
}

int Preview(const PreviewOptions& options) {
  ProgramState state;
  SettingsFiles files(state);
  render::PageRequest request;
  std::string bytes;
  if (!options.from.empty()) {
    request.kind = render::PageRequest::Kind::Stream;
    request.emulation = EmulationNamed(options.emulation.empty() ? "epson" : options.emulation);
    if (request.emulation == CUSTOM) {
      if (const Status status = LoadCustomCodes(files); status != kSuccess) return status;
    }
    const auto input = ReadInput(options.from);
    if (!input) return kFilesFailed;
    const auto dump = DumpBytes(*input);
    bytes = dump ? *dump : *input;
  } else {
    // The setup named, or the default one; the configuration gives the CUSTOM codes.
    if (const Status status = LoadConfig(files, false); status != kSuccess) return status;
    if (const auto name = LoadSetup(files, options.setup); !name)
      return Fail(name.failure(), kFilesFailed);
    if (!KnownEmulation(state)) return kFilesFailed;
    if (options.self_test) {
      request.kind = render::PageRequest::Kind::SelfTest;
      request.emulation =
          options.emulation.empty() ? state.setup.emulation : EmulationNamed(options.emulation);
    } else {
      request.kind = render::PageRequest::Kind::Setup;
      request.setup = &state.setup;
      if (!options.text.empty()) {
        const auto text = ReadInput(options.text);
        if (!text) return kFilesFailed;
        bytes = PrinterLines(*text);
      }
    }
  }
  request.config = &state.config;
  // A setup without a text of the user's is shown with the renderer's own paragraph.
  const bool sample = request.kind == render::PageRequest::Kind::Setup && options.text.empty();
  request.bytes = sample ? nullptr : bytes.data();
  request.size = bytes.size();
  request.path = options.output.c_str();
  request.dpi = options.dpi;

  std::string message;
  if (!render::RenderPages(request, message)) {
    Say(message);
    return kPortFailed;
  }
  return WriteOut(message + "\n") ? kSuccess : kPortFailed;
}

}  // namespace tw::cli
