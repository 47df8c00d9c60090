// preview: what the printer makes of a setup, of the self test or of a captured stream,
// drawn as pages by the page renderer as the job is read.
#include <CLI/CLI.hpp>

#include <memory>
#include <optional>

#include "app/cli_commands.hpp"
#include "app/cli_common.hpp"
#include "platform/ascii.hpp"
#include "platform/stream_files.hpp"
#include "printer/code_tables.hpp"
#include "render/render_module.hpp"

namespace tw::cli {
namespace {

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && LowerCase(text).ends_with(end);
}

}  // namespace

bool IsPageFileName(const std::string& path) {
  return path == "-" || EndsWith(path, ".png") || EndsWith(path, ".pdf");
}

Run SetUpPreview(CLI::App& command) {
  auto options = std::make_shared<PreviewOptions>();
  auto* setup = command.add_option("SETUP", options->setup, "A setup name or a path to a .tw file")
                    ->type_name("");
  command
      .add_option("-o,--output", options->output,
                  "The page file: NAME.png or NAME.pdf; - for a PDF on standard output")
      ->required()
      ->check(CLI::Validator(
          [](std::string& path) {
            return IsPageFileName(path) ? std::string() : "the file must end in .png or .pdf";
          },
          "", "page file"))
      ->type_name("FILE.png|FILE.pdf|-");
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
  AddPrinterModelOptions(command, options->emulation, options->pins,
                         "epson, ibm or custom: the printer of --self-test or --from");
  command.add_option("--dpi", options->dpi, "Dots per inch of the pages (default 120)")
      ->check(CLI::Range(30, 600))
      ->type_name("N");
  command
      .add_option("--max-pages", options->max_pages,
                  "Stop after writing this many pages (default 500; 0: no bound)")
      ->check(CLI::NonNegativeNumber)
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
  // The job's file is opened here, so that one that is no regular file is refused before
  // anything waits on it; the renderer reads it as it draws.
  std::optional<InputStream> input;
  const std::string& job = !options.from.empty() ? options.from : options.text;
  if (!job.empty()) {
    auto opened = InputStream::Open(job);
    if (!opened) {
      Say(opened.failure().Message());
      return kFilesFailed;
    }
    input.emplace(std::move(*opened));
    request.input = input->descriptor();
  }
  if (!options.from.empty()) {
    request.kind = render::PageRequest::Kind::kStream;
    request.emulation = EmulationNamed(options.emulation.empty() ? "epson" : options.emulation);
    if (request.emulation == Emulation::kCustom) {
      if (const ExitStatus status = LoadCustomCodes(files); status != kSuccess) return status;
    }
  } else {
    // The setup named, or the default one; the configuration gives the CUSTOM codes.
    if (const ExitStatus status = LoadConfig(files, false); status != kSuccess) return status;
    if (const auto name = LoadSetup(files, options.setup); !name)
      return Fail(name.failure(), kFilesFailed);
    if (!KnownEmulation(state)) return kFilesFailed;
    if (options.self_test) {
      request.kind = render::PageRequest::Kind::kSelfTest;
      request.emulation =
          options.emulation.empty() ? EmulationOf(state.setup) : EmulationNamed(options.emulation);
    } else {
      // A setup without a text of the user's is shown with the renderer's own paragraph.
      request.kind = render::PageRequest::Kind::kSetup;
      request.setup = &state.setup;
    }
  }
  request.config = &state.config;
  request.path = options.output.c_str();
  request.dpi = options.dpi;
  request.pins = options.pins;
  request.max_pages = options.max_pages;

  const auto rendered = render::RenderPages(request);
  if (!rendered) {
    Say(rendered.failure().Message());
    return kPortFailed;
  }
  std::string names;
  for (const std::string& file : rendered->files) names += file + "\n";
  if (!names.empty() && !WriteOut(names)) return kPortFailed;
  if (rendered->cut_short) {
    Say("stopped after " + std::to_string(rendered->pages) +
        " pages: the job has more (--max-pages sets how many are written)");
    return kPortFailed;
  }
  return kSuccess;
}

}  // namespace tw::cli
