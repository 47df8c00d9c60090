// The page renderer on the self-test page, one page at 120 dpi: the whole way from the
// program's bytes to a PNG file and to a PDF file. Median time per page and the process's
// peak resident memory. Run one benchmark per process to read its own peak:
//   render_bench --benchmark_filter=Png --benchmark_repetitions=15
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "printer/code_tables.hpp"
#include "render/faces.hpp"
#include "render/page_files.hpp"
#include "render/page_painter.hpp"
#include "render/program_output.hpp"

namespace {

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void RenderSelfTest(benchmark::State& state, const char* file) {
  auto faces = tw::render::Faces::Load();
  if (!faces) {
    state.SkipWithError(faces.failure().Message().c_str());
    return;
  }
  const std::string path = (std::filesystem::temp_directory_path() / file).string();
  const std::string bytes = tw::render::SelfTestBytes(tw::Emulation::kEpson);
  for (auto _ : state) {
    auto writer = tw::render::OpenPageWriter(path, tw::render::kDefaultDpi, **faces);
    if (!writer) {
      state.SkipWithError(writer.failure().Message().c_str());
      return;
    }
    tw::render::PrintStream(tw::Emulation::kEpson, 0, bytes, faces->get(), tw::BuiltinConfig(),
                            [&](tw::render::Page&& page) { return bool((*writer)->Add(page)); });
    if (auto files = (*writer)->Finish(); !files) state.SkipWithError("not written");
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
