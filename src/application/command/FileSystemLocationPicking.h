#pragma once

#include <QCoro/QCoroTask>

#include <filesystem>
#include <optional>
#include <string>

namespace oxa {

// Asks the player for a location in a modal panel with a message and a button title; none when
// the player cancels.
class FileSystemLocationPicking {
public:
    virtual ~FileSystemLocationPicking() = default;

    virtual QCoro::Task<std::optional<std::filesystem::path>> chooseDirectory(std::string message,
                                                                              std::string prompt) = 0;
    virtual QCoro::Task<std::optional<std::filesystem::path>> chooseFile(std::string message, std::string prompt) = 0;
    virtual QCoro::Task<std::optional<std::filesystem::path>> chooseFolderOrFile(std::string message,
                                                                                 std::string prompt) = 0;
};

// Shows nothing and answers at once that nothing was chosen: the picker of a command
// environment that has no windows to show panels in.
class InertFileSystemLocationPicker final : public FileSystemLocationPicking {
public:
    QCoro::Task<std::optional<std::filesystem::path>> chooseDirectory(std::string, std::string) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::filesystem::path>> chooseFile(std::string, std::string) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::filesystem::path>> chooseFolderOrFile(std::string, std::string) override {
        co_return std::nullopt;
    }
};

} // namespace oxa
