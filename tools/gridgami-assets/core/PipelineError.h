#pragma once

#include <stdexcept>
#include <string>

namespace gridgami::pipeline {

// Any input the pipeline cannot build from: the message names the file or asset and the reason. The program
// reports it and leaves the previous pack in place.
class PipelineError : public std::runtime_error {
public:
    explicit PipelineError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace gridgami::pipeline
