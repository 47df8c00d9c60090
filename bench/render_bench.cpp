// The page renderer on the self-test page, one page at 120 dpi: the whole way from the
// program's bytes to a PNG file and to a PDF file. Median time per page and the process's
// peak resident memory. Run one benchmark per process to read its own peak:
//   render_bench --benchmark_filter=Png --benchmark_repetitions=15
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/psf_font.hpp"
#include "printer/code_tables.hpp"
#include "render/page_files.hpp"
#include "render/program_output.hpp"

namespace {

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void RenderSelfTest(benchmark::State& state, const char* file) {
  const auto font = tw::PsfFont::LoadDefault();
  if (!font) {
    state.SkipWithError("no console font (console-data is not installed)");
    return;
  }
  const std::string path = (std::filesystem::temp_directory_path() / file).string();
  for (auto _ : state) {
    const tw::render::FontMetrics metrics(*font);
    std::string reason;
    const bool written =
        tw::render::WriteDocument(path, tw::render::SelfTestDocument(tw::EPSON, &metrics), *font,
                                  tw::render::kDefaultDpi, reason);
    if (!written) state.SkipWithError(reason.c_str());
  }
  std::filesystem::remove(path);
  state.counters["peak_rss_MB"] = PeakRssMb();
}

void BM_SelfTestPageToPng(benchmark::State& state) {
  RenderSelfTest(state, "tinweave-bench-page.png");
}
void BM_SelfTestPageToPdf(benchmark::State& state) {
  RenderSelfTest(state, "tinweave-bench-page.pdf");
}

BENCHMARK(BM_SelfTestPageToPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelfTestPageToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
