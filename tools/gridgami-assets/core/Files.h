#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gridgami::pipeline {

// Whole-file reads for asset sources; each throws PipelineError naming the file when it cannot be read or parsed.
std::string ReadTextFile(const std::filesystem::path& path);
std::vector<std::uint8_t> ReadBinaryFile(const std::filesystem::path& path);
nlohmann::json ReadJsonFile(const std::filesystem::path& path);

// Writes through a temporary file and a rename, so an interrupted run never leaves a half-written file.
void WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

} // namespace gridgami::pipeline
