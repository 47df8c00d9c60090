// CPU for the main window's work on the headless display: one status field changed by a
// command (handle the event, paint, present the changed cells), and the same change made
// the way a user makes it, with the menu (Alt+E, then 1); and opening the setup file
// chooser over a directory of 10,000 setup files, named in upper case as DOS wrote them or
// in lower case as the program writes them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/startup.hpp"
#include "borrowed_display.hpp"
#include "fake_clock.hpp"
#include "fake_printer_service.hpp"
#include "printer/records.hpp"
#include "ui/commands.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/headless_display.hpp"
#include "ui/layout.hpp"
#include "ui/main_window.hpp"
#include "ui/setup_chooser.hpp"

namespace {

// The program up on an 80 x 25 headless display with the built-in configuration.
struct Running {
  Running() {
    dir = std::filesystem::temp_directory_path() / ("tinweave-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const tw::ConfigRecord config = tw::BuiltinConfig();
    std::FILE* f = std::fopen((dir / "tinweave.cfg").c_str(), "wb");
    std::fwrite(&config, sizeof config, 1, f);
    std::fclose(f);
    ::setenv("TINWEAVE", dir.c_str(), 1);
    platform = std::make_unique<tw::Platform>(
        tw::Platform{[this] { return std::make_unique<tw::test::BorrowedDisplay>(display); },
                     [this] { return std::make_unique<tw::test::BorrowedDisplay>(display); }, clock,
                     ports, nullptr});
    program = std::make_unique<tw::Program>(2, argv, *platform, state);
    program->Start();
  }
  ~Running() {
    program.reset();
    std::filesystem::remove_all(dir);
  }

  const char* argv[2] = {"tinweave", "-T"};
  std::filesystem::path dir;
  tw::test::FakeClock clock;
  tw::test::FakePrinterService ports;
  tw::kit::HeadlessDisplay display{80, 25, false};
  tw::InterfaceState state;
  std::unique_ptr<tw::Platform> platform;
  std::unique_ptr<tw::Program> program;
};

void BM_CommandChangesOneField(benchmark::State& state) {
  Running run;
  for (auto _ : state) {
    run.program->events()->PutEvent(tw::kToggleEmphasized);
    run.program->RunPending();
  }
  state.counters["cells_changed"] = run.display.LastChangedCells();
}
BENCHMARK(BM_CommandChangesOneField);

void BM_MenuKeysChangeOneField(benchmark::State& state) {
  Running run;
  for (auto _ : state) {
    run.display.Alt('e');
    run.display.TypeChar('1');
    run.program->RunPending();
  }
}
BENCHMARK(BM_MenuKeysChangeOneField);

void BM_ChooserOverTenThousandFiles(benchmark::State& state) {
  Running run;
  const bool upper = state.range(0) == 1;
  tw::SetupRecord setup = tw::BuiltinSetup();
  for (int i = 0; i < 10'000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, upper ? "S%05d.TW" : "s%05d.tw", i);
    std::FILE* f = std::fopen((run.dir / name).c_str(), "wb");
    std::fwrite(&setup, sizeof setup, 1, f);
    std::fclose(f);
  }
  int lines = 0;
  for (auto _ : state) {
    auto chooser = std::make_unique<tw::SetupChooser>(tw::ChooserMode::kOpen, run.program->files(),
                                                      tw::Layout::kText);
    lines = chooser->list()->Count();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = lines;
  state.SetLabel(upper ? "S00000.TW" : "s00000.tw");
}
BENCHMARK(BM_ChooserOverTenThousandFiles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
