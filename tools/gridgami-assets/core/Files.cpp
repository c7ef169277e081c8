/*
 * Reads whole files as text, bytes or JSON and writes binary files by way of a temporary,
 * reporting failures as PipelineError with the path. The byte and JSON readers both go through the
 * text reader, which opens in binary mode so line endings and other bytes arrive unchanged.
 */
#include "tools/gridgami-assets/core/Files.h"

#include "tools/gridgami-assets/core/PipelineError.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace gridgami::pipeline {

std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw PipelineError("cannot open " + path.string());
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw PipelineError("cannot read " + path.string());
    return text;
}

std::vector<std::uint8_t> ReadBinaryFile(const std::filesystem::path& path) {
    const std::string text = ReadTextFile(path);
    return {text.begin(), text.end()};
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    try {
        return nlohmann::json::parse(ReadTextFile(path));
    } catch (const nlohmann::json::exception& error) {
        // The parser's message knows only a position in the text, so the path is put in front of
        // it.
        throw PipelineError(path.string() + ": " + error.what());
    }
}

void WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = path;
    // Appends to the file name, so "a.bin" becomes "a.bin.partial" in the same folder and the
    // rename stays within one directory.
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered data, so a late write error shows in the check below. A failed
        // open ends there as well, since the stream stays in its failed state.
        out.close();
        if (!out) {
            // The non-throwing remove keeps a cleanup problem from hiding the write error.
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw PipelineError("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        throw PipelineError("cannot replace " + path.string() + ": " + error.message());
}

} // namespace gridgami::pipeline
