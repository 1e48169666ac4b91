/*
 * Times each stage of saving and loading a game record, then the two complete paths. The same
 * synthetic record feeds them all: it is dumped to JSON text, encoded as a string stream and
 * written to a file, and loading reverses those steps. The stage benchmarks stay in memory, so
 * comparing them with the file benchmarks shows what the disk work adds. Each file benchmark makes
 * its own temporary directory and removes it at the end.
 */
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveStream.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

using namespace Engine;
using Json = nlohmann::ordered_json;

namespace {

// A save record of about 10 KB: the usual scalar fields and a long item-ownership list.
Json MakeRecord() {
    // Json is the ordered variant, so fields are dumped in the order written here.
    Json record = {{"lastApplicationLaunchTime", 1766500000u},
                   {"consecutiveDaysLaunches", 3},
                   {"lastApplicationQuitTime", 1766490000u},
                   {"firstApplicationLaunchTime", 1760000000u},
                   {"sessionCount", 42},
                   {"lifeTimeCollect", 0},
                   {"ratePromptShown", 0},
                   {"fakeRVRetryUsed", false},
                   {"fakeRVclaimMultiplierUsed", false},
                   {"playerName", "PLAYER"},
                   {"softCurrency", 123456789},
                   {"hardCurrency", 12},
                   {"keyCount", 2},
                   {"levelGiftProgression", 0.35f},
                   {"haveGotFirstChestSkin", true},
                   {"lastDailyGiftDate", 1766400000u},
                   {"levelProgression", 57},
                   {"postGameLevelDoneCount", 0},
                   {"totalLevelDoneCount", 80},
                   {"haveCompleteTutorial", true}};
    Json list = Json::array();
    // Each entry dumps to 166 characters, so the loop stops slightly past 10,240. Dumping
    // everything again on each pass is slow, but callers build the record outside their timed
    // loops.
    while (record.dump().size() + list.dump().size() < 10 * 1024) {
        Json unlocked = Json::array();
        for (int i = 0; i < 40; ++i)
            unlocked.push_back(i);
        // As list is already an array, the two pairs are appended as one object.
        list.push_back({{"currentUnlockableContentID", 3}, {"unlockedContentList", unlocked}});
    }
    record["unlockableContentDataList"] = list;
    return record;
}

std::filesystem::path BenchDirectory() {
    // mkdtemp overwrites the six X characters in place and creates the directory, so it needs a
    // writable buffer, and pattern holds the real name afterwards. The caller must delete the
    // directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "frostshot-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void BM_RecordToJsonText(benchmark::State& state) {
    const Json record = MakeRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(record.dump());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * record.dump().size()));
}
BENCHMARK(BM_RecordToJsonText);

void BM_JsonTextToRecord(benchmark::State& state) {
    const std::string text = MakeRecord().dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(text));
    // Throughput counts the JSON text read, not the size of the parsed record.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonTextToRecord);

void BM_StreamEncode(benchmark::State& state) {
    const std::string text = MakeRecord().dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeStringStream(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StreamEncode);

void BM_StreamDecode(benchmark::State& state) {
    const std::string stream = EncodeStringStream(MakeRecord().dump());
    std::string value;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeStringStream(stream, value));
    // Counts encoded bytes, whereas the encode benchmark counts plain text bytes, so the two rates
    // have different bases.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_StreamDecode);

// The whole save: record to JSON to stream to an atomically replaced file; arg 1 flushes to disk.
void BM_SaveRecordToFile(benchmark::State& state) {
    const bool flush = state.range(0) != 0;
    const Json record = MakeRecord();
    const std::filesystem::path dir = BenchDirectory();
    const std::filesystem::path path = dir / "product.sav";
    for (auto _ : state) {
        // The path stays the same, so the first pass creates the file and later ones replace it.
        // Encoding and dumping are inside the timed loop on purpose: this is the full cost of a
        // save.
        if (!WriteFileAtomically(path, EncodeStringStream(record.dump()), nullptr, flush)) {
            state.SkipWithError("write failed");
            // SkipWithError does not leave the loop by itself. Using break rather than return
            // still lets the directory be removed.
            break;
        }
    }
    std::filesystem::remove_all(dir);
    state.SetLabel(flush ? "flushed to disk" : "no flush");
}
BENCHMARK(BM_SaveRecordToFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole load: file to stream to JSON to record.
void BM_LoadRecordFromFile(benchmark::State& state) {
    const std::filesystem::path dir = BenchDirectory();
    const std::filesystem::path path = dir / "product.sav";
    // Written once before timing. Later reads may come from the system's file cache, so the figure
    // is not that of a cold disk.
    WriteFileAtomically(path, EncodeStringStream(MakeRecord().dump()));
    std::string text;
    for (auto _ : state) {
        const auto bytes = ReadWholeFile(path, 64u << 20);
        // The test for a missing result must come first, because the decoder dereferences bytes.
        if (!bytes || !DecodeStringStream(*bytes, text)) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(Json::parse(text));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadRecordFromFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
