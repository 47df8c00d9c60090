// CPU for the main window's work on the headless display: one status field changed by a
// command (handle the event, paint, present the changed cells), and the same change made
// the way a user makes it, with the menu (Alt+E, then 1).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/startup.hpp"
#include "printer/records.hpp"
#include "ui/kit/event_manager.hpp"
#include "ui/kit/headless_display.hpp"
#include "ui/main_window.hpp"

namespace {

class NoClock final : public tw::Clock {
 public:
  void Wait(int) override {}
  std::int32_t Hundredths() override { return 0; }
};

class NoPorts final : public tw::PrinterService {
 public:
  std::uint8_t Print(int, std::uint8_t) override { return tw::kStatusReady; }
  std::uint8_t Initialize(int) override { return tw::kStatusReady; }
  std::uint8_t Status(int) override { return tw::kStatusReady; }
  std::string Binding(int) override { return {}; }
  std::string Reason(int) override { return {}; }
};

class Lent final : public tw::kit::Display {
 public:
  explicit Lent(tw::kit::Display& d) : d_(d) {}
  bool Installed() const override { return true; }
  bool Graphics() const override { return d_.Graphics(); }
  int Columns() const override { return d_.Columns(); }
  int Rows() const override { return d_.Rows(); }
  tw::kit::Painter& Paint() override { return d_.Paint(); }
  void Present() override { d_.Present(); }
  bool Poll(tw::kit::RawInput& in, int t) override { return d_.Poll(in, t); }
  void Beep(int, int) override {}

 private:
  tw::kit::Display& d_;
};

// The program up on an 80 x 25 headless display with the built-in configuration.
struct Running {
  Running() {
    dir = std::filesystem::temp_directory_path() / ("tinweave-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const tw::CONFIG_RECORD config = tw::BuiltinConfig();
    std::FILE* f = std::fopen((dir / "tinweave.cfg").c_str(), "wb");
    std::fwrite(&config, sizeof config, 1, f);
    std::fclose(f);
    ::setenv("TINWEAVE", dir.c_str(), 1);
    platform = std::make_unique<tw::Platform>(tw::Platform{
        [this] { return std::make_unique<Lent>(display); },
        [this] { return std::make_unique<Lent>(display); }, clock, ports, nullptr});
    program = std::make_unique<tw::Program>(2, argv, *platform);
    program->Start();
  }
  ~Running() {
    program.reset();
    std::filesystem::remove_all(dir);
  }

  const char* argv[2] = {"tinweave", "-T"};
  std::filesystem::path dir;
  NoClock clock;
  NoPorts ports;
  tw::kit::HeadlessDisplay display{80, 25, false};
  std::unique_ptr<tw::Platform> platform;
  std::unique_ptr<tw::Program> program;
};

void BM_CommandChangesOneField(benchmark::State& state) {
  Running run;
  for (auto _ : state) {
    run.program->events()->PutEvent(tw::TOGGLE_EMPHASIZED);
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

}  // namespace

BENCHMARK_MAIN();
