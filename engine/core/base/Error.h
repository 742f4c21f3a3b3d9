#pragma once
// Recoverable errors. Game code throws these (or lets the engine throw them) when a step cannot go on:
// a destroyed object, a missing component, a bad index, a parse failure. The engine catches them at
// every entry into game code, logs them with the object path, and the game goes on.
#include <stdexcept>
#include <string>

namespace eng {

class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that does not parse as the expected value.
class ParseError : public GameError {
public:
    using GameError::GameError;
};

// Bad content: names the file, the JSON path and what was expected.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string jsonPath, std::string problem)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + problem),
          file_(std::move(file)), path_(std::move(jsonPath)), problem_(std::move(problem)) {}
    // A fault of the file as a whole (it cannot be read, it is no JSON file): the message names the file.
    ContentError(std::string file, std::string message)
        : std::runtime_error(message), file_(std::move(file)), problem_(std::move(message)) {}
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return path_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_, path_, problem_;
};

} // namespace eng
