// Runs a fuzz target's entry point once on every file below the folders (or on the files) it is given, as libFuzzer
// does when it replays a corpus, so that every test run checks the corpus and its regression inputs with the
// ordinary compiler and sanitizers. Exits 0 when every input ran, 1 when there was none, 2 on a bad argument; an
// input that trips the target aborts it, after the "Running:" line that names the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool Collect(const fs::path& path, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        inputs.push_back(path);
        return true;
    }
    if (!fs::is_directory(path, error)) {
        std::cerr << "FuzzReplay: '" << path.string() << "' is neither a file nor a folder\n";
        return false;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " CORPUS-FOLDER-OR-FILE...\n";
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
        if (!Collect(argv[i], inputs))
            return 2;
    // An empty corpus would pass without checking anything, which is how a moved folder goes unnoticed.
    if (inputs.empty()) {
        std::cerr << "FuzzReplay: no inputs\n";
        return 1;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        std::cerr << "Running: " << input.string() << "\n";
        std::ifstream file(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (!file.good() && !file.eof()) {
            std::cerr << "FuzzReplay: cannot read '" << input.string() << "'\n";
            return 2;
        }
        // A buffer of exactly the input's size (never null, even when empty), so a read past its end is caught.
        const auto copy = std::make_unique<std::uint8_t[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), copy.get());
        LLVMFuzzerTestOneInput(copy.get(), bytes.size());
    }
    std::cerr << "FuzzReplay: " << inputs.size() << " inputs ran\n";
    return 0;
}
